// Loading a question bank into the main window.
#include "app/Form1.h"

namespace qav {

void Form1::ReadFile(const QString&) {}
QString Form1::GetTitle(const QString&) { return {}; }
QString Form1::DecryptString(const QString&, const QString&) { return {}; }

}  // namespace qav
