#pragma once
// "Exit QAV Demo": the only way out of the program. Shown application-modal
// without a nested event loop; deletes itself when closed.
#include "common/ui/QuestionDialog.h"

#include <functional>

namespace qav {

class ExitConfirmation : public QuestionDialog {
    Q_OBJECT
public:
    // exit runs on "Yes": the save prompt when a run is under way, then the end.
    ExitConfirmation(std::function<void()> exit, QWidget* parent);

    // "Yes": the program ends in there, unless a save it asked for failed.
    void Confirm();

private:
    std::function<void()> exit_;
};

}  // namespace qav
