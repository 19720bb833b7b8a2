// The program's flows without any window: start-up, choosing a bank, the
// finish hand-over, taking a saved run up again, reopening a score,
// practising the misses, the progress and the options chosen, driven through
// the session alone.
#include "ChildReport.h"
#include "app/Session.h"

#include "BankFixture.h"
#include "FakePlatform.h"
#include "TestDataTree.h"
#include "questionbank/BankWriter.h"
#include "results/Scoring.h"
#include "savedwork/CustomRunFile.h"
#include "savedwork/PracticeRecord.h"
#include "savedwork/ProgressFiles.h"
#include "savedwork/RunMarksFile.h"
#include "savedwork/SavedRun.h"
#include "savedwork/ScoreHistory.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qav;
using qav::test::TestDataTree;

namespace {

class SessionTest : public ::testing::Test {
protected:
    SessionTest()
    {
        tree.Install(platform);
        AddBank(QStringLiteral("exam.qst"), QStringLiteral("Sample QAV Demo"), 4);
        AddBank(QStringLiteral("quiz.qst"), QStringLiteral("Network Domain Demo"), 3);
        // A minute and a half a question.
        TestDataTree::Write(tree.UserFolder() + QStringLiteral("/option.usr"), "1\r\n0\r\n0\r\n1\r\n30\r\n5");
        QObject::connect(&session, &Session::resultsReady, [this](const QDateTime& date) { handedOver.push_back(date); });
        QObject::connect(&session, &Session::wentIdle, [this] { ++idle; });
        QObject::connect(&session, &Session::runResumed, [this](const QString& title) { resumedAs.push_back(title); });
    }

    // Question k reads "Q<k>" and is answered "abcd"[k % 4].
    void AddBank(const QString& fileName, const QString& title, int count)
    {
        QList<QByteArray> lines = qavtest::Header(title);
        for (int k = 1; k <= count; ++k)
            lines += qavtest::Question(QStringLiteral("Q%1").arg(k), QStringLiteral("E%1").arg(k),
                                       LetterOf(ChoiceOfButton(k % 4 + 1)));
        ASSERT_TRUE(qavtest::WriteFile(tree.QuestionsFolder() + u'/' + fileName, qavtest::Join(lines)));
    }

    Choice RightAt(int position) const
    {
        return ChoiceOfLetter(session.Bank().Question(session.Run().QuestionAt(position)).Answer);
    }

    // Starts the chosen bank and answers the positions up to last, the ones in
    // wrong with another letter, through the run's controller as the exam
    // window does: answering the last question finishes the run.
    void Answer(int last, const std::vector<int>& wrong = {})
    {
        const ExamRun& run = session.Run();
        RunController& controller = session.Controller();
        if (!run.Started())
            controller.Start();
        while (run.Phase() == RunPhase::Running && run.CurrentPosition() <= last) {
            const Choice right = RightAt(run.CurrentPosition());
            const bool miss = std::find(wrong.begin(), wrong.end(), run.CurrentPosition()) != wrong.end();
            const Choice chosen = miss ? (right == Choice::A ? Choice::B : Choice::A) : right;
            controller.Choose(chosen);
            controller.Next(chosen);
        }
    }

    QString Progress(const char* bank) const { return ProgressFilePath(tree.UserFolder(), QString::fromLatin1(bank)); }

