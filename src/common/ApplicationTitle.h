#pragma once
#include <QString>

namespace qav {

// The program's title: the main window's caption, part of the exit and About
// captions, and the title of every message box that names no title of its own.
inline const QString kApplicationTitle = QStringLiteral("QAV Demo");

}  // namespace qav
