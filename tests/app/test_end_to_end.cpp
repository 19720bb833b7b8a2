// One candidate's session through the real windows with the sample banks:
// from the splash to a finished domain quiz, its explanations, the score
// reopened from the history, its misses practised and exported as a PDF, and
// out through the exit confirmation.
#include "MainWindowFixture.h"

#include "app/ui/ExitConfirmation.h"
#include "common/ui/HtmlPane.h"
#include "app/ui/SplashScreen.h"
#include "results/ui/CloseExplanationDialog.h"
#include "results/ui/ResultsWindow.h"
#include "results/Scoring.h"
#include "savedwork/SavedRun.h"
#include "savedwork/ui/MissedQuestionsMenu.h"
#include "savedwork/ui/ScoreMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace qav;
using qav::test::Ends;
using qav::test::TestDataTree;
using qav::test::Ui;

namespace {

class EndToEndTest : public qav::test::MainWindowFixture {
protected:
    static void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    bool Said(const QString& title) const
    {
        return std::any_of(platform.messages.begin(), platform.messages.end(),
                           [&](const auto& m) { return m.title == title; });
    }
};

TEST_F(EndToEndTest, ACandidateTakesAQuizReviewsItReopensTheScoreAndLeaves)
{
    // The machine as the installation leaves it: the sample banks beside the
    // program, the data tree and the default options.
    for (const QString& bank : QDir(QStringLiteral(QAV_SAMPLE_BANKS)).entryList({QStringLiteral("*.qst")}))
        ASSERT_TRUE(QFile::copy(QStringLiteral(QAV_SAMPLE_BANKS "/") + bank, tree.QuestionsFolder() + u'/' + bank));
    const QByteArray defaultOptions = "1\r\n0\r\n0\r\n1\r\n30\r\n5";
    TestDataTree::Write(tree.UserFolder() + QStringLiteral("/option.usr"), defaultOptions);

    session = std::make_unique<Session>(platform, QStringLiteral("R#4tuv&Gm2!pWk9*bNe%"));
    form = std::make_unique<MainWindow>(*session);
    MainWindow& f = *form;
    QPointer<SplashScreen> splash = new SplashScreen;
    QObject::connect(splash, &SplashScreen::closed, [&f] {
        f.StartUp();
        f.show();
    });
    splash->show();
    QTest::keyClick(splash, Qt::Key_Space);
    DeleteClosedWindows();
    ASSERT_FALSE(splash);
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(f.StatusBar().PanelText(2), QStringLiteral("Ready"));

    // A sample domain quiz, chosen from the menu; no complaint about options.
    QAction* quiz = f.Catalogue().SelectEntries(BankKind::Quiz)[0];
    ASSERT_NE(quiz, nullptr);
    ASSERT_TRUE(quiz->isVisible());
    quiz->trigger();
    EXPECT_TRUE(platform.messages.empty());
    const int count = Bank().Count();
    ASSERT_GE(count, 4);
    EXPECT_EQ(Run().Time().Minutes.count() + 60 * Run().Time().Hours.count(), count * 90 / 60);

    ExamPanel& exam = f.Exam();
    Ui(exam).startButton->click();
    EXPECT_EQ(platform.messages.back().text, QStringLiteral("The Domain Quiz will now begin. Press OK to continue."));

    // Every question answered, the first and the third wrongly.
    for (int p = 1; p <= count; ++p) {
        const QString right = Bank().Question(Run().QuestionAt(p)).Answer;
        int choice = right.at(0).toLower().unicode() - u'a' + 1;
        if (p == 1 || p == 3)
            choice = choice % 4 + 1;
        QTest::keyClick(Ui(exam).nextButton, char('a' + choice - 1));
        Ui(exam).nextButton->click();
    }
    EXPECT_TRUE(Said(QStringLiteral("Save Score")));
    EXPECT_FALSE(f.isVisible());
    ResultsWindow* results = f.Results();
    ASSERT_NE(results, nullptr);
    const QString score = QString::number(RoundedPercent(count - 2, count)) + QLatin1Char('%');
    EXPECT_EQ(Ui(*results).scoreValue->text(), score);

    // Both explanations, one after the other.
    EXPECT_TRUE(Ui(*results).questionNumber->text().endsWith(QStringLiteral("Question 1 of 2")));
    ASSERT_TRUE(Ui(*results).nextButton->isVisible());
    Ui(*results).nextButton->click();
    EXPECT_TRUE(Ui(*results).questionNumber->text().endsWith(QStringLiteral("Question 2 of 2")));
    EXPECT_FALSE(Ui(*results).nextButton->isVisible());
    EXPECT_TRUE(Ui(*results).previousButton->isVisible());

    Ui(*results).closeButton->click();
    Ui(*results->ClosingQuestion()).yesButton->click();
    DeleteClosedWindows();
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(f.Results(), nullptr);

    // The score, reopened from the history.
    QAction* stored = f.Scores().Entries()[0];
    EXPECT_TRUE(stored->isEnabled());
    EXPECT_TRUE(stored->text().contains(QStringLiteral(" (Saved on: ")));
    stored->trigger();
    EXPECT_TRUE(Said(QStringLiteral("Open Existing Domain Quiz")));
    ASSERT_NE(f.Results(), nullptr);
    EXPECT_EQ(Ui(*f.Results()).scoreValue->text(), score);
    Ui(*f.Results()).closeButton->click();
    Ui(*f.Results()->ClosingQuestion()).yesButton->click();
    DeleteClosedWindows();
    ASSERT_TRUE(f.isVisible());

    // The two misses, practised from the File menu: a quiz of just those,
    // answered one right and one wrong, scored but not kept as a score.
    ASSERT_EQ(f.MissedMenu().Entries().size(), 1u);
    f.MissedMenu().Entries()[0]->trigger();
    ASSERT_EQ(Bank().Count(), 2);
    EXPECT_TRUE((*Ui(f).pane).toHtml().contains(QStringLiteral("Missed questions: ")));
    Ui(exam).startButton->click();
    EXPECT_FALSE(Ui(f).saveProgressAction->isEnabled());
    for (int p = 1; p <= 2; ++p) {
        const QString right = Bank().Question(Run().QuestionAt(p)).Answer;
        const int choice = (right.at(0).toLower().unicode() - u'a' + (p == 2 ? 1 : 0)) % 4;
        QTest::keyClick(Ui(exam).nextButton, char('a' + choice));
        Ui(exam).nextButton->click();
    }
    ASSERT_NE(f.Results(), nullptr);
    EXPECT_EQ(Ui(*f.Results()).scoreValue->text(), QStringLiteral("50%"));

    // Its results exported as a PDF, to a file of the candidate's choosing.
    QTemporaryDir exports;
    const QString pdf = exports.filePath(QStringLiteral("practice.pdf"));
    platform.saveFileAnswers = {pdf};
    Ui(*f.Results()).exportButton->click();
    ASSERT_EQ(platform.saveFileQuestions.size(), 1u);
    EXPECT_TRUE(platform.saveFileQuestions[0].suggestedPath.endsWith(QStringLiteral(".pdf")));
    EXPECT_TRUE(TestDataTree::Read(pdf).startsWith("%PDF"));
    EXPECT_EQ(platform.messages.back().text, QStringLiteral("The results were saved to:\r\n") + pdf);

    Ui(*f.Results()).closeButton->click();
    Ui(*f.Results()->ClosingQuestion()).yesButton->click();
    DeleteClosedWindows();
    ASSERT_TRUE(f.isVisible());

    // Out through the exit confirmation.
    Ui(f).exitAction->trigger();
    ASSERT_NE(f.ExitQuestion(), nullptr);
    EXPECT_TRUE(Ends([&] { f.ExitQuestion()->Confirm(); }));
    EXPECT_EQ(platform.endStatuses, std::vector<int>{0});
    EXPECT_TRUE(platform.questions.empty());  // no run under way: nothing to save

    // What the session left on disk.
    const QString bank = session->Catalogue().QuizList[0].FileName;
    const QString scoreFile = tree.UserFolder() + u'/' + bank + QStringLiteral(".usr.score1");
    const RunSnapshot saved = ReadSavedRunFile(scoreFile, count);
    EXPECT_EQ(saved.CurrentPosition, count + 1);
    EXPECT_EQ(saved.FurthestPosition, count + 1);
    for (int p = 1; p <= count; ++p)
        EXPECT_NE(saved.Answers[size_t(p - 1)], Choice::None) << p;
    EXPECT_FALSE(QFileInfo::exists(scoreFile.left(scoreFile.size() - 1) + u'2'));
    EXPECT_TRUE(QFileInfo(tree.UserFolder() + QStringLiteral("/usrdata.usr")).isFile());
    EXPECT_EQ(QFileInfo(tree.UserFolder() + QStringLiteral("/usrdata.usr")).size(), 0);
    EXPECT_EQ(TestDataTree::Read(tree.UserFolder() + QStringLiteral("/option.usr")), defaultOptions);
    EXPECT_EQ(TestDataTree::Read(tree.UserFolder() + u'/' + bank + QStringLiteral(".usr")), QByteArray());
    EXPECT_FALSE(QFileInfo::exists(tree.ErrorLog()));
}

}  // namespace
