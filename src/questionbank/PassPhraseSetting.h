#pragma once
// The pass phrase that every question bank is enciphered under.
//
// It is a constant of the bank format, not a secret: it only keeps the banks
// from being read as plain text, and every installation uses the same one
// unless its settings file names another. It is read once at start-up, used
// for every line of every bank, and never logged or shown.
//
// Settings file (INI, beside the program):
//     [QuestionBank]
//     PassPhrase="R#4tuv&Gm2!pWk9*bNe%"
// Quote the value: unquoted, a ';' starts a comment and a ',' splits it into
// a list.
#include <QString>

namespace qav {

// Name of the settings file in the program folder.
inline constexpr const char* kSettingsFileName = "qav-demo.conf";

// The settings file beside the running program.
QString InstallationSettingsFile();

// The pass phrase named by settingsFile; DefaultPassPhrase() when the file or
// the key is absent. A value that is present is taken as it stands, even empty.
QString ReadPassPhraseSetting(const QString& settingsFile);

// The installation's pass phrase, read from InstallationSettingsFile() on the
// first call and kept for the life of the process.
const QString& InstallationPassPhrase();

}  // namespace qav
