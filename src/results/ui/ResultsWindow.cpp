#include "results/ui/ResultsWindow.h"

#include "common/ErrorLog.h"
#include "common/PageWriter.h"
#include "common/ui/BlockingCall.h"
#include "common/ui/BusyCursor.h"
#include "common/ui/HtmlPane.h"
#include "common/ui/NamedButton.h"
#include "common/ui/PanelArranger.h"
#include "results/RunReport.h"
#include "results/ui/CloseExplanationDialog.h"
#include "results/ui/ReportPdf.h"
#include "results/ui/ReviewWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>

namespace qav {

ResultsWindow::ResultsWindow(const ExamRun& run, const QuestionBank& bank, PlatformServices& platform,
                             PageWriter& pages, const OptionValues& options, const QDateTime& runDate,
                             QString settingsFile)
    : QWidget(nullptr), run_(run), bank_(bank), platform_(platform), pages_(pages), options_(options),
      runDate_(runDate.isValid() ? runDate : platform.Now()),
      settingsFile_(std::move(settingsFile))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Results"));
    setAttribute(Qt::WA_DeleteOnClose);

    // Fixed panels and fixed places, as in the main window: the pane stretches
    // between the score and the buttons, and nothing moves under the pointer.
    scoreFrame = new QFrame(this);
    scoreFrame->setObjectName(QStringLiteral("Frame2"));
    scoreFrame->setFixedSize(kPanelWidth, 32);
    scoreFrame->move(0, 8);
    scoreCaption = new QLabel(QStringLiteral("Score:"), scoreFrame);
    scoreCaption->setObjectName(QStringLiteral("Label1"));
    scoreCaption->setGeometry(8, 6, 50, 20);
    scoreValue = new QLabel(scoreFrame);
    scoreValue->setObjectName(QStringLiteral("Label2"));
    scoreValue->setGeometry(60, 6, 60, 20);
    questionNumber = new QLabel(scoreFrame);
    questionNumber->setObjectName(QStringLiteral("QuestionNumber"));
    questionNumber->setGeometry(140, 6, 612, 20);

    pane = new HtmlPane(this);
    pane->setObjectName(QStringLiteral("WebBrowser1"));

