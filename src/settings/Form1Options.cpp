// The main window's side of the options: reading option.usr and opening the wizard.
#include "app/Form1.h"

namespace qav {

void Form1::ReadOptions() {}
void Form1::mnuOptions_Click() {}

}  // namespace qav
