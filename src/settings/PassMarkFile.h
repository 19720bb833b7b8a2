#pragma once
// The pass mark's own file, passmark.cfg in the User folder beside option.usr:
// the percent in decimal, nothing else. option.usr keeps its six lines, so an
// older version of the program still reads the options it wrote.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

namespace qav {

// The file's name inside the User folder. It holds no ".usr", so no name the
// program derives from a bank can take it.
inline const QString kPassMarkFileName = QStringLiteral("passmark.cfg");

// A real file is a few bytes; anything larger is not one.
inline constexpr qsizetype kMaxPassMarkFileBytes = 64;

QString PassMarkFilePath(const QString& userFolder);

// The pass mark the text gives: a whole number from 1 to 100, blanks, line
// ends and a "%" after it forgiven. Anything else gives the default (70).
qint16 ParsePassMarkText(QByteArrayView text);

// The percent in decimal, no line end.
QByteArray FormatPassMarkText(qint16 percent);

// The pass mark of the User folder's file; the default when it is missing,
// damaged, or anything but a regular file (never followed, never rewritten).
qint16 ReadPassMark(const QString& userFolder);

}  // namespace qav
