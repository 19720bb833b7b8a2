#pragma once
// The practice record of a bank: what the candidate answered most recently to
// each question a finished practise run of its missed questions asked, right
// or wrong, and when. It lies beside the bank's progress file in the User
// folder, "<bank file>.usr.practice", and is kept apart from the bank's five
// score files, which it never touches.
//
// The text is 8-bit, each line ending in CR LF. Line 1 names the format and
// its version: "QAV Demo practice 1". Every further line is one question,
// by ascending bank question number (1 to 1000, each at most once):
//
//     <question number> <right|wrong> <time>
//
// separated by one blank, the time in UTC to the millisecond,
// "yyyy-MM-ddTHH:mm:ss.zzzZ". A record with no question holds line 1 alone.
// Nothing else may stand in the file: a text that is not such a record (a
// damaged or foreign file, another version) holds no answer.
#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <map>
#include <optional>

namespace qav {

inline const QString kPracticeSuffix = QStringLiteral(".practice");

// progressFile + ".practice".
QString PracticeFilePath(const QString& progressFile);

struct PracticeAnswer {
    bool Right = false;
    QDateTime At;

    friend bool operator==(const PracticeAnswer&, const PracticeAnswer&) = default;
};

// By bank question number.
using PracticeRecord = std::map<int, PracticeAnswer>;

// The time of the record's newest answer; nothing for an empty record.
std::optional<QDateTime> NewestAnswerTime(const PracticeRecord& record);

// The text of a record. Times are written in UTC; answers with a number
// outside 1 to 1000 or without a valid time are left out.
QByteArray PracticeRecordText(const PracticeRecord& record);

// The record a text holds, or nothing when it is not one as written above.
std::optional<PracticeRecord> ParsePracticeRecord(QByteArrayView text);

struct PracticeFile {
    PracticeRecord Record;
    // 0 when the record was read; ENOENT when there is none; EBADMSG when the
    // file is damaged or too large to be one; the system's number when it
    // cannot be read (ELOOP, EISDIR or EINVAL for anything but a regular
    // file). The record is empty whenever this is not 0.
    int Error = 0;
};

// Reads the record at path: no link followed, a regular file only, at most
// what a record of the largest bank takes.
PracticeFile ReadPracticeFile(const QString& path);

// Stores the answers of a finished practise run in the record at path
// (PracticeFilePath of a bank's progress file): each takes the place of the
// answer its question had, the others are kept. The dates follow the order
// of storing, whatever the clock says: an answer dated no later than the
// newest answer of the old record or the newest of the bank's kept scores
// (its clock ran behind, or one of those was stored while the clock ran
// ahead) is stored 1 ms after that. Holds the change lock of the folder while it
// reads the old record and puts the new one in its place, so two programs
// storing at once lose neither's answers; the new text is written in full and
// renamed into place, so a failure leaves the old record as it was. A record
// that is damaged, or anything but a regular file or folder at the name, is
// replaced. Throws QavError when the new record cannot be written or the old
// one cannot be read for another reason (it is then kept). Returns the
// reading of the old record (its Error tells a damaged one that was replaced).
PracticeFile StorePracticeAnswers(const QString& path, const PracticeRecord& answers);

}  // namespace qav
