// Any bytes as a bank's source text: the readers may only refuse it with a
// SourceError, and what they read is composed into the lines of a bank file,
// which may only refuse a bank beyond the format's limits (QavError). A bank
// that is written is then loaded, taken apart again and exported, and the
// export read back: every question the writer composed must come apart into
// its choices, and the writers and readers may again only refuse.
//
// The first byte chooses the reader by its remainder of four: 0 the bank
// source format, 1 Aiken, 2 GIFT, 3 Moodle XML (so seeds starting with 0 to 3
// keep their reader); its fourths, by their remainder of three, choose the
// export: 0 GIFT, 1 Moodle XML, 2 the bank source format.
#include "format/BankFormats.h"

#include "common/QavError.h"
#include "questionbank/BankWriter.h"
#include "questionbank/CipherText.h"

#include <cstdint>
#include <cstdlib>

namespace {

const QString kTitle = QStringLiteral("Fuzz");

qav::BankContent Read(std::uint8_t reader, const QByteArray& text)
{
    switch (reader % 4) {
    case 0:
        return qavbank::ParseBankSource(text, QStringLiteral("fuzz.qsrc"));
    case 1:
        return qavbank::ParseAiken(text, QStringLiteral("fuzz.txt"), kTitle).Bank;
    case 2:
        return qavbank::ParseGift(text, QStringLiteral("fuzz.gift"), kTitle).Bank;
    default:
        return qavbank::ParseMoodleXml(text, QStringLiteral("fuzz.xml"), kTitle).Bank;
    }
}

// The written bank loaded, split and exported, and the export read back.
void Export(const std::vector<qav::ClearLine>& lines, int format)
{
    const QString pass = qav::DefaultPassPhrase();
    const qav::QuestionBank loaded = qav::LoadQuestionData(qav::EncipherBankLines(lines, pass), pass).Bank;
    std::vector<qavbank::AuthoredQuestion> questions;
    for (const qav::QuestionRecord& record : loaded.Questions()) {
        std::optional<qavbank::AuthoredQuestion> q = qavbank::SplitRecord(record);
        if (!q)
            std::abort();  // the writer composed it: its choices are there
        questions.push_back(std::move(*q));
    }
    try {
        if (format == 1)
            qavbank::ParseMoodleXml(qavbank::WriteMoodleXml(kTitle, questions), QStringLiteral("x.xml"), kTitle);
        else if (format == 2)
            qavbank::ParseBankSource(qavbank::WriteBankSource(kTitle, loaded.Intro(), questions),
                                     QStringLiteral("x.qsrc"));
        else
            qavbank::ParseGift(qavbank::WriteGift(kTitle, questions), QStringLiteral("x.gift"), kTitle);
    } catch (const qavbank::SourceError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray text(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    qav::BankContent bank;
    try {
        bank = Read(data[0], text);
    } catch (const qavbank::SourceError&) {
        return 0;
    }
    // An import whose every question was of another kind holds none, and has
    // no title: the tool stops before composing it.
    if (bank.Questions.empty())
        return 0;
    std::vector<qav::ClearLine> lines;
    try {
        lines = qav::ComposeBankLines(bank);
        for (const qav::ClearLine& line : lines)
            if (line.Text.isEmpty())
                std::abort();
        Export(lines, (data[0] / 4) % 3);
    } catch (const qav::QavError&) {
    }
    return 0;
}
