// "Custom Exam...": an exam composed from the domain quizzes in its window,
// taken, saved and taken up again from the menus, finished to its results,
// and in study mode telling each answer as it is given.
#include "SavedWorkFixture.h"

#include "exam/ui/CustomExamWindow.h"
#include "results/DomainResults.h"
#include "results/ui/ResultsWindow.h"
#include "Routines.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

using namespace qav;
using qav::test::TestDataTree;
using qav::test::Ui;

namespace {

// A title longer than the window's designed width.
const QString kSecurity =
    QStringLiteral("Security Domain Demo: Cryptography, Access Control and Network Defence");

class CustomExamTest : public qav::test::SavedWorkTest {
protected:
    MainWindow& StartWithTwoDomains()
    {
        AddBank(QStringLiteral("net.qst"), QStringLiteral("Network Domain Demo"), 6);
        AddBank(QStringLiteral("sec.qst"), kSecurity, 3);
        TestDataTree::Write(tree.UserFolder() + QStringLiteral("/option.usr"), "1\r\n0\r\n0\r\n1\r\n30\r\n0");
        MainWindow& f = Start();
        f.show();
        QObject::connect(session.get(), &Session::pageToShow, [this](const QString& page) { lastPage = page; });
        return f;
    }

    template <class T>
    T* Child(QWidget& parent, const char* name) const
    {
        T* child = parent.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // The custom exam window opened from its menu entry, both domains checked.
    CustomExamWindow& OpenWindowWithBothDomains()
    {
        form->findChild<QAction*>(QStringLiteral("customExamAction"))->trigger();
        CustomExamWindow* window = form->CustomExam();
        EXPECT_NE(window, nullptr);
        QListWidget* list = Child<QListWidget>(*window, "domainList");
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Checked);
        return *window;
    }

    QString lastPage;
};

TEST_F(CustomExamTest, TwoDomainsAreDrawnTakenSavedTakenUpAndFinished)
{
    StartWithTwoDomains();
    form->findChild<QAction*>(QStringLiteral("customExamAction"))->trigger();
    CustomExamWindow* window = form->CustomExam();
    ASSERT_NE(window, nullptr);
    QListWidget* list = Child<QListWidget>(*window, "domainList");
    ASSERT_EQ(list->count(), 2);
    // Every domain's line shows whole: the list needs no sideways scrolling.
    window->show();
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Network Domain Demo (6 questions, 0 missed)"));
    QPushButton* start = Child<QPushButton>(*window, "startCustomExam");
    EXPECT_FALSE(start->isEnabled());  // no domain chosen yet

    list->item(0)->setCheckState(Qt::Checked);
    list->item(1)->setCheckState(Qt::Checked);
    QSpinBox* count = Child<QSpinBox>(*window, "questionCount");
    EXPECT_EQ(count->maximum(), 9);
    EXPECT_EQ(count->value(), 9);  // the default of 25, as many as there are
    count->setValue(6);
    // Only questions never answered: all of them so far.
    QComboBox* pick = Child<QComboBox>(*window, "questionPick");
    pick->setCurrentIndex(2);
    EXPECT_EQ(count->maximum(), 9);
    EXPECT_EQ(Child<QSpinBox>(*window, "secondsPerQuestion")->value(), 90);  // the options' time per question
    start->click();
    DeleteClosedWindows();
    EXPECT_EQ(form->CustomExam(), nullptr);
    ASSERT_EQ(Bank().Count(), 6);
    EXPECT_EQ(Run().Title(), kCustomExamTitle);
    EXPECT_TRUE(lastPage.contains(QStringLiteral("Network Domain Demo (4), ") + kSecurity + QStringLiteral(" (2)")))
        << lastPage.toStdString();

    form->Exam().StartRun();
    Answer(2, {1});
    form->findChild<QAction*>(QStringLiteral("Save_Progress"))->trigger();
    QAction* load = form->findChild<QAction*>(QStringLiteral("loadCustomExamAction"));
    EXPECT_TRUE(load->isEnabled());
    const RunSnapshot saved = Run().Snapshot();

    platform.yesNoAnswers = {false};  // not saved again
    load->trigger();
    ASSERT_EQ(Run().Phase(), RunPhase::Running);
    EXPECT_EQ(Run().Snapshot().Answers, saved.Answers);
    EXPECT_EQ(Run().CurrentPosition(), 3);
    Answer(0);
    for (int p = Run().CurrentPosition(); p <= Bank().Count(); ++p) {
        const int right = Bank().Question(Run().QuestionAt(p)).Answer.at(0).unicode() - u'a' + 1;
        Ui(*form).choices[size_t(right - 1)]->click();
        Ui(*form).nextButton->click();
    }
    ASSERT_NE(form->Results(), nullptr);
    EXPECT_EQ(form->Results()->Fields().TotalCorrect, 5);
    // The results by domain name each question's quiz.
    const PositionDomains& domains = form->Results()->Context().Domains;
    ASSERT_EQ(domains.size(), 6u);
    EXPECT_EQ(std::count(domains.begin(), domains.end(), QStringLiteral("Network Domain Demo")), 4);
    EXPECT_EQ(std::count(domains.begin(), domains.end(), kSecurity), 2);
}

TEST_F(CustomExamTest, StudyModeShowsEachAnswerAsGivenAndKeepsIt)
{
    StartWithTwoDomains();
    CustomExamWindow& window = OpenWindowWithBothDomains();
    Child<QSpinBox>(window, "questionCount")->setValue(3);
    Child<QComboBox>(window, "feedback")->setCurrentIndex(1);
    Child<QPushButton>(window, "startCustomExam")->click();
    ASSERT_EQ(Bank().Count(), 3);
    form->Exam().StartRun();

    const int right = Bank().Question(Run().QuestionAt(1)).Answer.at(0).unicode() - u'a' + 1;
    const int wrong = right % 4 + 1;
    Ui(*form).choices[size_t(wrong - 1)]->click();
    EXPECT_TRUE(lastPage.startsWith(QStringLiteral("<p><b>Wrong</b></p>"))) << lastPage.toStdString();
    EXPECT_TRUE(lastPage.contains(QStringLiteral("The correct answer is: ")));
    // Kept: the choices no longer act, and the keys change nothing.
    EXPECT_FALSE(Ui(*form).choices[size_t(right - 1)]->isEnabled());
    QTest::keyClick(form.get(), char('a' + right - 1));
    EXPECT_EQ(Run().AnswerAt(1), ChoiceOfButton(wrong));
    EXPECT_TRUE(Ui(*form).choices[size_t(wrong - 1)]->isChecked());  // the kept answer stays on screen
    Ui(*form).nextButton->click();
    EXPECT_EQ(Run().CurrentPosition(), 2);
    // The next question is open to an answer; back at the first, it is kept.
    EXPECT_TRUE(Ui(*form).choices[0]->isEnabled());
    Ui(*form).previousButton->click();
    EXPECT_FALSE(Ui(*form).choices[0]->isEnabled());
    EXPECT_TRUE(lastPage.startsWith(QStringLiteral("<p><b>Wrong</b></p>")));
}

}  // namespace
