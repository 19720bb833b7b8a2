/*
 * Builds the main window's menus, answer buttons, command buttons, status bar and timers, and
 * wires each control to its handler, passing each menu entry its 0-based index. The four answer
 * buttons share an exclusive group whose ids 1 to 4 let SelectedOption and UnselectOptions work
 * with option numbers. Key preview installs the window as an application-wide event filter, so a
 * key press aimed at any of its widgets reaches Form_KeyPress once; the destructor removes that
 * filter.
 */
#include "app/Form1.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace qav {

// state_ is held by reference, so the AppState must outlive the window.
Form1::Form1(AppState& state, QWidget* parent) : QMainWindow(parent), state_(state)
{
    setObjectName(QStringLiteral("Form1"));
    BuildMenus();
    BuildControls();
    resize(900, 680);
}

// Removes the application event filter if key preview is on, so the application stops calling
// eventFilter on a destroyed window; when preview was never on this does nothing.
Form1::~Form1()
{
    SetKeyPreview(false);
}

void Form1::BuildMenus()
{
    // Fills every slot of the array with an action in menu: only slot 0 is visible, captioned
    // firstCaption, and the rest start hidden with empty text, so the array size fixes how many
    // entries the menu can show.
    auto entryArray = [](QMenu* menu, auto& entries, const QString& firstCaption) {
        for (size_t i = 0; i < entries.size(); ++i) {
            entries[i] = menu->addAction(i == 0 ? firstCaption : QString());
            entries[i]->setVisible(i == 0);
        }
    };

    fileMenu = menuBar()->addMenu(QStringLiteral("File"));
    newMenuItem = fileMenu->addMenu(QStringLiteral("New Domain Quiz or Exam"));
    mnuReviewExams = newMenuItem->addMenu(QStringLiteral("Select Domain Quiz"));
    entryArray(mnuReviewExams, Review1, QStringLiteral("Domain Quiz 1"));
    mnuPracticeExams = newMenuItem->addMenu(QStringLiteral("Select Exam"));
    entryArray(mnuPracticeExams, Chapter1, QStringLiteral("Exam 1"));
    sep1 = fileMenu->addSeparator();
    Restore = fileMenu->addMenu(QStringLiteral("Load Previous Domain Quiz or Exam"));
    mnuLoadReview = Restore->addMenu(QStringLiteral("Load Domain Quiz"));
    entryArray(mnuLoadReview, r01, QStringLiteral("Domain Quiz 1"));
    mnuLoadP = Restore->addMenu(QStringLiteral("Load Exam"));
    entryArray(mnuLoadP, ch01, QStringLiteral("Exam 1"));
    mnuViewScore = fileMenu->addMenu(QStringLiteral("View Previous Scores"));
    // Unlike the fixed arrays, the score list is a vector, starting with one placeholder entry.
    mnuScore01.push_back(mnuViewScore->addAction(QStringLiteral("No scores available")));
    Save_Progress = fileMenu->addAction(QStringLiteral("Save Domain Quiz or Exam"));
    sep2 = fileMenu->addSeparator();
    mnuOptions = fileMenu->addAction(QStringLiteral("Options"));
    mnuLine = fileMenu->addSeparator();
    quitMenuItem = fileMenu->addAction(QStringLiteral("Exit"));
    HelpMenu = menuBar()->addMenu(QStringLiteral("Help"));
    AboutItem = HelpMenu->addAction(QStringLiteral("About"));

    // The loops run to the menu entry counts, which are also the array sizes; each lambda captures
    // its own i, so Exam 1 calls Chapter1_Click(0).
    for (int i = 0; i < kExamMenuEntries; ++i) {
        connect(Chapter1[i], &QAction::triggered, this, [this, i] { Chapter1_Click(i); });
        connect(ch01[i], &QAction::triggered, this, [this, i] { ch01_Click(i); });
    }
    for (int i = 0; i < kQuizMenuEntries; ++i) {
        connect(Review1[i], &QAction::triggered, this, [this, i] { Review1_Click(i); });
        connect(r01[i], &QAction::triggered, this, [this, i] { r01_Click(i); });
    }
    connect(mnuOptions, &QAction::triggered, this, [this] { mnuOptions_Click(); });
}

