#pragma once
// The one exam run of the program: where the candidate is, the order the
// questions are asked in, the answers given and the time left. The run keeps
// its own rules; windows read it and ask it, they never set its parts.
#include "exam/Choice.h"
#include "exam/Countdown.h"
#include "exam/ExamOrder.h"
#include "questionbank/Catalogue.h"

#include <QString>

#include <chrono>
#include <optional>
#include <vector>

namespace qav {

// Where a run stands, as the main window shows it.
enum class RunPhase {
    Idle,      // no bank chosen
    Loaded,    // a bank chosen, not started
    Running,   // started (or taken up again) and counting down
    TimeUp,    // the countdown ran out; the hand-over follows
    Finished,  // handed over to the results
};

// A run as a saved file holds it: the time left, the positions, and for each
// position from 1 its question number (0: none) and the answer given there.
struct RunSnapshot {
    TimeLeft Time;
    int CurrentPosition = 1;
    int FurthestPosition = 0;
    std::vector<int> Order;
    std::vector<Answer> Answers;
};

// What the candidate marked along the way, by position from 1, ascending:
// the positions flagged for review and those whose answer was looked at with
// View Answer. Progress files do not hold them; a file of their own beside
// the progress file does.
struct RunMarks {
    std::vector<int> Flagged;
    std::vector<int> AnswerViewed;

    friend bool operator==(const RunMarks&, const RunMarks&) = default;
};

class ExamRun {
public:
    // No bank, no run.
    void Reset();
    // A bank is chosen from the menus of kind: loaded, not started, no order
    // and no answers, its time allowance the time per question times its
    // questions. A quiz of missed questions is never saved.
    void ResetForBank(QString title, QString fileName, BankKind kind, int questionCount,
                      std::chrono::seconds perQuestion, bool practisingMissed = false);

    // Start: position 1, a new order from draw, no answers. A letter keyed
    // before the start belongs to no question.
    void Begin(const UniformDraw& draw);
    // A saved run of the bank taken up again, under way; the order stays as
    // saved, so the run keeps asking every question once.
    void Resume(const RunSnapshot& saved);
    // A saved score of the bank opened for its results, not under way.
    void OpenScore(const RunSnapshot& saved);

    // The answer at the position on screen; the last one counts.
    void RecordChoice(Answer answer);
    // Next Question with a choice made: one position on (unless the run has
    // passed its last question already), placing a question there if it has
    // none. Returns the answer stored for the new position.
    Answer Advance(const UniformDraw& draw);
    // Previous Question: one position back, never before the first. Returns
    // the answer stored there.
    Answer StepBack();
    // One second of the countdown; true on the step that finds the time used
    // up, when the run stops counting.
    bool CountdownStep();
    // The run is over and goes to the results.
    void Finish();

    // Flags the position on screen for review, or takes its flag off. Only
    // while the run is under way and only at a position of the bank (not the
    // one past the last question). True when the flag changed.
    bool ToggleFlag();
    // The answer of the position on screen was looked at with View Answer
    // (under way, or in the seconds after the time ran out). Positions outside
    // the bank are not marked.
    void MarkAnswerViewed();
    // The marks of a saved run taken up again. Marks at positions the run has
    // not reached are dropped: the run can mark only positions it reached.
    void RestoreMarks(const RunMarks& marks);
    // Goes back (or forward again) to a position already reached, 1 to
    // ReachedPositions(), while the run is under way; the furthest position
    // stays as it is. False, and nothing changes, for any other position.
    bool GoTo(int position);

    RunPhase Phase() const { return phase_; }
    // Under way since a start or a resume, and still so after the finish (so
    // the exit offers to save it); not for a score opened for its results.
    bool Started() const { return started_; }
    bool PractisingMissed() const { return practisingMissed_; }
    // The menus the bank was chosen from: the captions of Start and End follow them.
    BankKind Kind() const { return kind_; }
    // The countdown ran out before the run was handed over.
    bool TimedOut() const { return timedOut_; }
    const QString& Title() const { return title_; }
    const QString& FileName() const { return fileName_; }
    int QuestionCount() const { return int(order_.size()); }
    int CurrentPosition() const { return current_; }
    int FurthestPosition() const { return furthest_; }
    const TimeLeft& Time() const { return time_; }
    // The time the bank was given when chosen: the time per question times
    // its questions. A run taken up again keeps the allowance of its bank.
    std::chrono::seconds Allowance() const { return allowance_; }
    // The question number placed at a position (1 to QuestionCount()), 0
    // when none is.
    int QuestionAt(int position) const;
    Answer AnswerAt(int position) const;
    // The last answer has been confirmed: the position has passed the last question.
    bool PastLastQuestion() const { return current_ >= QuestionCount() + 1; }
    // The parts a saved file holds.
    RunSnapshot Snapshot() const;

    bool IsFlagged(int position) const;
    bool AnswerViewed(int position) const;
    int FlaggedCount() const;
    RunMarks Marks() const;
    // Positions 1 to this many have been on screen: the furthest or the
    // current position, whichever is further, within the bank.
    int ReachedPositions() const;
    // The allowance less the time left, never below nothing. A run taken up
    // again counts from the allowance of the options of now, so the time of
    // every sitting is in it while the time per question stays the same.
    // Nothing for a score reopened for its results: its file holds the time
    // that was left but not the allowance it ran under, so the time it used
    // cannot be known.
    std::optional<std::chrono::seconds> TimeUsed() const;

private:
    void Restore(const RunSnapshot& saved);

    RunPhase phase_ = RunPhase::Idle;
    bool started_ = false;
    bool practisingMissed_ = false;
    bool timedOut_ = false;
    BankKind kind_ = BankKind::Exam;
    QString title_;
    QString fileName_;
    int current_ = 1;
    int furthest_ = 0;
    std::vector<int> order_;       // by position from 1; 0: no question placed
    std::vector<Answer> answers_;  // by position from 1
    std::vector<bool> flagged_;    // by position from 1
    std::vector<bool> answerViewed_;  // by position from 1
    TimeLeft time_;
    std::chrono::seconds allowance_{0};
    bool timeUsedKnown_ = true;  // false for a reopened score
};

// The Next button reads "Finish" at the last question, "Next Question"
// elsewhere, with its access key (N).
QString NextButtonCaption(const ExamRun& run);

// "<title> | Question <position> of <count>".
QString QuestionLine(const QString& examTitle, int position, int questionCount);

// The question line of a flagged position ends in " [flagged]"; any other
// stays as it is.
QString WithFlagMark(const QString& questionLine, bool flagged);

// Asked before a run with flagged positions is finished: "<n> questions are
// flagged for review. Finish anyway?", in the plural form for n ("1 question
// is flagged ...").
QString FinishWithFlagsQuestion(int flaggedCount);

}  // namespace qav
