// Hand-over of a finished run to saved work and to the results window.
#include "app/Form1.h"

namespace qav {

// The score file is written by the saved-work subsystem; until it arrives a
// finished run is not stored.
void Form1::Save_Score_Click() {}

// The results window arrives with the results subsystem; until then a finished
// run leaves the main window hidden with the run's state intact.
void Form1::ShowResultsWindow() {}

}  // namespace qav
