#pragma once
// Lines of 8-bit text, split the one way every text of the program and its
// tools is split: CR LF, LF and a lone CR each end a line, so LF CR is two
// line ends; a line end at the very end of the text adds no empty line after
// it, and a last line without a line end still counts.
//
// A text held in memory is walked with TextLineCursor. Input that may be
// endless or huge (standard input, a file that is a link to a device) is read
// with TextLineReader, which holds no more than one line of a bounded length.
#include <QByteArray>
#include <QByteArrayView>

#include <optional>

class QIODevice;

namespace qav {

// One line: its bytes without the line end, and its physical number from 1.
struct TextLine {
    QByteArrayView Text;
    qint64 Number = 0;
    // Only from TextLineReader: the line is longer than the reader's limit, so
    // Text is empty and the line's bytes are passed over unread.
    bool TooLong = false;
};

// Where the next CR and the next LF lie in bytes that may grow at their end.
// Each is found with memchr and looked for again only once it is passed or
// the bytes grew beyond the place it was last looked for: lines can be very
// long, and a text may hold only one kind of line end, so a search that
// started afresh at every line could walk the rest of the text each time.
class LineEndFinder {
public:
    // The first CR or LF in data[from, size), or size when there is none.
    // from never moves back, and size never shrinks except through Drop.
    qsizetype Find(const char* data, qsizetype from, qsizetype size);

    // The bytes lost their first n bytes, all of them before any from to come.
    void Drop(qsizetype n);

private:
    struct Hit {
        qsizetype At = -1;       // where the byte lies, or Searched when not found yet
        qsizetype Searched = 0;  // the bytes before this were looked at
    };
    static qsizetype Locate(Hit& hit, char c, const char* data, qsizetype from, qsizetype size);

    Hit cr_;
    Hit lf_;
};

// The lines of a text in memory, first to last. The views point into text.
class TextLineCursor {
public:
    explicit TextLineCursor(QByteArrayView text) : text_(text) {}

    // The next line, or nothing after the last one.
    std::optional<TextLine> Next();

private:
    QByteArrayView text_;
    qsizetype pos_ = 0;
    qint64 number_ = 0;
    LineEndFinder ends_;
};

// The lines of a device open for reading, from where it stands, read piece by
// piece with blocking reads: a read that gives nothing ends the input, as at
// the end of a file or of standard input.
//
// A line of more than maxLength bytes is not collected: it is reported with
// TooLong set as soon as it is known to be too long, and its remaining bytes
// are read and dropped up to its line end. The reader never holds more than
// maxLength + 1 bytes and never asks the device for more than fills them, so
// the first line of any input, even an endless one, costs at most
// maxLength + 1 bytes asked for (an unbuffered device reads no more) and
// about as much memory.
class TextLineReader {
public:
    TextLineReader(QIODevice& device, qsizetype maxLength);

    // The next line, or nothing at the end of the input or after a failed
    // read (then ReadFailed() is set, and the incomplete line is not given).
    // The line's Text stays valid until the next call.
    std::optional<TextLine> Next();

    bool ReadFailed() const { return failed_; }

private:
    bool Fill();

    QIODevice& device_;
    qsizetype maxLength_;
    QByteArray buffer_;
    qsizetype start_ = 0;  // the first byte of buffer_ not handed out yet
    qint64 number_ = 0;
    bool skipping_ = false;  // inside a line that was too long
    bool afterCr_ = false;   // the last line end was a CR that was the last byte read
    bool ended_ = false;
    bool failed_ = false;
    LineEndFinder ends_;
};

}  // namespace qav