    TestDataTree tree;
    qav::test::FakePlatform platform;
    Session session{platform, qavtest::PassPhrase()};
    std::vector<QDateTime> handedOver;
    std::vector<QString> resumedAs;
    int idle = 0;
};

TEST_F(SessionTest, StartUpListsTheBanksAndGoesIdle)
{
    session.StartUp();
    EXPECT_EQ(session.Catalogue().ExamCount, 1);
    EXPECT_EQ(session.Catalogue().QuizCount, 1);
    EXPECT_EQ(session.Run().Phase(), RunPhase::Idle);
    EXPECT_EQ(idle, 1);
    // Every listed bank has its (empty) progress file, so no load entry is offered.
    EXPECT_TRUE(QFile::exists(Progress("exam.qst")));
    EXPECT_FALSE(session.SavedWorkOffered().ExamProgress[0]);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(SessionTest, AChosenBankIsLoadedWithItsAllowanceAndAFinishedRunIsStoredAndHandedOver)
{
    session.StartUp();
    session.SelectBank(BankKind::Exam, 0);
    ASSERT_GT(session.Bank().Count(), 0);
    EXPECT_EQ(session.Run().Phase(), RunPhase::Loaded);
    EXPECT_EQ(session.Bank().Count(), 4);
    EXPECT_EQ(session.Run().Title(), QStringLiteral("Sample QAV Demo"));
    EXPECT_EQ(session.Run().Time().Caption(), QStringLiteral("0:6:0"));

    Answer(4, {2});

    ASSERT_EQ(handedOver.size(), 1u);
    EXPECT_FALSE(handedOver[0].isValid());  // a run just finished is dated now
    EXPECT_EQ(session.Run().Phase(), RunPhase::Finished);
    const QString score = ScoreFilePath(Progress("exam.qst"), 1);
    EXPECT_EQ(TestDataTree::Read(score), SavedRunText(session.Run().Snapshot()));
    ASSERT_EQ(session.SavedWorkOffered().Scores.size(), 1u);
    EXPECT_EQ(session.SavedWorkOffered().Scores[0].Path, score);
    EXPECT_EQ(platform.messages.back().title, QStringLiteral("Save Score"));
}

// Under a file size limit (`prlimit --fsize`) a finished run whose score
// would pass it fails to be stored as on a full disk: the program is not
// ended by SIGXFSZ, the candidate is told why and offered to try again, the
// failure is logged and the results open.
TEST_F(SessionTest, AFileSizeLimitFailsTheScoreAsAFullDiskDoesAndEndsNothing)
{
    // A score of 400 answers takes more than the limit; a log entry less.
    AddBank(QStringLiteral("exam.qst"), QStringLiteral("Sample QAV Demo"), 400);
    constexpr rlim_t kLimit = 1024;
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        std::string failed;
        const auto check = [&](bool ok, const char* what) {
            if (!ok)
                failed += std::string(what) + "\n";
        };
        try {
            // As a program started under the limit: the signal's default action ends it.
            ::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{kLimit, kLimit};
            check(::setrlimit(RLIMIT_FSIZE, &limit) == 0, "setrlimit failed");
            platform.yesNoAnswers = {false};  // not again: the results without the score
            session.StartUp();
            session.SelectBank(BankKind::Exam, 0);
            check(session.Bank().Count() > 0, "the bank was not chosen");
            Answer(400);
            check(handedOver.size() == 1, "the results were not handed over");
            check(platform.questions.size() == 1
                      && platform.questions[0].text.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
                  "the candidate was not asked to try again with the reason");
            check(TestDataTree::Read(tree.ErrorLog()).contains("Location: Form1.Save_Score_Click()"),
                  "the failure was not logged");
            check(!QFile::exists(ScoreFilePath(Progress("exam.qst"), 1)), "a score was stored");
        } catch (...) {
            failed += "an exception left the session\n";
        }
        (void)!::write(report[1], failed.data(), failed.size());
        ::_exit(0);
    }
    ::close(report[1]);
    const std::string text = qavtest::ReadChildReport(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFSIGNALED(status)) << "the program was ended by signal " << WTERMSIG(status);
    EXPECT_EQ(text, "");
}

TEST_F(SessionTest, ASavedRunIsTakenUpAgainWhereItStood)
{
    session.StartUp();
    session.SelectBank(BankKind::Exam, 0);
    Answer(2);
    session.SaveProgress();
    const RunSnapshot saved = session.Run().Snapshot();
    EXPECT_TRUE(session.SavedWorkOffered().ExamProgress[0]);

    platform.yesNoAnswers = {false};  // the run under way is not saved again
    session.EndRun();
    EXPECT_EQ(session.Run().Phase(), RunPhase::Idle);
    session.LoadSavedRun(BankKind::Exam, 0);

    EXPECT_EQ(session.Run().Phase(), RunPhase::Running);
    EXPECT_TRUE(session.Run().Started());
    const RunSnapshot resumed = session.Run().Snapshot();
    EXPECT_EQ(resumed.Order, saved.Order);
    EXPECT_EQ(resumed.Answers, saved.Answers);
    EXPECT_EQ(resumed.CurrentPosition, 3);
    EXPECT_EQ(resumed.Time, saved.Time);
    EXPECT_EQ(resumedAs, std::vector<QString>{QStringLiteral("Sample QAV Demo")});
    EXPECT_EQ(platform.messages.back().text, QStringLiteral("Your previous Exam has been loaded.\r\nPress OK to continue."));
}

// A bank written by the program's own writer with a question of several right
// choices, one of five choices and a true or false one.
QByteArray BankOfEveryKind(const QString& title, const QString& lastAnswerLine = {})
{
    BankContent bank{title, {"One", "Two", "Three"}, {}};
    bank.Questions.push_back({{"Pick two"}, {{"A"}, {"B"}, {"C"}, {"D"}, {"E"}}, "ac", {"E1"},
                              QuestionKind::SeveralRight, ChooseHint::Count});
    bank.Questions.push_back({{"Pick one"}, {{"A"}, {"B"}, {"C"}, {"D"}, {"E"}}, "e", {"E2"}});
    bank.Questions.push_back({{"Is it?"}, {{"True"}, {"False"}}, "b", {"E3"}, QuestionKind::TrueFalse});
    std::vector<ClearLine> lines = ComposeBankLines(bank);
    if (!lastAnswerLine.isEmpty())
        lines.back().Text = lastAnswerLine;
    return EncipherBankLines(lines, qavtest::PassPhrase());
}

TEST_F(SessionTest, QuestionsOfEveryKindAreTakenSavedResumedAndScored)
{
    ASSERT_TRUE(qavtest::WriteFile(tree.QuestionsFolder() + QStringLiteral("/kinds.qst"),
                                   BankOfEveryKind(QStringLiteral("Kinds QAV Demo"))));
    session.StartUp();
    const auto kindsIndex = [&] {
        for (int i = 0; i < session.Catalogue().Count(BankKind::Exam); ++i)
            if (const CatalogueEntry* entry = session.Catalogue().Entry(BankKind::Exam, i);
                entry && entry->FileName == QStringLiteral("kinds.qst"))
                return i;
        return -1;
    };
    const auto chooseKinds = [&] { session.SelectBank(BankKind::Exam, kindsIndex()); };
    chooseKinds();
    ASSERT_EQ(session.Bank().Count(), 3);
    RunController& controller = session.Controller();
    controller.Start();
    // Positions answered right, in whatever order the run drew the questions;
    // the question of several choices is answered in two steps.
    const auto answerRight = [&] {
        const QuestionRecord& q = session.Bank().Question(session.Run().QuestionAt(session.Run().CurrentPosition()));
        if (q.Kind == QuestionKind::SeveralRight) {
            controller.Toggle(Choice::A);
            controller.Toggle(Choice::D);
            controller.Toggle(Choice::C);
            controller.Toggle(Choice::D);  // taken out again
        } else {
            controller.Choose(ChoiceOfLetter(q.Answer));
        }
        controller.Next(session.Run().AnswerAt(session.Run().CurrentPosition()));
    };
    answerRight();
    answerRight();
    session.SaveProgress();
    const RunSnapshot saved = session.Run().Snapshot();
    platform.yesNoAnswers = {false};
    session.EndRun();
    session.LoadSavedRun(BankKind::Exam, kindsIndex());
    ASSERT_EQ(session.Run().Phase(), RunPhase::Running);
    EXPECT_EQ(session.Run().Snapshot().Answers, saved.Answers);
    answerRight();

    ASSERT_EQ(session.Run().Phase(), RunPhase::Finished);
    EXPECT_EQ(ScoreRun(session.Run(), session.Bank()).Fields.TestScore, 100);
    const QByteArray score = TestDataTree::Read(ScoreFilePath(Progress("kinds.qst"), 1));
    EXPECT_TRUE(score.contains("\r\nqav2:")) << score.toStdString();
    EXPECT_TRUE(score.contains('*')) << score.toStdString();

    // A bank holding an answer line of a later form is refused, not misread.
    ASSERT_TRUE(qavtest::WriteFile(tree.QuestionsFolder() + QStringLiteral("/kinds.qst"),
                                   BankOfEveryKind(QStringLiteral("Kinds QAV Demo"),
                                                   QStringLiteral("qav:3 kind=ranking choices=2 key=ba"))));
    session.ReturnToIdle();
    chooseKinds();
    EXPECT_EQ(session.Run().Phase(), RunPhase::Idle);
    EXPECT_EQ(session.Bank().Count(), 0);
    EXPECT_TRUE(platform.messages.back().text.contains(QStringLiteral("cannot read")));
    EXPECT_FALSE(platform.Ended());
}

TEST_F(SessionTest, MarksAreSavedBesideTheProgressAndComeBackWithIt)
{
    session.StartUp();
    session.SelectBank(BankKind::Exam, 0);
    Answer(2);  // on 3
    session.Controller().ToggleFlag();
    session.Controller().ViewAnswer();
    session.Controller().GoTo(1);
    session.Controller().ToggleFlag();
    const RunMarks marks = session.Run().Marks();
    ASSERT_EQ(marks, (RunMarks{{1, 3}, {3}}));
    session.SaveProgress();
    const QByteArray progress = TestDataTree::Read(Progress("exam.qst"));
    const QString marksFile = RunMarksFilePath(Progress("exam.qst"));
    EXPECT_EQ(TestDataTree::Read(marksFile), RunMarksText(marks, progress));

    const auto takeUpAgain = [&] {
        platform.yesNoAnswers = {false};
        session.EndRun();
        session.LoadSavedRun(BankKind::Exam, 0);
        ASSERT_EQ(session.Run().Phase(), RunPhase::Running);
    };
    takeUpAgain();
    EXPECT_EQ(session.Run().Marks(), marks);
    EXPECT_FALSE(QFile::exists(tree.ErrorLog()));

    // Missing, damaged, or saved with other progress: the run goes on
    // unmarked, and the log names the marks file.
    const struct {
        const char* what;
        std::function<void()> spoil;
    } cases[] = {
        {"missing", [&] { QFile::remove(marksFile); }},
        {"damaged", [&] { TestDataTree::Write(marksFile, "flagged 1 3\r\n"); }},
        {"of other progress", [&] { TestDataTree::Write(marksFile, RunMarksText(marks, progress + "a")); }},
    };
    for (const auto& c : cases) {
        TestDataTree::Write(marksFile, RunMarksText(marks, progress));
        c.spoil();
        QFile::remove(tree.ErrorLog());
        takeUpAgain();
        EXPECT_EQ(session.Run().Marks(), RunMarks{}) << c.what;
        EXPECT_EQ(session.Run().Snapshot().CurrentPosition, 1) << c.what;
        EXPECT_FALSE(platform.Ended()) << c.what;
        const QByteArray log = TestDataTree::Read(tree.ErrorLog());
        EXPECT_TRUE(log.contains("Form1.Restore_PracticeExam()")) << c.what;
        EXPECT_TRUE(log.contains("exam.qst.usr.flags")) << c.what;
    }

    // A marks file that cannot be written: the progress save stands, the
    // failure is logged, and the run comes back unmarked.
    QFile::remove(marksFile);
    ASSERT_TRUE(QDir().mkdir(marksFile));
    QFile::remove(tree.ErrorLog());
    session.Controller().ToggleFlag();
    ASSERT_TRUE(session.Run().Started());
    session.SaveProgress();
    EXPECT_EQ(platform.messages.back().title, QStringLiteral("Save Progress"));
    EXPECT_TRUE(platform.messages.back().text.startsWith(QStringLiteral("Your current progress has been saved.")));
    EXPECT_TRUE(TestDataTree::Read(tree.ErrorLog()).contains("Form1.Save_Progress_Click()"));
    takeUpAgain();
    EXPECT_EQ(session.Run().Marks(), RunMarks{});
}

TEST_F(SessionTest, AReopenedScoreGoesToTheResultsDatedByItsFile)
{
    session.StartUp();
    session.SelectBank(BankKind::Quiz, 0);
    Answer(3, {1});
    const RunSnapshot finished = session.Run().Snapshot();
    const QString score = session.SavedWorkOffered().Scores.at(0).Path;
    const QDateTime savedAt(QDate(2026, 3, 4), QTime(18, 0));
    {
        QFile file(score);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(savedAt, QFileDevice::FileModificationTime));
    }
    session.ReturnToIdle();

