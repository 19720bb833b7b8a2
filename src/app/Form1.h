#pragma once
// The main window: the catalogue menus, the exam controls, the countdown and
// the status bar. Its handlers are grouped by subsystem into several source
// files (Form1*.cpp in app/, questionbank/, exam/, settings/).
#include "app/AppState.h"
#include "common/HtmlPane.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <utility>
#include <vector>

class QAction;
class QButtonGroup;
class QFrame;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTimer;

namespace qav {

class Dialog;
class Dialog3;
class Config_Wizard_01;

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(AppState& state, QWidget* parent = nullptr);
    ~Form1() override;

    // Start-up: fixes the data paths, checks the data folders and brings the
    // window to its idle state. False when the program was ended.
    bool Form_Load();
    void InitializeVariables();

    // Catalogue and menus.
    void Create_Menu();
    void GetFolderList(const QString& folderspec);
    void Adjust_Menu();
    void Enable_Mnu_Items();
    void Check_File(const QString& file_to_check);
    void Chapter1_Click(int Index);
    void Review1_Click(int Index);
    void ch01_Click(int Index);
    void r01_Click(int Index);

    // Question bank loading.
    void ReadFile(const QString& path);
    QString GetTitle(const QString& filename);
    QString DecryptString(const QString& sEncryptedText, const QString& sEncryptionKey);

    // Options.
    void ReadOptions();
    void mnuOptions_Click();

    // The exam run.
    void Initialize();
    void Start_Test_Click();
    void Command2_Click();
    void Back_Command1_Click();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void Form_KeyPress(int KeyAscii);
    void Finish_Click();
    void EndExam_Click();
    void ViewAnswer_Click();

    // The countdown.
    void Timer1_Timer();
    void Timer2_Timer();

    // Hand-over of a finished run: stores it as the newest score file and opens
    // the results window. Filled by the saved-work and results subsystems.
    void Save_Score_Click();
    void ShowResultsWindow();

    // Controls, named as the window defines them.
    QMenu* fileMenu = nullptr;
    QMenu* newMenuItem = nullptr;
    QMenu* mnuReviewExams = nullptr;
    std::array<QAction*, kQuizMenuEntries> Review1{};
    QMenu* mnuPracticeExams = nullptr;
    std::array<QAction*, kExamMenuEntries> Chapter1{};
    QAction* sep1 = nullptr;
    QMenu* Restore = nullptr;
    QMenu* mnuLoadReview = nullptr;
    std::array<QAction*, kQuizMenuEntries> r01{};
    QMenu* mnuLoadP = nullptr;
    std::array<QAction*, kExamMenuEntries> ch01{};
    QMenu* mnuViewScore = nullptr;
    std::vector<QAction*> mnuScore01;
    QAction* Save_Progress = nullptr;
    QAction* sep2 = nullptr;
    QAction* mnuOptions = nullptr;
    QAction* mnuLine = nullptr;
    QAction* quitMenuItem = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* AboutItem = nullptr;

    QFrame* Frame2 = nullptr;  // top panel: question line and time left
    QLabel* Num_Label1 = nullptr;
    QLabel* Time_Left = nullptr;
    QLabel* TimeLeft = nullptr;
    HtmlPane* WebBrowser1 = nullptr;
    QFrame* Frame1 = nullptr;  // button panel: choices and commands
    QLabel* Label3 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QPushButton* Start_Test = nullptr;
    QPushButton* Back_Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Finish = nullptr;
    QPushButton* EndExam = nullptr;
    QPushButton* ViewAnswer = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

    // The status bar's three panels (0-based); panel 1 hosts the progress bar,
    // panel 2 carries the status texts.
    QString StatusPanelText(int panel) const;
    void SetStatusPanelText(int panel, const QString& text);

    // Windows this window opens; null while closed.
    QPointer<Dialog> EndExamDialog;
    QPointer<Dialog3> ViewAnswerDialog;
    QPointer<Config_Wizard_01> OptionsWizard;

    AppState& State() { return state_; }

    enum class BankKind { Exam, Quiz };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildControls();
    void SetKeyPreview(bool on);
    // Walks the bank files of folderspec in listing order, visiting each exam
    // and each quiz with its index in its own list; returns the two counts.
    std::pair<int, int> WalkQuestionFiles(
        const QString& folderspec, const std::function<void(BankKind, int, const QString&, const QString&)>& visit);
    void LoadChosenBank(const std::array<CatalogueEntry, kCatalogueSlots>& list, int listed, int Index,
                        const char* procedureName, const QString& endCaption, const QString& startCaption);
    // Runs a handler body under the window's error trap (fatal).
    template <class Body>
    bool Trap(const char* procedureName, Body&& body, const QString& details = QString())
    {
        return state_.Program_Data.Trap(QStringLiteral("Form1"), QString::fromLatin1(procedureName), true, details,
                                        std::forward<Body>(body));
    }

    // Selects option button n (1..4) and records its letter, as a click does.
    void SelectOption(int n);
    void UnselectOptions();
    int SelectedOption() const;
    void ShowPageOfPosition(int position);
    void ShowPage(const QString& fragment);
    QString QuestionLine() const;

    AppState& state_;
    QButtonGroup* optionGroup_ = nullptr;
    std::array<QLabel*, 3> statusPanels_{};
    bool keyPreview_ = false;
    const QEvent* lastKeyEvent_ = nullptr;
    QPointer<QWidget> lastKeyReceiver_;
};

}  // namespace qav
