// Start-up of the main window and its return to the idle state.
#include "app/Form1.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace qav {
namespace {

// The folder selector handed to GetSpecialFolderPath below; the data root and every folder tested
// are built from the path it returns.
constexpr qint32 kCommonAppDataFolder = 35;
// Fragment that InitializeVariables shows in the page pane whenever the window returns to the idle
// state.
const QString kWelcomePage = QStringLiteral("Select a new Domain Quiz or Exam from the file menu to begin");

}  // namespace

// Returns true only when the trapped body ran to its end; missing folders, or a failure the trap
// catches first, leave the result false.
bool Form1::Form_Load()
{
    bool loaded = false;
    Trap("Form_Load()", [&] {
        ProgramData& data = state_.Program_Data;
        const QString root = data.GetSpecialFolderPath(kCommonAppDataFolder, 0);
        DataPaths& paths = state_.Paths;
        // Plain concatenation: the returned root must end in a separator, or these paths land
        // beside it rather than under it.
        paths.DataRoot = root + QStringLiteral("QORVA/MERIX/All");
        paths.LogFolder = paths.DataRoot + QStringLiteral("/Log");
        paths.UserFolder = paths.DataRoot + QStringLiteral("/User");

        setWindowTitle(kApplicationTitle);
        quitMenuItem->setText(QStringLiteral("Exit ") + kApplicationTitle);
        AboutItem->setText(QStringLiteral("About ") + kApplicationTitle);

        // The installation creates these; the program never does. All five are
        // tested before anything touches them.
        const QString folders[] = {root + QStringLiteral("QORVA"), root + QStringLiteral("QORVA/MERIX"),
                                   paths.DataRoot, paths.LogFolder, paths.UserFolder};
        bool allPresent = true;
        // The test is written first so that && never skips it: every folder is checked even after
        // one is found missing.
        for (const QString& folder : folders)
            allPresent = data.Dir_Exists(folder) && allPresent;
        if (!allPresent) {
            state_.Platform.MessageBox(QStringLiteral("One or more required ") + kApplicationTitle
                                           + QStringLiteral(" data directories are missing. A re-installation of ")
                                           + kApplicationTitle + QStringLiteral(" is necessary."),
                                       kApplicationTitle);
            // The return keeps the rest of start-up from running should EndProgram come back.
            state_.Platform.EndProgram(1);
            return;
        }

        // Needs the paths set above: it builds the menus and marks saved progress from them.
        InitializeVariables();

        // Set after InitializeVariables, which hides the bar, so start-up ends with it shown at
        // zero.
        ProgressBar1->setValue(0);
        ProgressBar1->setVisible(true);
        loaded = true;
    });
    return loaded;
}

void Form1::InitializeVariables()
{
    Trap("InitializeVariables()", [&] {
        Save_Progress->setEnabled(false);
        state_.Run.ExamStarted = false;
        Create_Menu();
        // The catalogue scan can end the program; the menu adjustment and the reset below are then
        // skipped.
        if (state_.Program_Data.Ended)
            return;
        Adjust_Menu();

        std::fill(state_.RestoreBuffer.begin(), state_.RestoreBuffer.end(), QString());
        state_.Run.ClearAnswersAndOrder();
        state_.Bank.Clear();

        Finish->hide();
        SetKeyPreview(true);
        EndExam->hide();
        ViewAnswer->hide();
        UnselectOptions();

        // Question positions count from one, so a run starts at the first question.
        state_.Run.CurrentPosition = 1;
        state_.Bank.QuestionCount = 0;
        state_.Run.TimeLeftHours = 0;
        state_.Run.TimeLeftMinutes = 0;
        state_.Run.TimeLeftSeconds = 0;
        state_.Results.Clear();

        Back_Command1->hide();
        Command2->setText(QStringLiteral("Next Question"));
        Command2->hide();
        Num_Label1->hide();
        Start_Test->hide();
        // Both timers are stopped so that nothing ticks while no run is loaded.
        Timer1->stop();
        Timer2->stop();
        TimeLeft->hide();
        TimeLeft->setText(QString());
        Time_Left->hide();
        for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, Option3, Option4, Label3})
            w->hide();

        ShowPage(kWelcomePage);
        ProgressBar1->hide();
        SetStatusPanelText(2, QStringLiteral("Ready"));
    });
}

// Tabs become three spaces; the fragment is written to the page file before the browser is sent to
// that file, so the order matters.
void Form1::ShowPage(const QString& fragment)
{
    // A failed write is logged by the writer; the pane then shows whatever the
    // page file held before.
    state_.Program_Data.Write_HTML(QString(fragment).replace(QLatin1Char('\t'), QStringLiteral("   ")));
    WebBrowser1->Navigate(state_.Paths.QuestionPage());
}

}  // namespace qav