void Form1::BuildControls()
{
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);

    Frame2 = new QFrame(central);
    auto* top = new QHBoxLayout(Frame2);
    Num_Label1 = new QLabel(Frame2);
    Time_Left = new QLabel(QStringLiteral("Time Left:"), Frame2);
    Time_Left->setToolTip(QStringLiteral("Time Left"));
    TimeLeft = new QLabel(Frame2);
    TimeLeft->setToolTip(QStringLiteral("Time Left"));
    top->addWidget(Num_Label1, 1);
    top->addWidget(Time_Left);
    top->addWidget(TimeLeft);
    column->addWidget(Frame2);

    WebBrowser1 = new HtmlPane(central);
    column->addWidget(WebBrowser1, 1);

    Frame1 = new QFrame(central);
    auto* bottom = new QVBoxLayout(Frame1);
    Label3 = new QLabel(QStringLiteral("Choose the best answer and select the corresponding letter below."), Frame1);
    Label3->setToolTip(QStringLiteral("Choose an answer from the letters below:"));
    bottom->addWidget(Label3);
    auto* choices = new QHBoxLayout;
    optionGroup_ = new QButtonGroup(this);
    // Pointers to the member pointers let one loop create and store all four buttons; group ids 1
    // to 4 follow the letters A to D.
    QRadioButton** options[] = {&Option1, &Option2, &Option3, &Option4};
    const char* letters[] = {"A", "B", "C", "D"};
    for (int n = 0; n < 4; ++n) {
        *options[n] = new QRadioButton(QString::fromLatin1(letters[n]), Frame1);
        optionGroup_->addButton(*options[n], n + 1);
        choices->addWidget(*options[n]);
    }
    choices->addStretch(1);
    bottom->addLayout(choices);
    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(Option3, &QRadioButton::clicked, this, [this] { Option3_Click(); });
    connect(Option4, &QRadioButton::clicked, this, [this] { Option4_Click(); });

    auto button = [this](const QString& caption, const QString& tip) {
        auto* b = new QPushButton(caption, Frame1);
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::NoFocus);  // the letter keys belong to the answers
        return b;
    };
    Start_Test = button(QStringLiteral("Start Test"), QStringLiteral("Click here to begin the test"));
    Back_Command1 = button(QStringLiteral("Previous Question"), QStringLiteral("Click here to go to the previous question"));
    Command2 = button(QStringLiteral("Next Question"), QStringLiteral("Click here to go to the next question"));
    Finish = button(QStringLiteral("Finish"),
                    QStringLiteral("Press this button to score your exam and display explainations for incorrectly "
                                   "answered questions"));
    EndExam = button(QStringLiteral("End Exam"), QStringLiteral("Click here to end the current exam"));
    ViewAnswer = button(QStringLiteral("View Answer"),
                        QStringLiteral("Click here to see the answer and explanation of this question"));
    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {Start_Test, Back_Command1, Command2, Finish, ViewAnswer, EndExam})
        commands->addWidget(b);
    bottom->addLayout(commands);
    column->addWidget(Frame1);
    connect(Start_Test, &QPushButton::clicked, this, [this] { Start_Test_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Back_Command1, &QPushButton::clicked, this, [this] { Back_Command1_Click(); });
    connect(Finish, &QPushButton::clicked, this, [this] { Finish_Click(); });
    connect(EndExam, &QPushButton::clicked, this, [this] { EndExam_Click(); });
    connect(ViewAnswer, &QPushButton::clicked, this, [this] { ViewAnswer_Click(); });
    setCentralWidget(central);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    // Panel 2, the status text panel, gets stretch 2 and the others 1, so it takes half of the
    // bar's spare width.
    for (size_t i = 0; i < statusPanels_.size(); ++i) {
        statusPanels_[i] = new QLabel(StatusBar1);
        statusPanels_[i]->setFrameShape(QFrame::StyledPanel);
        StatusBar1->addPermanentWidget(statusPanels_[i], i == 2 ? 2 : 1);
    }
    // The loader's progress bar lives in the second panel.
    auto* host = new QHBoxLayout(statusPanels_[1]);
    // Zero margins let the bar fill panel 1 edge to edge; it starts hidden.
    host->setContentsMargins(0, 0, 0, 0);
    ProgressBar1 = new QProgressBar(statusPanels_[1]);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    host->addWidget(ProgressBar1);
    ProgressBar1->hide();
    setStatusBar(StatusBar1);

    // Neither timer is started here: Timer1 would fire each second and Timer2 every three seconds.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer2 = new QTimer(this);
    Timer2->setInterval(3000);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
}

QString Form1::StatusPanelText(int panel) const
{
    // at() throws std::out_of_range for a panel outside 0 to 2 instead of reading past the array.
    return statusPanels_.at(static_cast<size_t>(panel))->text();
}

void Form1::SetStatusPanelText(int panel, const QString& text)
{
    statusPanels_.at(static_cast<size_t>(panel))->setText(text);
}

void Form1::SetKeyPreview(bool on)
{
    // Returning on an unchanged state means the filter is never installed twice and only removed
    // when installed; removal is also skipped once qApp is null.
    if (on == keyPreview_)
        return;
    keyPreview_ = on;
    if (on)
        qApp->installEventFilter(this);
    else if (qApp)
        qApp->removeEventFilter(this);
}

// Called for every event of the application while key preview is on; it always returns the base
// result, so it never consumes an event.
bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    // Key preview: the window sees every key press meant for it or its controls
    // first, and passes it on unchanged.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QMainWindow::eventFilter(watched, event);
    // The cast relies on the isWidgetType check above; key presses aimed at other top-level
    // windows are passed on untouched.
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != this)
        return QMainWindow::eventFilter(watched, event);
    // A key a control leaves unused travels up to its parents as the same
    // event; the window acts on it once, at its first receiver.
    const bool travellingUp =
        event == lastKeyEvent_ && lastKeyReceiver_ && widget == lastKeyReceiver_->parentWidget();
    // Example: a key Option1 leaves unused is passed to Frame1 as the same QEvent object; Frame1
    // is Option1's parent, so that second visit is skipped. Storing the event and receiver after
    // the test lets each hop compare with the one before it.
    lastKeyEvent_ = event;
    lastKeyReceiver_ = widget;
    if (!travellingUp) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Only keys that produce exactly one character reach Form_KeyPress, with its UTF-16 code;
        // keys with no text, such as arrows, are ignored.
        if (text.size() == 1)
            Form_KeyPress(text.at(0).unicode());
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form1::UnselectOptions()
{
    // An exclusive group keeps one button checked, so exclusivity is lifted while all four are
    // cleared, then restored.
    optionGroup_->setExclusive(false);
    for (QRadioButton* b : {Option1, Option2, Option3, Option4})
        b->setChecked(false);
    optionGroup_->setExclusive(true);
}

int Form1::SelectedOption() const
{
    const int id = optionGroup_->checkedId();
    // checkedId is -1 when no button is checked, which becomes 0; otherwise the result is the
    // option number 1 to 4.
    return id < 0 ? 0 : id;
}

}  // namespace qav
