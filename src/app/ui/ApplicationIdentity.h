#pragma once
// The program's identity on the desktop: the icon its windows carry, and the
// name of its desktop entry, by which the desktop finds the menu entry and the
// icon of a running window (the app id on Wayland).
#include <QIcon>
#include <QLocale>
#include <QString>

namespace qav {

// The installed desktop entry's file name without ".desktop" (packaging/, which
// also names the AppStream metadata after it).
inline const QString kDesktopFileName = QStringLiteral("org.qavdemo.QavDemo");

// The application icon in every size the program carries in its resources
// (packaging/icons/qav-demo-*.png), so it shows also when not installed.
QIcon ApplicationIcon();

// Gives the running QApplication the desktop file name. Call before the first
// window is created.
void SetDesktopFileName();

// Gives the running QApplication the icon, which every window without one of
// its own then shows (windows open already take it up at once), and the
// desktop file name. Decoding the icon's PNGs and handing every size to the
// window system costs the start-up a sixth of its work, so the program gives
// its windows the icon once the main window is painted (the splash shows no
// icon anywhere).
void SetApplicationIdentity();

// Installs the program's translation for the user's language (the system
// locale's UI languages, LANGUAGE, LC_ALL, LC_MESSAGES, LANG) from the
// translations folder beside the program, and Qt's own texts for the same
// language where Qt has them. The program's texts are English; for every
// user the English plural forms go first (common/EnglishPluralForms.h).
// False when no translation of the user's language was found.
bool InstallTranslations(const QString& programFolder, const QLocale& locale);

}  // namespace qav
