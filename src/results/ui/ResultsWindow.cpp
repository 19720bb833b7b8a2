#include "results/ui/ResultsWindow.h"

#include "common/ErrorLog.h"
#include "common/PageWriter.h"
#include "common/ui/BlockingCall.h"
#include "common/PanelLayout.h"
#include "common/ui/BusyCursor.h"
#include "common/ui/CaptionFit.h"
#include "common/ui/HtmlPane.h"
#include "common/ui/NamedButton.h"
#include "common/ui/PanelArranger.h"
#include "common/ui/ScreenFit.h"
#include "results/RunReport.h"
#include "results/RunReview.h"
#include "results/ui/CloseExplanationDialog.h"
#include "results/ui/DomainTable.h"
#include "results/ui/ReportPdf.h"
#include "results/ui/ReviewWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace qav {

ResultsWindow::ResultsWindow(const ExamRun& run, const QuestionBank& bank, PlatformServices& platform,
                             PageWriter& pages, const OptionValues& options, const QDateTime& runDate,
                             QString settingsFile, PositionDomains domains)
    : QWidget(nullptr), run_(run), bank_(bank), platform_(platform), pages_(pages), options_(options),
      runDate_(runDate.isValid() ? runDate : platform.Now()),
      settingsFile_(std::move(settingsFile)), context_{options.PassMarkPercent, std::move(domains)}
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(tr("Results"));
    setAttribute(Qt::WA_DeleteOnClose);

    // Fixed panels and fixed places, as in the main window: the pane stretches
    // between the score and the buttons, and nothing moves under the pointer.
    // The places come from layouts, so each caption shows whole at any scale
    // and system font.
    scoreFrame_ = new QFrame(this);
    scoreFrame_->setObjectName(QStringLiteral("Frame2"));
    // Two rows: the score with how many were correct and the time used, then
    // the line of the explanation page.
    auto* scoreRows = new QVBoxLayout(scoreFrame_);
    scoreRows->setContentsMargins(8, 4, 8, 4);
    scoreRows->setSpacing(4);
    auto* scoreRow = new QHBoxLayout;
    scoreCaption_ = new QLabel(tr("Score:"), scoreFrame_);
    scoreCaption_->setObjectName(QStringLiteral("Label1"));
    scoreValue_ = new QLabel(scoreFrame_);
    scoreValue_->setObjectName(QStringLiteral("Label2"));
    scoreValue_->setMinimumWidth(
        std::max(60, scoreValue_->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 8));
    correctLabel_ = new QLabel(scoreFrame_);
    correctLabel_->setObjectName(QStringLiteral("correctLabel"));
    timeUsedLabel_ = new QLabel(scoreFrame_);
    timeUsedLabel_->setObjectName(QStringLiteral("timeUsedLabel"));
    passLabel_ = new QLabel(scoreFrame_);
    passLabel_->setObjectName(QStringLiteral("passLabel"));
    passMarkLabel_ = new QLabel(scoreFrame_);
    passMarkLabel_->setObjectName(QStringLiteral("passMarkLabel"));
    // A reopened score too is judged by the pass mark of the options now.
    passMarkLabel_->setToolTip(tr("The pass mark set in the options, also for a score saved earlier"));
    scoreRow->addWidget(scoreCaption_);
    scoreRow->addWidget(scoreValue_);
    scoreRow->addSpacing(16);
    scoreRow->addWidget(correctLabel_);
    scoreRow->addSpacing(16);
    scoreRow->addWidget(passLabel_);
    scoreRow->addSpacing(8);
    scoreRow->addWidget(passMarkLabel_);
    scoreRow->addSpacing(16);
    scoreRow->addWidget(timeUsedLabel_);
    scoreRow->addStretch(1);
    scoreRows->addLayout(scoreRow);
    // The results by domain, below the score, when the domains are known.
    const std::vector<DomainResult> domainRows = ResultsByDomain(run, bank, context_.Domains);
    if (ShowsDomainTable(domainRows)) {
        domainTable_ = MakeDomainTable(domainRows, "domainTable", scoreFrame_);
        scoreRows->addWidget(domainTable_);
    }
    questionNumber_ = new QLabel(scoreFrame_);
    questionNumber_->setObjectName(QStringLiteral("QuestionNumber"));
    // The line takes the room left; a long title never widens the panel.
    questionNumber_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    scoreRows->addWidget(questionNumber_);

    pane_ = new HtmlPane(this);
    pane_->setObjectName(QStringLiteral("WebBrowser1"));

    buttonFrame_ = new QFrame(this);
    buttonFrame_->setObjectName(QStringLiteral("Frame1"));
    previousButton_ = NamedButton("Expl_Back", tr("&Previous Explanation"),
                                  tr("Click here to see the explaination for the previous question"),
                                  buttonFrame_);
    nextButton_ = NamedButton("Expl_Next", tr("&Next Explanation"),
                              tr("Click here to see the explaination for the next question you answered "
                                             "incorrectly"),
                              buttonFrame_);
    closeButton_ = NamedButton(
        "Command3", tr("&Close Explanation"),
        tr("Click here to close the Explanation window and return to the main screen"), buttonFrame_);
    exitButton_ = NamedButton("Expl_Exit", tr("E&xit Examinarium"),
                              tr("Click here to exit MERIX Examinarium"), buttonFrame_);
    printButton_ = NamedButton("cmdPrintQuestions", tr("Print &Questions"), QString(), buttonFrame_);
    printButton_->hide();
    printButton_->setEnabled(false);
    // Made after the first row, so Tab reaches them after it.
    reviewButton_ = NamedButton("reviewButton", tr("&Review All Questions"),
                                tr("Click here to go through every question of the run, the right answers "
                                               "too"),
                                buttonFrame_);
    exportButton_ = NamedButton("exportButton", tr("&Export PDF..."),
                                tr("Click here to save the results and every question with its "
                                               "explanation as a PDF file"),
                                buttonFrame_);
    // Two rows: the explanation buttons, then the review and the export, in
    // columns as wide as their widest caption needs.
    auto* grid = new QGridLayout(buttonFrame_);
    grid->setContentsMargins(8, 7, 8, 7);
    int column = 0;
    for (QPushButton* b : {previousButton_, nextButton_, closeButton_, exitButton_, printButton_}) {
        // Return presses the button with the focus, as Space does.
        b->setAutoDefault(true);
        FitCaptions(*b, {b->text(), b == exitButton_ ? tr("E&xit %1").arg(kApplicationTitle) : b->text()},
                    QSize(144, 30));
        grid->addWidget(b, 0, column++);
    }
    column = 0;
    for (QPushButton* b : {reviewButton_, exportButton_}) {
        b->setAutoDefault(true);
        FitCaptions(*b, {b->text()}, QSize(144, 30));
        grid->addWidget(b, 1, column++);
    }
    grid->setColumnStretch(column + 3, 1);
    connect(nextButton_, &QPushButton::clicked, this, [this] { ShowNextExplanation(); });
    connect(previousButton_, &QPushButton::clicked, this, [this] { ShowPreviousExplanation(); });
    connect(closeButton_, &QPushButton::clicked, this, [this] { AskToClose(); });
    connect(exitButton_, &QPushButton::clicked, this, [this] { emit exitAsked(); });
    connect(reviewButton_, &QPushButton::clicked, this, [this] { OpenReview(); });
    connect(exportButton_, &QPushButton::clicked, this, [this] { ExportPdf(); });
    // Ctrl+Q asks to leave the program, as in the main window.
    auto* exitKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    connect(exitKey, &QShortcut::activated, this, [this] { emit exitAsked(); });

    // The panels keep one size, the larger of the drawn one and what their
    // contents need; both as wide as the wider.
    const int width = std::max({kPanelWidth, scoreFrame_->sizeHint().width(), buttonFrame_->sizeHint().width()});
    scoreFrame_->setFixedSize(width, std::max(32, scoreFrame_->sizeHint().height()));
    buttonFrame_->setFixedSize(width, std::max(80, buttonFrame_->sizeHint().height()));
    scoreFrame_->move(0, kScoreTop);
    browserTop_ = kScoreTop + scoreFrame_->height() + kBrowserGap;
    const int margins = logicalDpiY() > 0 ? kVerticalMarginNormal * logicalDpiY() / 1440 : 46;
    setMinimumSize(width + 2 * kSideRoom, browserTop_ + kMinimumPaneHeight + margins + buttonFrame_->height());
    OpenWithinScreen(*this, QSize(960, 720));

    // Scoring, as the window loads.
    exitButton_->setText(tr("E&xit %1").arg(kApplicationTitle));
    const Score score = ScoreRun(run, bank);
    fields_ = score.Fields;
    scoreValue_->setText(QString::number(score.Fields.TestScore) + QLatin1Char('%'));
    correctLabel_->setText(CorrectCountText(score.Fields.TotalCorrect, bank_.Count()));
    const bool passed = PassesMark(score.Fields.TotalCorrect, bank_.Count(), context_.PassMarkPercent);
    passLabel_->setText(QStringLiteral("<b>") + PassVerdictText(passed).toHtmlEscaped() + QStringLiteral("</b>"));
    passMarkLabel_->setText(PassMarkText(context_.PassMarkPercent));
    // A reopened score cannot tell the time it used: no line rather than a
    // figure worked out from today's options.
    timeUsedLabel_->setText(TimeUsedText(run_));
    timeUsedLabel_->setVisible(!timeUsedLabel_->text().isEmpty());
    cursor_ = FirstExplanation(score);
    if (score.Fields.TestScore == 100) {
        // On the rounded score: with more than 200 questions one wrong answer
        // still rounds to 100, and then no explanation is offered.
        pane_->Navigate(QStringLiteral("about:") + tr("CONGRATULATIONS! You've got a Perfect Score!"));
    } else {
        ShowPageOnScreen();
    }
    ShowButtons();
}