    session.OpenSavedScore(score);

    EXPECT_EQ(session.Run().Phase(), RunPhase::Finished);
    EXPECT_FALSE(session.Run().Started());  // nothing to offer for saving on exit
    EXPECT_EQ(session.Run().Snapshot().Order, finished.Order);
    EXPECT_EQ(session.Run().Snapshot().Answers, finished.Answers);
    ASSERT_EQ(handedOver.size(), 2u);
    EXPECT_EQ(handedOver[1], savedAt);
    EXPECT_EQ(resumedAs.back(), QStringLiteral("Chapter: Network Domain Demo"));

    // A score gone since the menu was built is said plainly; the session goes idle.
    ASSERT_TRUE(QFile::remove(score));
    session.OpenSavedScore(score);
    EXPECT_EQ(platform.messages.back().text,
              QStringLiteral("The saved score cannot be opened. It may have been moved, deleted or damaged."));
    EXPECT_EQ(session.Run().Phase(), RunPhase::Idle);
    EXPECT_FALSE(platform.Ended());
}

TEST_F(SessionTest, PractiseQuizzesTheMissedQuestionsAndKeepsNothing)
{
    session.StartUp();
    session.SelectBank(BankKind::Exam, 0);
    Answer(4, {1, 3});
    const std::vector<int> order = session.Run().Snapshot().Order;
    session.ReturnToIdle();

    session.PractiseMissedQuestions(BankKind::Exam, 0);

    ASSERT_EQ(session.Bank().Count(), 2);
    EXPECT_EQ(session.Bank().Question(1).Question, QStringLiteral("Q%1").arg(order[0]));
    EXPECT_EQ(session.Bank().Question(2).Question, QStringLiteral("Q%1").arg(order[2]));
    EXPECT_TRUE(session.Run().PractisingMissed());
    EXPECT_EQ(session.Run().Title(), QStringLiteral("Missed questions: Sample QAV Demo"));
    Answer(2);
    EXPECT_EQ(handedOver.size(), 2u);
    // The quiz's numbers are not the bank's: no score and no progress is kept.
    EXPECT_FALSE(QFile::exists(ScoreFilePath(Progress("exam.qst"), 2)));
    EXPECT_EQ(TestDataTree::Read(Progress("exam.qst")), QByteArray());

    // A bank whose scores missed nothing has nothing to practise.
    session.SelectBank(BankKind::Quiz, 0);
    Answer(3);
    session.ReturnToIdle();
    session.PractiseMissedQuestions(BankKind::Quiz, 0);
    EXPECT_EQ(platform.messages.back().text, QStringLiteral("Your saved scores of Network Domain Demo missed no "
                                                            "question, so there is nothing to practise."));
    EXPECT_EQ(session.Run().Phase(), RunPhase::Idle);
}

