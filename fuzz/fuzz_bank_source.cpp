// Any bytes as a bank's source text: the readers may only refuse it with a
// SourceError, and what they read is composed into the lines of a bank file,
// which may only refuse a bank beyond the format's limits (QavError). The
// first byte chooses the reader by its remainder of four: 0 the bank source
// format, 1 Aiken, 2 GIFT, 3 Moodle XML (so seeds starting with 0 or 1 keep
// their reader).
#include "format/BankFormats.h"

#include "common/QavError.h"
#include "questionbank/BankWriter.h"

#include <cstdint>
#include <cstdlib>

namespace {

qav::BankContent Read(std::uint8_t reader, const QByteArray& text)
{
    const QString title = QStringLiteral("Fuzz");
    switch (reader % 4) {
    case 0:
        return qavbank::ParseBankSource(text, QStringLiteral("fuzz.qsrc"));
    case 1:
        return qavbank::ParseAiken(text, QStringLiteral("fuzz.txt"), title);
    case 2:
        return qavbank::ParseGift(text, QStringLiteral("fuzz.gift"), title).Bank;
    default:
        return qavbank::ParseMoodleXml(text, QStringLiteral("fuzz.xml"), title).Bank;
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
    try {
        const std::vector<qav::ClearLine> lines = qav::ComposeBankLines(bank);
        for (const qav::ClearLine& line : lines)
            if (line.Text.isEmpty())
                std::abort();
    } catch (const qav::QavError&) {
    }
    return 0;
}
