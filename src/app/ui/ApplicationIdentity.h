#pragma once
// The program's identity on the desktop: the icon its windows carry, and the
// name of its desktop entry, by which the desktop finds the menu entry and the
// icon of a running window (the app id on Wayland).
#include <QIcon>
#include <QString>

namespace qav {

// The installed desktop entry's file name without ".desktop" (packaging/, which
// also names the AppStream metadata after it).
inline const QString kDesktopFileName = QStringLiteral("org.qavdemo.QavDemo");

// The application icon in every size the program carries in its resources
// (packaging/icons/qav-demo-*.png), so it shows also when not installed.
QIcon ApplicationIcon();

// Gives the running QApplication the icon, which every window without one of
// its own then shows, and the desktop file name. Call before the first window
// is created.
void SetApplicationIdentity();

}  // namespace qav
