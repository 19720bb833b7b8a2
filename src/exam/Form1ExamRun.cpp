// The exam run in the main window: start, answers, navigation, finish, end.
#include "app/Form1.h"

#include "exam/Dialog.h"
#include "exam/Dialog3.h"
#include "exam/ExamKind.h"
#include "exam/ExamOrder.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace qav {
namespace {

// Command2 carries one of these: Finish while the position on screen is the last question, Next
// Question everywhere else.
const QString kNextCaption = QStringLiteral("Next Question");
const QString kFinishCaption = QStringLiteral("Finish");

// Option button n (1..4) stands for this letter.
int OptionOfAnswer(const QString& answer)
{
    // Letter n sits at index n - 1, so "c" gives 3. The comparison is case-sensitive, so "A", an
    // empty string or any other text gives 0, which callers treat as no stored answer.
    static const QString letters[] = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                      QStringLiteral("d")};
    for (int n = 1; n <= 4; ++n)
        if (answer == letters[n - 1])
            return n;
    return 0;
}

}  // namespace

// Puts the window back to its before-start state: only Start and End Exam show, the page tells the
// candidate to choose a bank, the countdown stops and the score, question line and bank records
// are cleared.
void Form1::Initialize()
{
    Trap("Initialize()", [&] {
        state_.Run.ExamStarted = false;
        Save_Progress->setEnabled(false);

        ViewAnswer->hide();
        Start_Test->show();
        Command2->setText(kNextCaption);
        Finish->hide();
        EndExam->show();
        for (QWidget* w : std::initializer_list<QWidget*>{Back_Command1, Command2, Num_Label1, Option1, Option2,
                                                          Option3, Option4, Label3})
            w->hide();

        WebBrowser1->Navigate(QStringLiteral("about:Select a new Domain Quiz or Exam from the file menu to begin."));

        UnselectOptions();
        Time_Left->hide();
        TimeLeft->hide();
        // Stopping Timer1 keeps countdown ticks from running against the cleared run.
        Timer1->stop();

        state_.Results.TotalCorrect = 0;
        Num_Label1->setText(QString());

        // The bank's texts go; its count stays until the loader sets the new one.
        std::fill(state_.RestoreBuffer.begin(), state_.RestoreBuffer.end(), QString());
        state_.Run.ClearAnswersAndOrder();
        // Each record is reset to its defaults; the table keeps its size for the next loader.
        for (QuestionRecord& r : state_.Bank.QuestionTable)
            r = QuestionRecord{};
    });
}

void Form1::Start_Test_Click()
{
    Trap("Start_Test_Click()", [&] {
        ExamRun& run = state_.Run;
        // One seeding per Start: each Start draws a new order.
        const UniformDraw draw = SeededUniform(state_.Platform.RandomSeed());
        // The positions are reset before the order is drawn, so the first page and the question
        // line below read position 1 of the new order.
        run.CurrentPosition = 1;
        run.FurthestPosition = 0;
        ShuffleQuestionOrder(run.QuestionOrder, state_.Bank.QuestionCount, draw);

        // A kind whose start message is empty goes straight to the first question without a box.
        const QString message = StartMessage(ExamKindOf(run.ExamTitle));
        if (!message.isEmpty())
            state_.Platform.MessageBox(message, kApplicationTitle);

        // From here on the candidate has dismissed the message: the allowance
        // starts with the first question.
        for (QWidget* w : std::initializer_list<QWidget*>{ViewAnswer, Num_Label1, Option1, Option2, Option3, Option4,
                                                          Label3, EndExam})
            w->show();
        Start_Test->hide();
        Save_Progress->setEnabled(true);
        run.ExamStarted = true;
        Command2->show();
        Time_Left->show();
        TimeLeft->show();
        Timer1->start();
        UnselectOptions();

        Num_Label1->setText(QuestionLine());
        // ShowPageOfPosition reads QuestionOrder, so it must follow the shuffle.
        ShowPageOfPosition(1);
    });
}

void Form1::Command2_Click()
{
    Trap("Command2_Click()", [&] {
        ExamRun& run = state_.Run;
        const int count = state_.Bank.QuestionCount;
        // With no option selected only the reminder shows and the position stays; the caption and
        // page steps below still run for that same position.
        if (SelectedOption() == 0) {
            state_.Platform.MessageBox(QStringLiteral("Please choose an answer from the choices below"),
                                       kApplicationTitle);
        } else if (run.CurrentPosition <= count) {
            ++run.CurrentPosition;
            // The stored answer of the new position is selected again through SelectOption, which
            // records it once more; an unanswered position clears the buttons.
            const int stored = OptionOfAnswer(run.UserAnswers.at(run.CurrentPosition));
            if (stored != 0)
                SelectOption(stored);
            else
                UnselectOptions();
            if (run.CurrentPosition > 1)
                Back_Command1->show();
            // FurthestPosition only ever grows here, to the highest position reached.
            if (run.FurthestPosition < run.CurrentPosition)
                run.FurthestPosition = run.CurrentPosition;
            // A fresh seed is taken only when the new position still needs a question placed.
            if (PositionNeedsDraw(run, count))
                DrawForCurrentPosition(run, count, SeededUniform(state_.Platform.RandomSeed()));
        }

        // The caption is set anew on every click: with 10 questions, position 10 reads Finish and
        // positions 1 to 9 Next Question.
        Command2->setText(kNextCaption);
        if (run.CurrentPosition == count)
            Command2->setText(kFinishCaption);
        // With 10 questions, confirming the answer at position 10 makes the position 11, which
        // takes the else branch.
        if (run.CurrentPosition < count + 1) {
            Finish->hide();
            Num_Label1->setText(QuestionLine());
            ShowPageOfPosition(run.CurrentPosition);
        } else {
            // The last answer has just been confirmed.
            Command2->hide();
            Finish->show();
            Num_Label1->setText(QString());
            // Finish_Click is called directly, so confirming the last answer hands the run over
            // without the Finish button being pressed.
            Finish_Click();
        }
    });
}

