#include "results/ui/ResultsWindow.h"

#include "common/ErrorLog.h"
#include "common/PageWriter.h"
#include "common/ui/BlockingCall.h"
#include "common/ui/BusyCursor.h"
#include "common/ui/HtmlPane.h"
#include "common/ui/NamedButton.h"
#include "common/ui/PanelArranger.h"
#include "results/RunReport.h"
#include "results/RunReview.h"
#include "results/ui/CloseExplanationDialog.h"
#include "results/ui/ReportPdf.h"
#include "results/ui/ReviewWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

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
    scoreFrame_ = new QFrame(this);
    scoreFrame_->setObjectName(QStringLiteral("Frame2"));
    // Two rows: the score with how many were correct and the time used, then
    // the line of the explanation page. Laid out, so every caption is whole.
    scoreFrame_->setFixedSize(kPanelWidth, kScoreFrameHeight);
    scoreFrame_->move(0, 8);
    auto* scoreRows = new QVBoxLayout(scoreFrame_);
    scoreRows->setContentsMargins(8, 4, 8, 4);
    scoreRows->setSpacing(4);
    auto* scoreRow = new QHBoxLayout;
    scoreCaption_ = new QLabel(QStringLiteral("Score:"), scoreFrame_);
    scoreCaption_->setObjectName(QStringLiteral("Label1"));
    scoreValue_ = new QLabel(scoreFrame_);
    scoreValue_->setObjectName(QStringLiteral("Label2"));
    scoreValue_->setMinimumWidth(48);
    correctLabel_ = new QLabel(scoreFrame_);
    correctLabel_->setObjectName(QStringLiteral("correctLabel"));
    timeUsedLabel_ = new QLabel(scoreFrame_);
    timeUsedLabel_->setObjectName(QStringLiteral("timeUsedLabel"));
    scoreRow->addWidget(scoreCaption_);
    scoreRow->addWidget(scoreValue_);
    scoreRow->addSpacing(16);
    scoreRow->addWidget(correctLabel_);
    scoreRow->addSpacing(16);
    scoreRow->addWidget(timeUsedLabel_);
    scoreRow->addStretch(1);
    scoreRows->addLayout(scoreRow);
    questionNumber_ = new QLabel(scoreFrame_);
    questionNumber_->setObjectName(QStringLiteral("QuestionNumber"));
    scoreRows->addWidget(questionNumber_);

    pane_ = new HtmlPane(this);
    pane_->setObjectName(QStringLiteral("WebBrowser1"));

    buttonFrame_ = new QFrame(this);
    buttonFrame_->setObjectName(QStringLiteral("Frame1"));
    // Two rows: the explanation buttons, then the review and the export.
    buttonFrame_->setFixedSize(kPanelWidth, 80);
    previousButton_ = NamedButton("Expl_Back", QStringLiteral("Previous Explanation"),
                                  QStringLiteral("Click here to see the explaination for the previous question"),
                                  buttonFrame_);
    nextButton_ = NamedButton("Expl_Next", QStringLiteral("Next Explanation"),
                              QStringLiteral("Click here to see the explaination for the next question you answered "
                                             "incorrectly"),
                              buttonFrame_);
    closeButton_ = NamedButton(
        "Command3", QStringLiteral("Close Explanation"),
        QStringLiteral("Click here to close the Explanation window and return to the main screen"), buttonFrame_);
    exitButton_ = NamedButton("Expl_Exit", QStringLiteral("Exit Examinarium"),
                              QStringLiteral("Click here to exit MERIX Examinarium"), buttonFrame_);
    printButton_ = NamedButton("cmdPrintQuestions", QStringLiteral("Print Questions"), QString(), buttonFrame_);
    printButton_->hide();
    printButton_->setEnabled(false);
    int slot = 0;
    for (QPushButton* b : {previousButton_, nextButton_, closeButton_, exitButton_, printButton_})
        b->setGeometry(8 + slot++ * 150, 7, 144, 30);
    // Made after the first row, so Tab reaches them after it.
    reviewButton_ = NamedButton("reviewButton", QStringLiteral("Review All Questions"),
                                QStringLiteral("Click here to go through every question of the run, the right answers "
                                               "too"),
                                buttonFrame_);
    exportButton_ = NamedButton("exportButton", QStringLiteral("Export PDF..."),
                                QStringLiteral("Click here to save the results and every question with its "
                                               "explanation as a PDF file"),
                                buttonFrame_);
    slot = 0;
    for (QPushButton* b : {reviewButton_, exportButton_})
        b->setGeometry(8 + slot++ * 150, 43, 144, 30);
    connect(nextButton_, &QPushButton::clicked, this, [this] { ShowNextExplanation(); });
    connect(previousButton_, &QPushButton::clicked, this, [this] { ShowPreviousExplanation(); });
    connect(closeButton_, &QPushButton::clicked, this, [this] { AskToClose(); });
    connect(exitButton_, &QPushButton::clicked, this, [this] { emit exitAsked(); });
    connect(reviewButton_, &QPushButton::clicked, this, [this] { OpenReview(); });
    connect(exportButton_, &QPushButton::clicked, this, [this] { ExportPdf(); });
    setMinimumSize(800, 480);
    resize(960, 720);

    // Scoring, as the window loads.
    exitButton_->setText(QStringLiteral("Exit ") + kApplicationTitle);
    const Score score = ScoreRun(run_, bank_);
    fields_ = score.Fields;
    scoreValue_->setText(QString::number(score.Fields.TestScore) + QLatin1Char('%'));
    correctLabel_->setText(CorrectCountText(score.Fields.TotalCorrect, bank_.Count()));
    timeUsedLabel_->setText(TimeUsedText(run_));
    cursor_ = FirstExplanation(score);
    if (score.Fields.TestScore == 100) {
        // On the rounded score: with more than 200 questions one wrong answer
        // still rounds to 100, and then no explanation is offered.
        pane_->Navigate(QStringLiteral("about:CONGRATULATIONS! You've got a Perfect Score!"));
    } else {
        ShowPageOnScreen();
    }
    ShowButtons();
}

