#pragma once
// "Exit Explanation Dialog": asks whether to close the results and reset the
// run. Modeless and without an owner: the results window stays usable behind
// it. Deletes itself when closed.
#include "common/ui/QuestionDialog.h"

namespace qav {

class CloseExplanationDialog : public QuestionDialog {
    Q_OBJECT
public:
    // The question names the kind of the bank titled examTitle.
    explicit CloseExplanationDialog(const QString& examTitle);

signals:
    // "Yes": the results close and the run is reset.
    void confirmed();
};

// The question for a bank's title: the exam's text has no full stop, the
// quiz's has one, and a title of no kind keeps the general text.
QString CloseExplanationQuestion(const QString& examTitle);

}  // namespace qav
