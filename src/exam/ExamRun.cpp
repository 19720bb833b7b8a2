/*
 * ExamRun holds a run's phase, question order, answers, flags, viewed marks and countdown in
 * per-position vectors. ResetForBank sizes these vectors, and no later method here resizes them. A
 * run is loaded by ResetForBank and then started by Begin, or taken up from a snapshot by Resume
 * or OpenScore. Advance, StepBack and GoTo move current_, CountdownStep can switch the phase to
 * TimeUp, and Finish ends the run. Positions are 1-based and stored at index position minus one;
 * Snapshot gives back the fields that Restore reads.
 */
#include "exam/ExamRun.h"

#include <QCoreApplication>

#include <algorithm>

namespace qav {

void ExamRun::Reset()
{
    *this = ExamRun{};
}

void ExamRun::ResetForBank(QString title, QString fileName, BankKind kind, int questionCount,
                           std::chrono::seconds perQuestion, bool practisingMissed)
{
    *this = ExamRun{};
    // Resetting first leaves every field not set below at its default.
    phase_ = RunPhase::Loaded;
    kind_ = kind;
    practisingMissed_ = practisingMissed;
    title_ = std::move(title);
    fileName_ = std::move(fileName);
    // A negative count gives empty vectors.
    order_.assign(size_t(std::max(questionCount, 0)), 0);
    answers_.assign(order_.size(), Answer());
    flagged_.assign(order_.size(), false);
    answerViewed_.assign(order_.size(), false);
    time_ = TimeAllowance(perQuestion, questionCount);
    // The allowance is kept as one total so TimeUsed can subtract from it. For example, 60 s per
    // question with 50 questions gives 0:50:0 and 3000 s.
    allowance_ = time_.Total();
}

void ExamRun::Begin(const UniformDraw& draw)
{
    current_ = 1;
    furthest_ = 0;
    // The full order is drawn here, so Advance finds each position already filled.
    order_ = ShuffledOrder(QuestionCount(), draw);
    std::fill(answers_.begin(), answers_.end(), Answer());
    std::fill(flagged_.begin(), flagged_.end(), false);
    std::fill(answerViewed_.begin(), answerViewed_.end(), false);
    started_ = true;
    phase_ = RunPhase::Running;
}

// Restore sets neither phase_ nor started_; its callers set them.
void ExamRun::Restore(const RunSnapshot& saved)
{
    time_ = saved.Time;
    current_ = saved.CurrentPosition;
    furthest_ = saved.FurthestPosition;
    // Clearing first leaves positions beyond a shorter snapshot at question 0 with no answer. A
    // longer snapshot is cut to the bank's length.
    std::fill(order_.begin(), order_.end(), 0);
    std::fill(answers_.begin(), answers_.end(), Answer());
    std::fill(flagged_.begin(), flagged_.end(), false);
    // Restore clears the flags and viewed marks, so RestoreMarks has to come after it.
    std::fill(answerViewed_.begin(), answerViewed_.end(), false);
    std::copy_n(saved.Order.begin(), std::min(saved.Order.size(), order_.size()), order_.begin());
    std::copy_n(saved.Answers.begin(), std::min(saved.Answers.size(), answers_.size()), answers_.begin());
}

void ExamRun::Resume(const RunSnapshot& saved)
{
    Restore(saved);
    started_ = true;
    phase_ = RunPhase::Running;
    // Time used is known for a resumed run. OpenScore clears this, so TimeUsed gives no value for
    // an opened score.
    timeUsedKnown_ = true;
}

void ExamRun::OpenScore(const RunSnapshot& saved)
{
    Restore(saved);
    phase_ = RunPhase::Finished;
    timeUsedKnown_ = false;
}

void ExamRun::RecordChoice(Answer answer)
{
    // A position outside the bank (a saved run of another bank, or the one
    // past the last question) holds no answer.
    if (current_ >= 1 && current_ <= QuestionCount())
        answers_[size_t(current_ - 1)] = answer;
}

Answer ExamRun::Advance(const UniformDraw& draw)
{
    // Past the last question, Advance neither moves nor draws, and returns an empty answer.
    if (current_ > QuestionCount())
        return Answer();
    ++current_;
    const Answer stored = AnswerAt(current_);
    furthest_ = std::max(furthest_, current_);
    // Only a position within the bank that has no question yet is drawn for;
    // the step past the last question never draws (every question is placed
    // by then, so a draw that rejects placed numbers could never end).
    if (current_ <= QuestionCount() && QuestionAt(current_) == 0 && furthest_ <= current_)
        order_[size_t(current_ - 1)] = DrawUnplaced(order_, furthest_, QuestionCount(), draw);
    return stored;
}

Answer ExamRun::StepBack()
{
    // Stepping back never goes below position 1.
    current_ = std::max(current_ - 1, 1);
    return AnswerAt(current_);
}

bool ExamRun::CountdownStep()
{
    // Step returns true only on the step after 0:0:0 is reached. Each such step sets TimeUp again.
    const bool timeUp = time_.Step();
    if (timeUp) {
        phase_ = RunPhase::TimeUp;
        timedOut_ = true;
    }
    return timeUp;
}

void ExamRun::Finish()
{
    phase_ = RunPhase::Finished;
}

bool ExamRun::ToggleFlag()
{
    // The flag changes only while Running and within the bank; false tells the caller that nothing
    // changed.
    if (phase_ != RunPhase::Running || current_ < 1 || current_ > QuestionCount())
        return false;
    flagged_[size_t(current_ - 1)] = !flagged_[size_t(current_ - 1)];
    return true;
}

void ExamRun::MarkAnswerViewed()
{
    // Viewing an answer is still recorded after the time is up.
    if ((phase_ == RunPhase::Running || phase_ == RunPhase::TimeUp) && current_ >= 1 && current_ <= QuestionCount())
        answerViewed_[size_t(current_ - 1)] = true;
}

void ExamRun::RestoreMarks(const RunMarks& marks)
{
    std::fill(flagged_.begin(), flagged_.end(), false);
    std::fill(answerViewed_.begin(), answerViewed_.end(), false);
    // The mark lists must be restored after the positions, since marks on positions not yet
    // reached are dropped.
    const int reached = ReachedPositions();
    for (const int p : marks.Flagged)
        if (p >= 1 && p <= reached)
            flagged_[size_t(p - 1)] = true;
    for (const int p : marks.AnswerViewed)
        if (p >= 1 && p <= reached)
            answerViewed_[size_t(p - 1)] = true;
}

bool ExamRun::GoTo(int position)
{
    // Only reached positions can be visited: with furthest 7, GoTo accepts 1..7.
    if (phase_ != RunPhase::Running || position < 1 || position > ReachedPositions())
        return false;
    current_ = position;
    return true;
}

bool ExamRun::IsFlagged(int position) const
{
    return position >= 1 && position <= QuestionCount() && flagged_[size_t(position - 1)];
}

bool ExamRun::AnswerViewed(int position) const
{
    return position >= 1 && position <= QuestionCount() && answerViewed_[size_t(position - 1)];
}

int ExamRun::FlaggedCount() const
{
    return int(std::count(flagged_.begin(), flagged_.end(), true));
}

RunMarks ExamRun::Marks() const
{
    RunMarks marks;
    for (int p = 1; p <= QuestionCount(); ++p) {
        if (IsFlagged(p))
            marks.Flagged.push_back(p);
        if (AnswerViewed(p))
            marks.AnswerViewed.push_back(p);
    }
    return marks;
}

int ExamRun::ReachedPositions() const
{
    // The position one past the last question counts as the last, because the result is clamped to
    // QuestionCount.
    return std::clamp(std::max(furthest_, current_), 0, QuestionCount());
}

std::optional<std::chrono::seconds> ExamRun::TimeUsed() const
{
    if (!timeUsedKnown_)
        return std::nullopt;
    // A restored time larger than the allowance would make the difference negative, so the result
    // is floored at 0.
    return std::max(allowance_ - time_.Total(), std::chrono::seconds(0));
}

int ExamRun::QuestionAt(int position) const
{
    return position >= 1 && position <= QuestionCount() ? order_[size_t(position - 1)] : 0;
}

Answer ExamRun::AnswerAt(int position) const
{
    return position >= 1 && position <= QuestionCount() ? answers_[size_t(position - 1)] : Answer();
}

RunSnapshot ExamRun::Snapshot() const
{
    return {time_, current_, furthest_, order_, answers_};
}

QString NextButtonCaption(const ExamRun& run)
{
    // The ampersands mark each caption's keyboard mnemonic.
    return run.CurrentPosition() == run.QuestionCount() ? QCoreApplication::translate("qav::ExamRun", "Fi&nish")
                                                         : QCoreApplication::translate("qav::ExamRun", "&Next Question");
}

QString QuestionLine(const QString& examTitle, int position, int questionCount)
{
    return QCoreApplication::translate("qav::ExamRun", "%1 | Question %2 of %3")
        .arg(examTitle, QString::number(position), QString::number(questionCount));
}

QString WithFlagMark(const QString& questionLine, bool flagged)
{
    return flagged ? questionLine + QCoreApplication::translate("qav::ExamRun", " [flagged]") : questionLine;
}

QString FinishWithFlagsQuestion(int flaggedCount)
{
    // Passing flaggedCount lets the translation choose the plural form for %n.
    return QCoreApplication::translate("qav::ExamRun", "%n questions are flagged for review. Finish anyway?", nullptr,
                                       flaggedCount);
}

}  // namespace qav
