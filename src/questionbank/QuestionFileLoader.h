#pragma once
// Reading question banks: the title of a bank for the menus, and a whole bank
// into the question table.
//
// A bank file is 8-bit text; CR LF, LF and a lone CR each end a line. Every
// non-empty line is the hex text of one enciphered message, optionally marked
// with a leading '#'. The first four non-empty lines are the header (title and
// three intro paragraphs); after them every marked line takes the next of the
// three roles question / explanation / answer in turn, and plain lines continue
// the question or the explanation before them.
#include "common/LogSites.h"
#include "common/QavError.h"
#include "questionbank/QuestionBank.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

namespace qav {

// A bank that cannot be read at all. Site() tells which step failed:
// logsite::DecryptString for a line that cannot be deciphered (EBADMSG; the
// description names the line), logsite::ReadFile for a file that cannot be
// opened or read (the system's errno), logsite::GetTitle for a title that
// cannot be read (the system's errno, or ENODATA for an empty file).
class QuestionFileError : public QavError {
public:
    QuestionFileError(qint32 number, QString description, LogSite site)
        : QavError(number, std::move(description)), site_(std::move(site)) {}

    const LogSite& Site() const noexcept { return site_; }

private:
    LogSite site_;
};

// How a load went. A corrupt bank still loads: the questions read stay usable.
struct LoadReport {
    bool Corrupt = false;           // any of the three conditions below
    bool LineLimitReached = false;  // kLineTableSize or more physical lines
    int QuestionsBeyondLimit = 0;   // question starts after the kMaxQuestions-th, dropped
    bool BadAnswerLength = false;   // a stored answer that is not one character
    // Answer lines of the extended form that this version cannot read (of
    // another version of the form): the bank is to be refused, not run.
    int UnreadableAnswers = 0;
    int PhysicalLines = 0;          // lines in the file, empty ones included
};

// Called once per line-table slot walked, empty slots included; the window
// advances its progress bar with it.
using SlotProgress = std::function<void()>;

// A bank as it was read, and how the reading went.
struct LoadedBank {
    QuestionBank Bank;
    LoadReport Report;
};

// Reads the bank held in fileBytes. Throws QuestionFileError for a line that
// cannot be deciphered; never reads outside fileBytes, whatever they hold.
//
// Questions after the kMaxQuestions-th are dropped whole: their question,
// explanation and answer lines and the continuations of these are ignored
// (still deciphered, so a malformed line there is still an error), and
// question kMaxQuestions keeps its own texts.
LoadedBank LoadQuestionData(QByteArrayView fileBytes, const QString& passPhrase, const SlotProgress& onSlot = {});

// The answer key of the bank held in fileBytes: what LoadQuestionData reads
// of it less the texts, for scoring runs of the bank. The same questions,
// each with its Answer and with an empty Question and Explanation, no intro,
// and the same report. Only the answer lines are deciphered whole; every
// other line is checked as far as deciphering it can fail, so a bank that
// LoadQuestionData refuses is refused here with the same error.
LoadedBank LoadAnswerKeyData(QByteArrayView fileBytes, const QString& passPhrase);

// A bank holds at most 1000 questions in fewer than 10000 lines; 256 MiB is
// far beyond any real one (the largest sample is a few hundred KiB), and a
// file or pipe that goes on past it is not read to the end.
inline constexpr qsizetype kMaxBankFileBytes = 256 * 1024 * 1024;

// The same for the file at path. A file that cannot be opened or read, or that
// holds more than maxBytes, throws QuestionFileError at logsite::ReadFile
// (EFBIG for one too large, which is not read past the limit).
LoadedBank LoadQuestionFile(const QString& path, const QString& passPhrase, const SlotProgress& onSlot = {},
                            qsizetype maxBytes = kMaxBankFileBytes);
// The same for LoadAnswerKeyData.
LoadedBank LoadAnswerKeyFile(const QString& path, const QString& passPhrase, qsizetype maxBytes = kMaxBankFileBytes);

// The most cipher text a title line holds, in hex digits: 8 KiB enciphered,
// room for a title of 4094 characters. A title is shown as one menu entry, so
// no real one comes near this; yet the catalogue reads the first line of every
// file in the folder at each refresh, and reading no further than this keeps a
// file that is no bank (a first line of megabytes, a link to an endless
// device) from costing more than a few kilobytes. Authoring refuses titles
// beyond it, so every bank that is written can be listed.
inline constexpr qsizetype kMaxTitleCipherText = 16 * 1024;


// The clear text of the physical first line of the file at path, not trimmed.
// Reads only that line, and at most kMaxTitleCipherText + 1 bytes of it. An
// empty file, or one that cannot be opened or read, throws with
// logsite::GetTitle; a first line that cannot be deciphered (also an empty or
// marked one, or one longer than kMaxTitleCipherText) with
// logsite::DecryptString.
QString GetTitle(const QString& path, const QString& passPhrase);

}  // namespace qav