void Form1::Back_Command1_Click()
{
    Trap("Back_Command1_Click()", [&] {
        ExamRun& run = state_.Run;
        const int count = state_.Bank.QuestionCount;
        // No floor is checked here; reaching position 1 hides Back_Command1 below.
        --run.CurrentPosition;
        // An unanswered position leaves the buttons as they are.
        const int stored = OptionOfAnswer(run.UserAnswers.at(run.CurrentPosition));
        if (stored != 0)
            SelectOption(stored);
        // Any position within the bank hides Finish.
        if (run.CurrentPosition <= count)
            Finish->hide();
        Num_Label1->setText(QuestionLine());
        if (run.CurrentPosition == 1) {
            Back_Command1->hide();
        } else if (run.CurrentPosition <= count) {
            Command2->setText(kNextCaption);
            Command2->show();
        }
        ShowPageOfPosition(run.CurrentPosition);
    });
}

// Choosing records the letter at the position on screen; the last choice counts.
void Form1::Option1_Click()
{
    state_.Run.UserAnswers.at(state_.Run.CurrentPosition) = QStringLiteral("a");
}

void Form1::Option2_Click()
{
    state_.Run.UserAnswers.at(state_.Run.CurrentPosition) = QStringLiteral("b");
}

void Form1::Option3_Click()
{
    state_.Run.UserAnswers.at(state_.Run.CurrentPosition) = QStringLiteral("c");
}

void Form1::Option4_Click()
{
    state_.Run.UserAnswers.at(state_.Run.CurrentPosition) = QStringLiteral("d");
}

// Letter keys in either case go through SelectOption, so a key records its answer as a click
// would; all other keys are ignored.
void Form1::Form_KeyPress(int KeyAscii)
{
    // The answer keys need the window to see every key before its controls.
    SetKeyPreview(true);
    switch (KeyAscii) {
    case 'A':
    case 'a':
        SelectOption(1);
        break;
    case 'B':
    case 'b':
        SelectOption(2);
        break;
    case 'C':
    case 'c':
        SelectOption(3);
        break;
    case 'D':
    case 'd':
        SelectOption(4);
        break;
    default:
        break;
    }
}

void Form1::Finish_Click()
{
    Trap("Finish_Click()", [&] {
        // The countdown stops first, so no tick runs while the score is saved and the window
        // changes.
        Timer1->stop();
        Save_Score_Click();
        hide();
        // The run keeps its state: the results window scores it.
        ShowResultsWindow();
    });
}

void Form1::EndExam_Click()
{
    Trap("EndExam_Click()", [&] {
        // The End Exam dialog is created once and reused: later clicks only show it again and
        // bring it to the front.
        if (!EndExamDialog) {
            auto* dialog = new Dialog(state_, *this);
            EndExamDialog = dialog;
        }
        EndExamDialog->show();
        EndExamDialog->raise();
        EndExamDialog->activateWindow();
    });
}

void Form1::ViewAnswer_Click()
{
    Trap("ViewAnswer_Click()", [&] {
        // Built anew at each click for the position on screen.
        auto* dialog = new Dialog3(state_, this);
        // ViewAnswerDialog names only the latest dialog, which is the one the delayed finish
        // closes.
        ViewAnswerDialog = dialog;
        dialog->show();
    });
}

// Callers pass 1 to 4: a stored answer's 0 from OptionOfAnswer is handled before calling, and the
// key handler passes only 1 to 4.
void Form1::SelectOption(int n)
{
    QRadioButton* const options[] = {Option1, Option2, Option3, Option4};
    options[n - 1]->setChecked(true);
    // Selecting from the program counts as a click: the letter is recorded again.
    switch (n) {
    case 1:
        Option1_Click();
        break;
    case 2:
        Option2_Click();
        break;
    case 3:
        Option3_Click();
        break;
    case 4:
        Option4_Click();
        break;
    default:
        break;
    }
}

// Two lookups by index: the position gives the question number, and the question number gives the
// record, so QuestionOrder[3] = 17 shows the page of QuestionTable[17].
void Form1::ShowPageOfPosition(int position)
{
    const int question = state_.Run.QuestionOrder.at(static_cast<size_t>(position));
    ShowPage(state_.Bank.QuestionTable.at(static_cast<size_t>(question)).Question);
}

// Uses the position on screen and the bank's count, giving for example "<title> | Question 3 of
// 10".
QString Form1::QuestionLine() const
{
    return qav::QuestionLine(state_.Run.ExamTitle, state_.Run.CurrentPosition, state_.Bank.QuestionCount);
}

}  // namespace qav