// The loop closes: what practice answers right is no longer missed, in the
// quiz and in the practise entry's count, until a newer score misses it again.
TEST_F(SessionTest, RightAnswersInPracticeLeaveTheMissedQuestionsAndTheirCount)
{
    session.StartUp();
    const auto missedCount = [&]() -> std::optional<int> {
        const std::vector<BankToPractise>& banks = session.SavedWorkOffered().BanksWithScores;
        if (banks.size() != 1)
            return std::nullopt;
        return banks[0].Missed;
    };
    session.SelectBank(BankKind::Exam, 0);
    Answer(4, {1, 2, 3});
    session.ReturnToIdle();
    EXPECT_EQ(missedCount(), 3);
    // The score was saved two hours ago, the practice follows an hour ago.
    {
        QFile file(ScoreFilePath(Progress("exam.qst"), 1));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-7200), QFileDevice::FileModificationTime));
    }
    platform.now = QDateTime::currentDateTime().addSecs(-3600);

    // Two of the three answered right, the one asked second wrong.
    session.PractiseMissedQuestions(BankKind::Exam, 0);
    ASSERT_EQ(session.Bank().Count(), 3);
    Answer(3, {2});
    const int stillMissed = session.PractisedQuestions().at(size_t(session.Run().QuestionAt(2) - 1));
    EXPECT_EQ(missedCount(), 1);
    EXPECT_EQ(ScoreEntries(session.Catalogue(), tree.UserFolder()).size(), 1u);  // no score of it
    session.ReturnToIdle();

    session.PractiseMissedQuestions(BankKind::Exam, 0);
    ASSERT_EQ(session.Bank().Count(), 1);
    EXPECT_EQ(session.PractisedQuestions(), std::vector<int>{stillMissed});
    Answer(1);
    EXPECT_EQ(missedCount(), 0);
    session.ReturnToIdle();
    session.PractiseMissedQuestions(BankKind::Exam, 0);
    EXPECT_EQ(platform.messages.back().text, QStringLiteral("Every question your saved scores of Sample QAV Demo "
                                                            "missed has since been answered right, so there is "
                                                            "nothing to practise."));
    EXPECT_EQ(session.Run().Phase(), RunPhase::Idle);

    // A newer score, saved now, that misses one of them again brings it back.
    session.SelectBank(BankKind::Exam, 0);
    Answer(4, {4});
    const int missedAgain = session.Run().QuestionAt(4);
    EXPECT_EQ(missedCount(), 1);
    session.ReturnToIdle();
    session.PractiseMissedQuestions(BankKind::Exam, 0);
    ASSERT_EQ(session.Bank().Count(), 1);
    EXPECT_EQ(session.PractisedQuestions(), std::vector<int>{missedAgain});
}

