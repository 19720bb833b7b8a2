/*
 * Writes a loaded bank as GIFT, Moodle XML or bank source, then checks the result by parsing the
 * bytes back and loading them as the program would. ExportBank first splits every question into an
 * AuthoredQuestion. Any question that cannot be split, or an empty bank, is a fault and nothing is
 * written; a SourceError from a writer is also a fault. The written bytes then go through
 * ReadBack, which reuses the import parsers and the bank loader, and CompareReadBack. Every
 * mismatch they find is a warning, not a fault, so a file with warnings is still returned.
 */
#include "BankExport.h"

#include "format/BankFormats.h"

#include "questionbank/BankWriter.h"

namespace qavbank {
namespace {

// The bank that `build` makes of the written file, as the program loads it.
qav::QuestionBank ReadBack(const QByteArray& bytes, ExportFormat format, const QString& title,
                           const QString& passPhrase, QStringList& warnings)
{
    // A bank source is parsed, composed into bank lines, enciphered with the pass phrase and
    // loaded; a parse error leaves as a SourceError for ExportBank to catch.
    if (format == ExportFormat::BankSource) {
        qav::BankContent source = ParseBankSource(bytes, QStringLiteral("export.qsrc"));
        return qav::LoadQuestionData(qav::EncipherBankLines(qav::ComposeBankLines(source), passPhrase), passPhrase)
            .Bank;
    }
    // The name only appears in the messages the parsers make.
    const QString name = format == ExportFormat::Gift ? QStringLiteral("export.gift") : QStringLiteral("export.xml");
    const ImportedBank imported =
        format == ExportFormat::Gift ? ParseGift(bytes, name, title) : ParseMoodleXml(bytes, name, title);
    // A malformed question throws a SourceError before any passed-over kinds are listed, so one
    // malformed question ends the read back.
    for (const UnsupportedQuestion& q : imported.Unsupported)
        if (q.Malformed)
            FailAt(q.Where, q.Kind);
    // Each passed-over question adds a warning, which CompareReadBack then takes to mean the
    // questions can no longer be paired.
    for (const UnsupportedQuestion& q : imported.Unsupported)
        warnings << QStringLiteral("%1 reads back as a %2, which build passes over").arg(q.Where, q.Kind);
    // No question left is a file of no questions, not one the loader refuses
    // for a reason of its own (the parsers leave such a bank untitled).
    if (imported.Bank.Questions.empty())
        return {};
    return qav::LoadQuestionData(qav::EncipherBankLines(qav::ComposeBankLines(imported.Bank), passPhrase), passPhrase)
        .Bank;
}

// Which parts of a question read back otherwise, or nothing.
QStringList Differences(const qav::QuestionRecord& written, const qav::QuestionRecord& read)
{
    QStringList parts;
    if (read.Question != written.Question)
        parts << QStringLiteral("question text");
    if (read.Answer != written.Answer)
        parts << QStringLiteral("answer");
    // A change of choice count is reported as a change of kind, with a differing Kind.
    if (read.Kind != written.Kind || read.ChoiceCount != written.ChoiceCount)
        parts << QStringLiteral("kind");
    if (read.Hint != written.Hint)
        parts << QStringLiteral("choose hint");
    if (read.Explanation != written.Explanation)
        parts << QStringLiteral("explanation");
    return parts;
}

// Once ReadBack has added warnings, or the counts differ, questions can no longer be matched by
// number, so only the counts are reported. Example: 10 written and one read back as a true/false
// question gives "the file reads back as 9 question(s) of 10".
void CompareReadBack(const qav::QuestionBank& bank, const qav::QuestionBank& read, QStringList& warnings)
{
    if (!warnings.isEmpty() || read.Count() != bank.Count()) {
        warnings << QStringLiteral("the file reads back as %1 question(s) of %2")
                        .arg(read.Count())
                        .arg(bank.Count());
        return;
    }
    // Questions are paired by their 1-based position in both banks.
    for (int i = 1; i <= bank.Count(); ++i)
        if (const QStringList parts = Differences(bank.Question(i), read.Question(i));
            !parts.isEmpty())
            warnings << QStringLiteral("question %1 reads back with another %2")
                            .arg(i)
                            .arg(parts.join(QLatin1String(", ")));
}

}  // namespace

BankExport ExportBank(const QString& title, const qav::QuestionBank& bank, ExportFormat format,
                      const QString& passPhrase)
{
    BankExport result;
    std::vector<AuthoredQuestion> questions;
    // Every question is tried before returning, so the faults list each one whose choices cannot
    // be found, not only the first.
    for (int i = 1; i <= bank.Count(); ++i) {
        if (std::optional<AuthoredQuestion> q = SplitRecord(bank.Question(i)))
            questions.push_back(std::move(*q));
        else
            result.Faults << QStringLiteral("question %1: its choices cannot be found (a question ends with two to "
                                            "six choices, <br><br>a. to <br>f., its answer among them)")
                                 .arg(i);
    }
    // Both checks run before the early return, so an empty bank and unsplittable questions are
    // reported together.
    if (bank.Count() == 0)
        result.Faults << QStringLiteral("the bank has no questions");
    if (!result.Faults.isEmpty())
        return result;
    // Any format other than Gift and MoodleXml goes to the bank source writer, the only one given
    // the intro.
    try {
        result.Bytes = format == ExportFormat::Gift        ? WriteGift(title, questions)
                       : format == ExportFormat::MoodleXml ? WriteMoodleXml(title, questions)
                                                           : WriteBankSource(title, bank.Intro(), questions);
    } catch (const SourceError& e) {
        result.Faults << QString::fromStdString(e.what());
        return result;
    }
    // Read-back failures never become faults: the bytes stay in the result and the failure is
    // added as a warning.
    try {
        CompareReadBack(bank, ReadBack(result.Bytes, format, title, passPhrase, result.Warnings), result.Warnings);
    } catch (const SourceError& e) {
        result.Warnings << QStringLiteral("the file does not read back: %1").arg(QString::fromStdString(e.what()));
    } catch (const qav::QavError& e) {
        result.Warnings << QStringLiteral("the file does not read back as a bank: %1").arg(e.info().Description);
    }
    return result;
}

}  // namespace qavbank
