#pragma once
// The progress file of each listed bank: "<bank file>.usr" in the User
// folder, beside its score files. The load entries are enabled by what the
// progress files hold.
#include "questionbank/Catalogue.h"

#include <QString>
#include <array>

namespace qav {

// The progress file of a bank in the User folder: its file name + ".usr".
QString ProgressFilePath(const QString& userFolder, const QString& bankFileName);

// Whether the progress file at path holds saved progress. When nothing is at
// the name, an empty progress file is created there, so every listed bank has
// one. Whatever else is at the name (a link, a pipe, a folder) is never
// followed, opened for writing or waited on: it holds no progress.
bool EnsureProgressFile(const QString& path);

// EnsureProgressFile for every listed bank of a kind, in list order.
std::array<bool, kCatalogueSlots> EnsureProgressFiles(const CatalogueLists& lists, BankKind kind,
                                                      const QString& userFolder);

}  // namespace qav