TEST_F(SessionTest, TheProgressFollowsTheKeptScores)
{
    session.StartUp();
    EXPECT_TRUE(session.CollectProgress().Empty());
    const QStringList before = session.ProgressStamp();

    session.SelectBank(BankKind::Exam, 0);
    Answer(4, {4});

    const ProgressReport report = session.CollectProgress();
    ASSERT_EQ(report.Banks.size(), 1u);
    EXPECT_EQ(report.Banks[0].Title, QStringLiteral("Sample QAV Demo"));
    ASSERT_EQ(report.Banks[0].Points.size(), 1u);
    EXPECT_EQ(report.Banks[0].Points[0].Percent, 75);
    EXPECT_EQ(report.SkippedScores, 0);
    EXPECT_NE(session.ProgressStamp(), before);
}

TEST_F(SessionTest, AppliedOptionsAreSavedAndReadFromThenOnAndAFailedSaveChangesNothing)
{
    const QString optionsFile = tree.UserFolder() + QStringLiteral("/option.usr");
    session.StartUp();
    session.SelectBank(BankKind::Exam, 0);
    ASSERT_GT(session.Bank().Count(), 0);
    // What the windows hold: the session's options, read-only.
    const OptionValues& windowsRead = session.Options();
    EXPECT_EQ(windowsRead.Lines(), (std::array<qint16, 6>{1, 0, 0, 1, 30, 5}));

    OptionValues chosen;
    chosen.QuestionMinutes = 2;
    chosen.QuestionFontSize = 3;
    EXPECT_EQ(session.ApplyOptions(chosen), 0);
    EXPECT_EQ(TestDataTree::Read(optionsFile), "0\r\n0\r\n0\r\n2\r\n0\r\n3");
    EXPECT_EQ(windowsRead, chosen);
    // The next bank loaded reads the saved file: 4 questions at 2 minutes.
    session.SelectBank(BankKind::Exam, 0);
    ASSERT_GT(session.Bank().Count(), 0);
    EXPECT_EQ(session.Run().Time().Caption(), QStringLiteral("0:8:0"));
    EXPECT_EQ(windowsRead, chosen);

    // A folder at the file's name: the save fails, and the options stay.
    ASSERT_TRUE(QFile::remove(optionsFile));
    ASSERT_TRUE(QDir().mkdir(optionsFile));
    OptionValues refused = chosen;
    refused.QuestionFontSize = 9;
    EXPECT_NE(session.ApplyOptions(refused), 0);
    EXPECT_EQ(windowsRead, chosen);
    EXPECT_FALSE(platform.Ended());
}

}  // namespace