ResultsWindow::~ResultsWindow()
{
    // The closing question and the review have no owner window; they go with
    // the results.
    delete closeDialog_.data();
    delete reviewWindow_.data();
}

void ResultsWindow::ShowPageOnScreen()
{
    questionNumber_->setText(ExplanationLine(run_.Title(), cursor_.Page, cursor_.WrongCount));
    ShowPage(*pane_, pages_, cursor_.NoQuestion ? NoQuestionPage() : ExplanationPage(run_, bank_, cursor_.Position),
             options_.QuestionFontSize);
}

void ResultsWindow::ShowButtons()
{
    nextButton_->setVisible(cursor_.NextVisible);
    previousButton_->setVisible(cursor_.BackVisible);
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
    if (!closeDialog_) {
        closeDialog_ = new CloseExplanationDialog(run_.Title());
        connect(closeDialog_, &CloseExplanationDialog::confirmed, this, [this] {
            closing_ = true;
            close();
            emit closedToIdle();
        });
    }
    closeDialog_->show();
    closeDialog_->raise();
    closeDialog_->activateWindow();
}

void ResultsWindow::CloseQuestion()
{
    if (closeDialog_)
        closeDialog_->close();
    if (reviewWindow_)
        reviewWindow_->close();
}

void ResultsWindow::OpenReview()
{
    if (!reviewWindow_)
        reviewWindow_ = new ReviewWindow(run_, bank_, pages_, options_);
    reviewWindow_->show();
    reviewWindow_->raise();
    reviewWindow_->activateWindow();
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
    ArrangeClientPanels(*this, *this, *scoreFrame_, *pane_, *buttonFrame_, 0, kBrowserTop);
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

CloseExplanationDialog* ResultsWindow::ClosingQuestion() const
{
    return closeDialog_;
}

ReviewWindow* ResultsWindow::Review() const
{
    return reviewWindow_;
}

}  // namespace qav
