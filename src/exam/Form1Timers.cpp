// The countdown of the exam run and the delayed finish after the time is up.
#include "app/Form1.h"

#include "exam/Countdown.h"
#include "exam/Dialog.h"
#include "exam/Dialog3.h"
#include "settings/Config_Wizard_01.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace qav {
namespace {

// A window that is not open is left alone.
template <class Window>
void CloseIfOpen(const QPointer<Window>& window)
{
    if (window)
        window->close();
}

}  // namespace

void Form1::Timer1_Timer()
{
    Trap("Timer1_Timer()", [&] {
        if (CountdownStep(state_.Run)) {
            // Time up: the run stops here and is handed over three seconds later.
            state_.Platform.Beep();
            for (QWidget* w : std::initializer_list<QWidget*>{Back_Command1, Command2, Num_Label1, Option1, Option2,
                                                              Option3, Option4, Label3})
                w->hide();
            WebBrowser1->Navigate(QStringLiteral("about:<b>Time Up.</b>"));
            Timer2->start();
            Timer1->stop();
            EndExam->hide();
        }
        TimeLeft->setText(TimeLeftCaption(state_.Run));
    });
}

void Form1::Timer2_Timer()
{
    Trap("Timer2_Timer()", [&] {
        // Every other open window goes first, in this order.
        CloseIfOpen(OptionsWizard);
        CloseIfOpen(EndExamDialog);
        // Dialog1 (exit confirmation): closed here once the shell's exit window exists.
        // Dialog2 (closing the explanations): closed here once the results windows exist.
        CloseIfOpen(ViewAnswerDialog);
        // Form3 (save prompt): closed here once the saved-work windows exist.
        // frmAbout: closed here once the shell's About window exists.

        Save_Score_Click();
        hide();
        ShowResultsWindow();
        Timer2->stop();
    });
}

}  // namespace qav
