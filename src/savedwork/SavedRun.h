#pragma once
// The text of a saved run, as progress and score files hold it: three lines of
// digits and letters. Line 1 is the time left and the two positions (hours,
// minutes, current, furthest, seconds: 2, 2, 3, 3 and 2 digits, zero-filled),
// line 2 the question number of every position (3 digits each), line 3 the
// answer letters of the positions up to the last one answered ("x" where a
// position before it holds no answer). Lines 1 and 2 end in CR LF, line 3
// has no line end. A run that holds several choices at a position (a question
// with several right choices) marks that position "*" in line 3 and adds a
// line after it, "qav2:" and the positions with their letters,
// "qav2:3=ac,7=bde"; a run without such a position is written as above, byte
// for byte. A value wider than its field is written with all its
// digits. The question count is not in the text: the bank it belongs to must
// be loaded to read it.
#include "exam/ExamRun.h"
#include "questionbank/QuestionBank.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace qav {

// The text of a run of a bank of as many questions as the run has positions.
QByteArray SavedRunText(const RunSnapshot& run);

// Reads a saved run of a bank of questionCount questions. Blanks anywhere are
// ignored; whatever the text lacks reads as 0 or as no answer, so a short text
// never fails. Throws QavError (EBADMSG) where a digit is expected and
// something else stands. The reading is sized to the text, so a run of any
// bank up to the largest reads back, and values wider than their fields (a
// position or question number of 1000 or more, hours of 100 or more) are told
// apart by the line ends, by the positions and question numbers the bank can
// have and by how the exam window leaves a run.
// An answer other than a to f (in either case) reads as no answer; so does
// one past its question's choices once the run is fitted to its bank
// (FitToBank). A line of several choices this version cannot read throws
// QavError (EBADMSG).
RunSnapshot ReadSavedRun(QByteArrayView text, int questionCount);

// The run's answers as its bank's questions can hold them: a choice past a
// question's last one is no answer there (so a to d for a question of the
// classic bank file), and several choices only where several are right.
void FitToBank(RunSnapshot& run, const QuestionBank& bank);

// The saved run in the file at path, read as ReadSavedRun does. A file that
// cannot be read (missing, or anything but a regular file) throws QavError with
// the system's number.
RunSnapshot ReadSavedRunFile(const QString& path, int questionCount);
// The bytes of the saved-run file at path, as ReadSavedRunFile reads them.
QByteArray ReadSavedRunBytes(const QString& path);

// Writes text as the file at path, replacing any old one atomically. Throws
// QavError with the system's number when it cannot be written; the old file
// is then left as it was.
void WriteSavedFile(const QString& path, const QByteArray& text);

}  // namespace qav
