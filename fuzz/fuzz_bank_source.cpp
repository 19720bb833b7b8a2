// Any bytes as a bank's source text: the readers may only refuse it with a
// SourceError, and what they read is composed into the lines of a bank file,
// which may only refuse a bank beyond the format's limits (QavError). The
// first byte chooses the reader: even for the bank source format, odd for
// Aiken.
#include "BankSource.h"

#include "common/QavError.h"
#include "questionbank/BankWriter.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray text(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    qav::BankContent bank;
    try {
        bank = (data[0] & 1) ? qavbank::ParseAiken(text, QStringLiteral("fuzz.txt"), QStringLiteral("Fuzz"))
                             : qavbank::ParseBankSource(text, QStringLiteral("fuzz.qsrc"));
    } catch (const qavbank::SourceError&) {
        return 0;
    }
    try {
        const std::vector<qav::ClearLine> lines = qav::ComposeBankLines(bank);
        for (const qav::ClearLine& line : lines)
            if (line.Text.isEmpty())
                std::abort();
    } catch (const qav::QavError&) {
    }
    return 0;
}
