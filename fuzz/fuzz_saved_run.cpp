// Any bytes as the text of a saved run: reading may only refuse it with a
// QavError, and what it reads must go into an exam run without harm. The first
// two bytes (little-endian, modulo 1001) are the question count of the bank,
// 0 to 1000; the rest is the text.
#include "common/QavError.h"
#include "exam/ExamRun.h"
#include "savedwork/SavedRun.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int count = int((unsigned(data[0]) | unsigned(data[1]) << 8) % 1001);
    const QByteArrayView text(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    try {
        const qav::SavedRun saved = qav::ReadSavedRun(text, count);
        qav::ExamRun run;
        qav::ApplySavedRun(saved, run);
        if (run.QuestionOrder.size() != size_t(qav::kPositionSlots) ||
            run.UserAnswers.size() != size_t(qav::kPositionSlots))
            std::abort();
    } catch (const qav::QavError&) {
    }
    return 0;
}
