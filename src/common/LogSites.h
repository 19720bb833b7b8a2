#pragma once
// Where a failure happened, as the error log's "Location:" line names it:
// the window or module and the procedure. Support reads the log against these
// names, so they stay as they always were whatever our classes are called.
// This is the one table of them.
#include <QString>

namespace qav {

struct LogSite {
    QString Window;
    QString Procedure;

    friend bool operator==(const LogSite&, const LogSite&) = default;
};

namespace logsite {

inline const QString kMainWindow = QStringLiteral("Form1");
inline const QString kSharedRoutines = QStringLiteral("Program_Data");

inline LogSite MainWindow(const char* procedure)
{
    return {kMainWindow, QString::fromLatin1(procedure)};
}

// The main window.
inline const LogSite FormLoad = MainWindow("Form_Load()");
inline const LogSite InitializeVariables = MainWindow("InitializeVariables()");
inline const LogSite AdjustMenu = MainWindow("Adjust_Menu()");
inline const LogSite GetFolderList = MainWindow("GetFolderList()");
inline const LogSite EnableMenuItems = MainWindow("Enable_Mnu_Items()");
inline const LogSite SelectExam = MainWindow("Chapter1_Click()");
inline const LogSite SelectQuiz = MainWindow("Review1_Click()");
inline const LogSite LoadExam = MainWindow("ch01_Click()");
inline const LogSite RestorePracticeExam = MainWindow("Restore_PracticeExam()");
inline const LogSite ReadOptions = MainWindow("ReadOptions()");
inline const LogSite OpenOptions = MainWindow("mnuOptions_Click()");
inline const LogSite About = MainWindow("AboutItem_Click()");
inline const LogSite ShowProgress = MainWindow("ShowProgress()");
inline const LogSite SaveProgress = MainWindow("Save_Progress_Click()");
inline const LogSite SaveScore = MainWindow("Save_Score_Click()");
inline const LogSite SavePractice = MainWindow("SavePractice()");
inline const LogSite CustomExam = MainWindow("CustomExam()");
// The bank's loader.
inline const LogSite DecryptString = MainWindow("DecryptString()");
inline const LogSite ReadFile = MainWindow("ReadFile()");
inline const LogSite GetTitle = MainWindow("GetTitle()");
// The run in the main window.
inline const LogSite Initialize = MainWindow("Initialize()");
inline const LogSite StartTest = MainWindow("Start_Test_Click()");
inline const LogSite NextQuestion = MainWindow("Command2_Click()");
inline const LogSite PreviousQuestion = MainWindow("Back_Command1_Click()");
inline const LogSite Finish = MainWindow("Finish_Click()");
inline const LogSite EndExam = MainWindow("EndExam_Click()");
inline const LogSite ViewAnswer = MainWindow("ViewAnswer_Click()");
inline const LogSite Overview = MainWindow("Overview_Click()");
inline const LogSite Countdown = MainWindow("Timer1_Timer()");
inline const LogSite DelayedFinish = MainWindow("Timer2_Timer()");

// The End Exam window, the View Answer window and the options window.
inline const LogSite EndExamLoad{QStringLiteral("Dialog"), QStringLiteral("Form_Load()")};
inline const LogSite EndExamYes{QStringLiteral("Dialog"), QStringLiteral("OKButton_Click()")};
inline const LogSite ViewAnswerLoad{QStringLiteral("Dialog3"), QStringLiteral("Form_Load()")};
inline const LogSite OptionsFinish{QStringLiteral("Config_Wizard_01"), QStringLiteral("Next_Click()")};

// The shared routines name themselves without "()".
inline const LogSite DeleteFile{kSharedRoutines, QStringLiteral("DeleteFile")};
inline const LogSite MoveFile{kSharedRoutines, QStringLiteral("Move_File")};
inline const LogSite FileExists{kSharedRoutines, QStringLiteral("File_Exists")};
inline const LogSite WriteHtml{kSharedRoutines, QStringLiteral("Write_HTML")};

}  // namespace logsite
}  // namespace qav
