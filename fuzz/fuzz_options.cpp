// Any bytes as an options file: the text either gives six entries or nothing,
// and six entries written out again read back as the same six. The same bytes
// as the pass mark's file give a mark from 1 to 100 that reads back as itself.
#include "settings/OptionsFile.h"
#include "settings/PassMarkFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char*>(data), qsizetype(size));
    const qint16 passMark = qav::ParsePassMarkText(text);
    if (passMark < qav::kLowestPassMarkPercent || passMark > qav::kHighestPassMarkPercent
        || qav::ParsePassMarkText(qav::FormatPassMarkText(passMark)) != passMark)
        __builtin_trap();
    const std::optional<qav::OptionValues> options = qav::ParseOptionsText(text);
    if (!options)
        return 0;
    const std::optional<qav::OptionValues> again = qav::ParseOptionsText(qav::FormatOptionsText(*options));
    if (!again || *again != *options)
        __builtin_trap();
    return 0;
}
