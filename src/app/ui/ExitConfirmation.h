#pragma once
// "Exit QAV Demo": the only way out of the program. Shown application-modal
// without a nested event loop; deletes itself when closed.
#include "common/ui/QuestionDialog.h"

namespace qav {

class ExitConfirmation : public QuestionDialog {
    Q_OBJECT
public:
    explicit ExitConfirmation(QWidget* parent);

    // "Yes".
    void Confirm();

signals:
    // The candidate asked to leave: the save prompt when a run is under way,
    // then the end.
    void confirmed();
};

}  // namespace qav