ResultsWindow::~ResultsWindow()
{
    // The closing question has no owner window; it goes with the results, as
    // the review does.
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
        reviewWindow_ = new ReviewWindow(run_, bank_, pages_, options_, this, context_);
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
    const QString html = RunReportHtml(run_, bank_, runDate_, QLocale::system(), context_);
    const QString folder = ReportFolder(RememberedReportFolder(settingsFile),
                                        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                        QDir::homePath());
    const QString suggested = QDir(folder).filePath(SuggestedReportName(title, runDate_.date()));
    const QString caption = tr("Export PDF");

    QString chosen;
    if (!WindowSurvives(this, [&] {
            chosen = platform.ChooseSaveFile(caption, suggested, tr("PDF files (*.pdf)"));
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
        platform.MessageBox(tr("The results were saved to:\r\n%1").arg(chosen), caption,
                            PlatformServices::Icon::Information);
    } else {
        platform.MessageBox(tr("The results could not be saved to:\r\n%1\r\n\r\n%2").arg(chosen, failure), caption,
                            PlatformServices::Icon::Warning);
    }
}

void ResultsWindow::ArrangeResultsWindow()
{
    ArrangeClientPanels(*this, *this, *scoreFrame_, *pane_, *buttonFrame_, 0, browserTop_);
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
