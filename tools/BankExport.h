#pragma once
// `qavbank export`: a loaded bank written back as GIFT or Moodle XML for a
// learning platform, or as a bank source for its author, checked by reading
// the written file back.
#include "questionbank/QuestionFileLoader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qavbank {

enum class ExportFormat { Gift, MoodleXml, BankSource };

struct BankExport {
    QByteArray Bytes;     // the file; empty when there are faults
    QStringList Faults;   // why nothing can be written ("question 3: ...")
    QStringList Warnings; // questions that read back otherwise than the bank holds them
};

// The bank's questions in format. A question whose choices cannot be found,
// or a character the format cannot carry, is a fault. The file is read back
// as `build` would read it: a question that would not come back with the same
// question text, answer, kind, choose hint and explanation is named in the
// warnings.
BankExport ExportBank(const QString& title, const qav::QuestionBank& bank, ExportFormat format,
                      const QString& passPhrase);

}  // namespace qavbank
