// Any bytes as the flags file of a saved run: reading either refuses it as
// damaged (a QavError, EBADMSG) or gives marks at positions 1 to 9999 in
// ascending order, which the program's writer writes back as a text that reads
// as the same marks. Taken up with the run they were saved beside, only
// positions that run reached stay marked.
#include "common/QavError.h"
#include "exam/ExamRun.h"
#include "savedwork/RunMarksFile.h"
#include "savedwork/SavedRun.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>

namespace {

// The progress file the marks belong to, as the program writes it: a run of
// five questions at its third, two answered. The seeds in
// fuzz/corpus/fuzz_run_marks were written for it by RunMarksText.
constexpr char kProgress[] = "000700300330\r\n003001005002004\r\nac";
constexpr int kQuestions = 5;

// Ascending, each position once, all within 1 to last.
bool Positions(const std::vector<int>& positions, int last)
{
    return std::adjacent_find(positions.begin(), positions.end(), std::greater_equal<>()) == positions.end()
        && (positions.empty() || (positions.front() >= 1 && positions.back() <= last));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArrayView progress(kProgress);
    qav::RunMarks marks;
    try {
        marks = qav::ReadRunMarks(text, progress);
    } catch (const qav::QavError& e) {
        if (e.info().Number != EBADMSG)
            __builtin_trap();
        return 0;
    }
    if (!Positions(marks.Flagged, 9999) || !Positions(marks.AnswerViewed, 9999))
        __builtin_trap();
    if (qav::ReadRunMarks(qav::RunMarksText(marks, progress), progress) != marks)
        __builtin_trap();

    qav::ExamRun run;
    run.ResetForBank(QStringLiteral("Fuzz"), QStringLiteral("fuzz.qst"), qav::BankKind::Exam, kQuestions,
                     std::chrono::seconds(1));
    run.Resume(qav::ReadSavedRun(progress, kQuestions));
    run.RestoreMarks(marks);
    const qav::RunMarks kept = run.Marks();
    const int reached = run.ReachedPositions();
    const auto keptOf = [&](const std::vector<int>& read, const std::vector<int>& left) {
        return Positions(left, reached) && std::includes(read.begin(), read.end(), left.begin(), left.end())
            && std::count_if(read.begin(), read.end(), [&](int p) { return p <= reached; }) == qsizetype(left.size());
    };
    if (!keptOf(marks.Flagged, kept.Flagged) || !keptOf(marks.AnswerViewed, kept.AnswerViewed))
        __builtin_trap();
    return 0;
}