namespace {

// Two domain quizzes of 6 and 3 questions beside the exam; a custom exam of
// both is drawn, answered in part, saved, taken up again after one quiz
// changed, finished, and its answers count for the quizzes' own history.
TEST_F(SessionTest, ACustomExamOfTwoDomainsIsSavedTakenUpScoredAndCountsForEachDomain)
{
    AddBank(QStringLiteral("quiz.qst"), QStringLiteral("Network Domain Demo"), 6);
    AddBank(QStringLiteral("quiz2.qst"), QStringLiteral("Security Domain Demo"), 3);
    session.StartUp();
    const std::vector<CustomDomain> domains = session.CustomExamDomains();
    ASSERT_EQ(domains.size(), 2u);
    EXPECT_EQ(domains[0].Questions, 6);
    EXPECT_EQ(domains[0].NeverAnswered.size(), 6u);

    CustomExamRequest request;
    request.BankFiles = {QStringLiteral("quiz.qst"), QStringLiteral("quiz2.qst")};
    request.QuestionCount = 6;
    request.PerQuestion = std::chrono::seconds(45);
    session.StartCustomExam(request);
    ASSERT_EQ(session.Bank().Count(), 6);
    ASSERT_TRUE(session.Custom());
    EXPECT_EQ(session.Run().Phase(), RunPhase::Loaded);
    EXPECT_EQ(session.Run().Time().Caption(), QStringLiteral("0:4:30"));
    const std::vector<CustomQuestionRef> drawn = session.Custom()->Questions;
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(),
                            [](const CustomQuestionRef& q) { return q.Question.BankFile == "quiz.qst"; }),
              4);

    Answer(3, {2});
    session.SaveProgress();
    EXPECT_TRUE(session.SavedWorkOffered().CustomProgress);
    const QByteArray saved = TestDataTree::Read(CustomProgressPath(tree.UserFolder()));
    EXPECT_TRUE(ParseCustomRun(saved));
    platform.yesNoAnswers = {false};
    session.EndRun();

    // The security quiz is gone: its questions are left out and named; the
    // network ones load where they stood.
    ASSERT_TRUE(QFile::remove(tree.QuestionsFolder() + QStringLiteral("/quiz2.qst")));
    session.LoadCustomRun();
    ASSERT_EQ(session.Run().Phase(), RunPhase::Running);
    EXPECT_EQ(session.Bank().Count(), 4);
    EXPECT_TRUE(platform.messages.back().text.contains(QStringLiteral("quiz2.qst"))) << platform.messages.back().text.toStdString();
    for (int p = 1; p <= session.Bank().Count(); ++p)
        EXPECT_EQ(session.Custom()->Questions[size_t(p - 1)].Question.BankFile, QStringLiteral("quiz.qst"));

    Answer(4);
    ASSERT_EQ(session.Run().Phase(), RunPhase::Finished);
    ASSERT_EQ(handedOver.size(), 1u);
    // Its results by domain name each question's quiz.
    EXPECT_EQ(session.ResultDomains(), PositionDomains(4, QStringLiteral("Network Domain Demo")));
    // Kept among the scores, and its answers in the network quiz's record.
    const SavedWorkEntries& offered = session.SavedWorkOffered();
    ASSERT_FALSE(offered.Scores.empty());
    EXPECT_EQ(offered.Scores.back().Title, kCustomExamTitle);
    EXPECT_TRUE(session.IsCustomScoreFile(offered.Scores.back().Path));
    const PracticeFile network = ReadPracticeFile(PracticeFilePath(Progress("quiz.qst")));
    EXPECT_EQ(network.Record.size(), 4u);
    EXPECT_EQ(session.CustomExamDomains()[0].NeverAnswered.size(), 2u);

    // Reopened from the score menu: the same questions and answers.
    const RunSnapshot finished = session.Run().Snapshot();
    session.ReturnToIdle();
    session.OpenSavedScore(session.SavedWorkOffered().Scores.back().Path);
    EXPECT_EQ(session.Run().Phase(), RunPhase::Finished);
    EXPECT_EQ(session.Run().Snapshot().Answers, finished.Answers);
    EXPECT_EQ(handedOver.size(), 2u);
    EXPECT_EQ(session.ResultDomains(), PositionDomains(4, QStringLiteral("Network Domain Demo")));
}

}  // namespace
