// Any bytes as a custom exam's progress or score file: reading either finds
// no custom exam in them, or gives one of 1 to 1000 questions that the
// program's writer writes back byte for byte; its saved run then reads for
// that many questions or is refused as damaged (a QavError, EBADMSG).
#include "common/QavError.h"
#include "savedwork/CustomRunFile.h"
#include "savedwork/SavedRun.h"

#include <cerrno>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<qav::CustomRun> run = qav::ParseCustomRun(text);
    if (!run)
        return 0;
    const int count = int(run->Questions.size());
    if (count < 1 || count > qav::kMaxQuestions)
        __builtin_trap();
    const QByteArray written = qav::CustomRunText(*run);
    const std::optional<qav::CustomRun> again = qav::ParseCustomRun(written);
    if (!again || qav::CustomRunText(*again) != written)
        __builtin_trap();
    try {
        const qav::RunSnapshot saved = qav::ReadSavedRun(run->RunText, count);
        if (saved.Order.size() != size_t(count) || saved.Answers.size() != size_t(count))
            __builtin_trap();
    } catch (const qav::QavError& e) {
        if (e.info().Number != EBADMSG)
            __builtin_trap();
    }
    return 0;
}
