#include "savedwork/ProgressFiles.h"

#include "common/FolderLock.h"
#include "common/SafeFile.h"

#include <cerrno>

namespace qav {

QString ProgressFilePath(const QString& userFolder, const QString& bankFileName)
{
    return userFolder + QLatin1Char('/') + bankFileName + QStringLiteral(".usr");
}

bool EnsureProgressFile(const QString& path)
{
    // One byte tells whether anything was saved.
    safefile::ReadResult read = safefile::ReadRegularFile(path, 1);
    if (read.error == ENOENT) {
        // No progress saved yet: leave an empty progress file for this bank.
        safefile::CreateEmptyExclusively(path);
        read = safefile::ReadRegularFile(path, 1);
    }
    return read.error == 0 && !read.bytes.isEmpty();
}

std::array<bool, kCatalogueSlots> EnsureProgressFiles(const CatalogueLists& lists, BankKind kind,
                                                      const QString& userFolder)
{
    // The progress files as one program left them.
    const FolderLock lock = FolderLock::ForReading(userFolder);
    std::array<bool, kCatalogueSlots> hasProgress{};
    for (int i = 0; i < lists.Count(kind); ++i)
        hasProgress[static_cast<size_t>(i)] =
            EnsureProgressFile(ProgressFilePath(userFolder, lists.List(kind)[static_cast<size_t>(i)].FileName));
    return hasProgress;
}

}  // namespace qav
