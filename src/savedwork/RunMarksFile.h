#pragma once
// The marks of a saved run (the positions flagged for review and those whose
// answer was looked at) in a file of their own beside the progress file,
// "<bank file>.usr.flags", so the progress file keeps its layout. Three lines
// of ASCII, each ending in CR LF:
//
//   progress <SHA-256 of the progress file's bytes, 64 lower-case hex digits>
//   flagged <positions, ascending, one blank apart>
//   viewed <positions, likewise>
//
// The first line ties the marks to the progress they were saved with: marks
// of any other progress (the flags save failed after the progress was saved,
// or another program saved progress alone) do not apply.
#include "exam/ExamRun.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace qav {

// The marks file of the progress file at progressFile: its name + ".flags".
QString RunMarksFilePath(const QString& progressFile);

// The text of the marks saved with the progress file holding progressText.
QByteArray RunMarksText(const RunMarks& marks, QByteArrayView progressText);

// Reads marks written by RunMarksText for the progress file holding
// progressText. Throws QavError (EBADMSG) for a text of another layout, a
// position of 0 or out of order, or marks of other progress.
RunMarks ReadRunMarks(QByteArrayView text, QByteArrayView progressText);

// The marks in the file at path, read as ReadRunMarks does. A file that cannot
// be read (missing, or anything but a regular file) throws QavError with the
// system's number.
RunMarks ReadRunMarksFile(const QString& path, QByteArrayView progressText);

}  // namespace qav
