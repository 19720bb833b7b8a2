#pragma once
// The results window ("Results"): the score of the finished run and, one page
// at a time, the explanation of every wrongly answered position. Opening it
// scores the run. Its frame's close button asks, like "Close Explanation",
// whether to go back to the main window. A second row of buttons opens the
// review of every question and saves the results as a PDF file. Beside the
// score, how many were correct, the time the run used, whether the run passed
// by the pass mark of the options, and, when the domains of its positions are
// known, the results by domain.
#include "exam/ExamRun.h"
#include "questionbank/QuestionBank.h"
#include "results/DomainResults.h"
#include "results/ResultFields.h"
#include "results/Scoring.h"
#include "settings/OptionValues.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace qav {

class CloseExplanationDialog;
class HtmlPane;
class PageWriter;
class PlatformServices;
class ReviewWindow;

class ResultsWindow : public QWidget {
    Q_OBJECT
public:
    // Scores the run and shows the score and the first page.
    // runDate is the date the report gives the run (invalid: now, for a run
    // just finished); settingsFile is the INI file that remembers the folder
    // of the last report (empty: nothing is remembered); domains names the
    // domain of each position (empty: none known).
    ResultsWindow(const ExamRun& run, const QuestionBank& bank, PlatformServices& platform, PageWriter& pages,
                  const OptionValues& options, const QDateTime& runDate = {}, QString settingsFile = {},
                  PositionDomains domains = {});
    ~ResultsWindow() override;

    void ShowNextExplanation();
    void ShowPreviousExplanation();
    // "Close Explanation": the closing question, one window however often asked.
    void AskToClose();
    // The delayed finish of a later run never finds this window open, but the
    // closing question and the review may be: they go with the rest.
    void CloseQuestion();
    // "Review All Questions": the review window, one however often asked.
    void OpenReview();
    // "Export PDF...": asks where to save the report of the run and writes it.
    void ExportPdf();

    // The closing question and the review, while open; else null.
    CloseExplanationDialog* ClosingQuestion() const;
    ReviewWindow* Review() const;

    const ExplanationCursor& Cursor() const { return cursor_; }
    // The score of the run, as the window shows it.
    const ResultFields& Fields() const { return fields_; }
    const QDateTime& RunDate() const { return runDate_; }
    // The pass mark and the domains the window judges the run by.
    const ResultsContext& Context() const { return context_; }

signals:
    // "Yes" to closing the explanations: back to the idle main window.
    void closedToIdle();
    // "Exit QAV Demo": the exit confirmation of the program.
    void exitAsked();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The layout, in pixels: the panels' least width as drawn for the usual
    // font, the score panel's top and the gap below it to the pane's top, the
    // room beside the panels and the least height of the pane at the window's
    // smallest size.
    static constexpr int kPanelWidth = 760;
    static constexpr int kScoreTop = 8;
    static constexpr int kBrowserGap = 8;
    static constexpr int kSideRoom = 20;
    static constexpr int kMinimumPaneHeight = 120;

    void ShowPageOnScreen();
    // Next or Previous explanation, and what it shows.
    void Step(void (*move)(ExplanationCursor&, const ExamRun&, const QuestionBank&));
    // The panels centred and the pane stretched between them.
    void ArrangeResultsWindow();
    void ShowButtons();

    const ExamRun& run_;
    const QuestionBank& bank_;
    PlatformServices& platform_;
    PageWriter& pages_;
    const OptionValues& options_;
    int browserTop_ = 0;
    ResultFields fields_;
    ExplanationCursor cursor_;
    QDateTime runDate_;
    QString settingsFile_;
    ResultsContext context_;
    bool closing_ = false;

    QFrame* scoreFrame_ = nullptr;      // Frame2
    QLabel* scoreCaption_ = nullptr;    // Label1, "Score:"
    QLabel* scoreValue_ = nullptr;      // Label2, e.g. "85%"
    QLabel* correctLabel_ = nullptr;    // "R of N correct"
    QLabel* timeUsedLabel_ = nullptr;   // "Time used: H:M:S"
    QLabel* passLabel_ = nullptr;       // "Passed" or "Not passed"
    QLabel* passMarkLabel_ = nullptr;   // "Pass mark P %"
    QTableWidget* domainTable_ = nullptr;  // the results by domain, when known
    QLabel* questionNumber_ = nullptr;  // the page line
    HtmlPane* pane_ = nullptr;
    QFrame* buttonFrame_ = nullptr;  // Frame1
    QPushButton* previousButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QPushButton* printButton_ = nullptr;  // no action: hidden and disabled
    // The second row.
    QPushButton* reviewButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QPointer<CloseExplanationDialog> closeDialog_;
    QPointer<ReviewWindow> reviewWindow_;
};

}  // namespace qav