    buttonFrame = new QFrame(this);
    buttonFrame->setObjectName(QStringLiteral("Frame1"));
    // Two rows: the explanation buttons, then the review and the export.
    buttonFrame->setFixedSize(kPanelWidth, 80);
    previousButton = NamedButton("Expl_Back", QStringLiteral("Previous Explanation"),
                                 QStringLiteral("Click here to see the explaination for the previous question"),
                                 buttonFrame);
    nextButton = NamedButton("Expl_Next", QStringLiteral("Next Explanation"),
                             QStringLiteral("Click here to see the explaination for the next question you answered "
                                            "incorrectly"),
                             buttonFrame);
    closeButton = NamedButton("Command3", QStringLiteral("Close Explanation"),
                              QStringLiteral("Click here to close the Explanation window and return to the main screen"),
                              buttonFrame);
    exitButton = NamedButton("Expl_Exit", QStringLiteral("Exit Examinarium"),
                             QStringLiteral("Click here to exit MERIX Examinarium"), buttonFrame);
    printButton = NamedButton("cmdPrintQuestions", QStringLiteral("Print Questions"), QString(), buttonFrame);
    printButton->hide();
    printButton->setEnabled(false);
    int slot = 0;
    for (QPushButton* b : {previousButton, nextButton, closeButton, exitButton, printButton})
        b->setGeometry(8 + slot++ * 150, 7, 144, 30);
    // Made after the first row, so Tab reaches them after it.
    reviewButton = NamedButton("reviewButton", QStringLiteral("Review All Questions"),
                               QStringLiteral("Click here to go through every question of the run, the right answers "
                                              "too"),
                               buttonFrame);
    exportButton = NamedButton("exportButton", QStringLiteral("Export PDF..."),
                               QStringLiteral("Click here to save the results and every question with its "
                                              "explanation as a PDF file"),
                               buttonFrame);
    slot = 0;
    for (QPushButton* b : {reviewButton, exportButton})
        b->setGeometry(8 + slot++ * 150, 43, 144, 30);
    connect(nextButton, &QPushButton::clicked, this, [this] { ShowNextExplanation(); });
    connect(previousButton, &QPushButton::clicked, this, [this] { ShowPreviousExplanation(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { AskToClose(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { emit exitAsked(); });
    connect(reviewButton, &QPushButton::clicked, this, [this] { OpenReview(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { ExportPdf(); });
    setMinimumSize(800, 480);
    resize(960, 720);

    // Scoring, as the window loads.
    exitButton->setText(QStringLiteral("Exit ") + kApplicationTitle);
    const Score score = ScoreRun(run_, bank_);
    fields_ = score.Fields;
    scoreValue->setText(QString::number(score.Fields.TestScore) + QLatin1Char('%'));
    cursor_ = FirstExplanation(score);
    if (score.Fields.TestScore == 100) {
        // On the rounded score: with more than 200 questions one wrong answer
        // still rounds to 100, and then no explanation is offered.
        pane->Navigate(QStringLiteral("about:CONGRATULATIONS! You've got a Perfect Score!"));
    } else {
        ShowPageOnScreen();
    }
    ShowButtons();
}

ResultsWindow::~ResultsWindow()
{
    // The closing question and the review have no owner window; they go with
    // the results.
    delete closeDialog.data();
    delete reviewWindow.data();
}

void ResultsWindow::ShowPageOnScreen()
{
    questionNumber->setText(ExplanationLine(run_.Title(), cursor_.Page, cursor_.WrongCount));
    ShowPage(*pane, pages_,
             cursor_.NoQuestion ? NoQuestionPage() : ExplanationPage(run_, bank_, cursor_.Position),
             options_.QuestionFontSize);
}

void ResultsWindow::ShowButtons()
{
    nextButton->setVisible(cursor_.NextVisible);
    previousButton->setVisible(cursor_.BackVisible);
}

void ResultsWindow::Step(void (*move)(ExplanationCursor&, const ExamRun&, const QuestionBank&))
{
    // The page changes only when a wrong position lay in that direction.
    const int before = cursor_.Position;
    move(cursor_, run_, bank_);
    if (cursor_.Position != before)
        ShowPageOnScreen();
    ShowButtons();
}

void ResultsWindow::ShowNextExplanation()
{
    Step(NextExplanation);
}

void ResultsWindow::ShowPreviousExplanation()
{
    Step(PreviousExplanation);
}

void ResultsWindow::AskToClose()
{
    if (!closeDialog) {
        closeDialog = new CloseExplanationDialog(run_.Title());
        connect(closeDialog, &CloseExplanationDialog::confirmed, this, [this] {
            closing_ = true;
            close();
            emit closedToIdle();
        });
    }
    closeDialog->show();
    closeDialog->raise();
    closeDialog->activateWindow();
}

void ResultsWindow::CloseQuestion()
{
    if (closeDialog)
        closeDialog->close();
    if (reviewWindow)
        reviewWindow->close();
}

void ResultsWindow::OpenReview()
{
    if (!reviewWindow)
        reviewWindow = new ReviewWindow(run_, bank_, pages_, options_);
    reviewWindow->show();
    reviewWindow->raise();
    reviewWindow->activateWindow();
}

void ResultsWindow::ExportPdf()
{
    // Everything the export needs is taken before the file question: its
    // event loop may see this window closed and the run put back to idle.
    PlatformServices& platform = platform_;
    const QString settingsFile = settingsFile_;
    const QString title = run_.Title();
    const QString html = RunReportHtml(run_, bank_, runDate_);
    const QString folder = ReportFolder(RememberedReportFolder(settingsFile),
                                        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                        QDir::homePath());
    const QString suggested = QDir(folder).filePath(SuggestedReportName(title, runDate_.date()));
    static const QString kCaption = QStringLiteral("Export PDF");

    QString chosen;
    if (!WindowSurvives(this, [&] {
            chosen = platform.ChooseSaveFile(kCaption, suggested, QStringLiteral("PDF files (*.pdf)"));
        }))
        return;
    if (chosen.isEmpty())
        return;
    // From here on nothing touches this window: the box below runs the event
    // loop too.
    QString failure;
    {
        const BusyCursor busy;
        failure = WriteReportPdf(chosen, html, title);
    }
    if (failure.isEmpty()) {
        RememberReportFolder(settingsFile, QFileInfo(chosen).absolutePath());
        platform.MessageBox(QStringLiteral("The results were saved to:\r\n") + chosen, kCaption,
                            PlatformServices::Icon::Information);
    } else {
        platform.MessageBox(QStringLiteral("The results could not be saved to:\r\n") + chosen
                                + QStringLiteral("\r\n\r\n") + failure,
                            kCaption, PlatformServices::Icon::Warning);
    }
}

void ResultsWindow::ArrangeResultsWindow()
{
    ArrangeClientPanels(*this, *this, *scoreFrame, *pane, *buttonFrame, 0, kBrowserTop);
}

void ResultsWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ArrangeResultsWindow();
}

void ResultsWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        ArrangeResultsWindow();
}

void ResultsWindow::closeEvent(QCloseEvent* event)
{
    if (closing_) {
        CloseQuestion();
        event->accept();
        return;
    }
    // The frame's close button takes the "Close Explanation" path.
    event->ignore();
    AskToClose();
}

}  // namespace qav
