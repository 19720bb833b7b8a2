// Any bytes as a bank's practice record: the text either is a record or holds
// no answer, and a record written out again reads back as the same record.
#include "savedwork/PracticeRecord.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<qav::PracticeRecord> record = qav::ParsePracticeRecord(text);
    if (!record)
        return 0;
    const std::optional<qav::PracticeRecord> again = qav::ParsePracticeRecord(qav::PracticeRecordText(*record));
    if (!again || *again != *record)
        __builtin_trap();
    return 0;
}
