// Hand-over of a finished run to saved work and to the results window.
#include "app/Form1.h"

#include <QTimer>

namespace qav {

// The score file is written by the saved-work subsystem; until it arrives a
// finished run is not stored.
void Form1::Save_Score_Click() {}

// The results window arrives with the results subsystem. Until then, once the
// finishing handler has returned, the finished run is acknowledged and the main
// window comes back in its idle state, so the candidate is never left without
// a window.
void Form1::ShowResultsWindow()
{
    QTimer::singleShot(0, this, [this] {
        state_.Platform.MessageBox(
            QStringLiteral("\"%1\" is finished. The results window is not available yet.").arg(state_.Run.ExamTitle),
            kApplicationTitle);
        InitializeVariables();
        show();
    });
}

}  // namespace qav
