#pragma once
// "Review All Questions": every position of the finished run, the right
// answers as well as the wrong ones, one page at a time, with a filter for the
// wrong answers only. Above them, how many were correct and the time used,
// whether the run passed and its results by domain (as the results window
// shows them); each
// page names the marks of its position (flagged, answer viewed). A window of its own beside the results; the results
// window owns it and closes it when it goes.
#include "exam/ExamRun.h"
#include "questionbank/QuestionBank.h"
#include "results/DomainResults.h"
#include "results/RunReview.h"
#include "settings/OptionValues.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace qav {

class HtmlPane;
class PageWriter;

class ReviewWindow : public QWidget {
    Q_OBJECT
public:
    // Shows the first position of the run with every question listed, in a
    // window of its own over owner (the results window); context: the pass
    // mark and the domains the results window judges the run by.
    ReviewWindow(const ExamRun& run, const QuestionBank& bank, PageWriter& pages, const OptionValues& options,
                 QWidget* owner, const ResultsContext& context = {});

    void ShowNext();
    void ShowPrevious();
    // Lists the positions of filter and stays on the position shown where the
    // new list has it.
    void ShowFilter(ReviewFilter filter);

    const RunReview& Review() const { return review_; }

private:
    void ShowCurrent();

    PageWriter& pages_;
    const OptionValues& options_;
    RunReview review_;

    QLabel* correctLabel_ = nullptr;   // "R of N correct"
    QLabel* timeUsedLabel_ = nullptr;  // "Time used: H:M:S"
    QLabel* passLabel_ = nullptr;      // "Passed" or "Not passed"
    QLabel* passMarkLabel_ = nullptr;  // "Pass mark P %"
    QLabel* filterLabel_ = nullptr;
    QComboBox* filterList_ = nullptr;  // "All questions", "Wrong answers only"
    QLabel* questionLine_ = nullptr;   // "Question i of n"
    HtmlPane* pane_ = nullptr;
    QPushButton* previousButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace qav
