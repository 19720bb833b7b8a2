// Any bytes as the text of a saved run: reading may only refuse it with a
// QavError, and what it reads must go into an exam run without harm: taken
// up, stepped through (one answer of several choices among them) and saved
// again, the run keeps the bank's size, and its text reads back with the same
// answers. The first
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
        const qav::RunSnapshot saved = qav::ReadSavedRun(text, count);
        if (saved.Order.size() != size_t(count) || saved.Answers.size() != size_t(count))
            std::abort();
        qav::ExamRun run;
        run.ResetForBank(QStringLiteral("Fuzz"), QStringLiteral("fuzz.qst"), qav::BankKind::Exam, count,
                         std::chrono::seconds(1));
        run.Resume(saved);
        const qav::UniformDraw draw = qav::SeededUniform(size);
        for (int step = 0; step < 3; ++step) {
            run.RecordChoice(step == 1 ? qav::Answer::OfLetters(u"bdf") : qav::Answer(qav::Choice::B));
            run.Advance(draw);
        }
        run.StepBack();
        const qav::RunSnapshot again = run.Snapshot();
        if (again.Order.size() != size_t(count) || again.Answers.size() != size_t(count))
            std::abort();
        for (int position = 1; position <= count; ++position)
            if (run.QuestionAt(position) < 0)
                std::abort();
        if (qav::ReadSavedRun(qav::SavedRunText(again), count).Answers != again.Answers)
            std::abort();
    } catch (const qav::QavError&) {
    }
    return 0;
}
