// Splitting text into lines: one table of texts and their lines, walked in
// memory and read from devices that hand out pieces of every size, so that
// every line end also falls across the end of a read.
#include "common/TextLines.h"

#include <QIODevice>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {

using qav::TextLine;
using qav::TextLineCursor;
using qav::TextLineReader;

// A sequential device that gives at most piece bytes per read: bytes, then
// either the end of the input, a failed read, or (endless) 'x' for ever.
class PieceDevice : public QIODevice {
public:
    enum class After { End, Failure, EndlessX };

    PieceDevice(QByteArray bytes, qint64 piece, After after = After::End)
        : bytes_(std::move(bytes)), piece_(piece), after_(after)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    qint64 Delivered() const { return delivered_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = std::min(maxSize, piece_);
        if (pos_ < bytes_.size()) {
            const qint64 take = std::min(n, qint64(bytes_.size() - pos_));
            std::memcpy(data, bytes_.constData() + pos_, size_t(take));
            pos_ += take;
            delivered_ += take;
            return take;
        }
        switch (after_) {
        case After::End:
            return 0;
        case After::Failure:
            return -1;
        case After::EndlessX:
            std::memset(data, 'x', size_t(n));
            delivered_ += n;
            return n;
        }
        return -1;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 piece_;
    After after_;
    qsizetype pos_ = 0;
    qint64 delivered_ = 0;
};

// A line as the tests compare it: its bytes, or nothing for a line reported
// too long.
using Line = std::optional<QByteArray>;

// Every line the source gives, checking that they are numbered 1, 2, 3, ...
template <class Source>
std::vector<Line> AllLines(Source& source)
{
    std::vector<Line> lines;
    while (const std::optional<TextLine> line = source.Next()) {
        EXPECT_EQ(line->Number, qint64(lines.size() + 1));
        if (line->TooLong) {
            EXPECT_TRUE(line->Text.isEmpty());
            lines.emplace_back();
        } else {
            lines.emplace_back(line->Text.toByteArray());
        }
    }
    EXPECT_FALSE(source.Next()) << "a source that ended stays ended";
    return lines;
}

std::string Show(const std::vector<Line>& lines)
{
    std::string text;
    for (const Line& line : lines)
        text += (line ? '"' + line->toStdString() + '"' : std::string("<too long>")) + " ";
    return text;
}

struct SplitCase {
    const char* name;
    QByteArray text;
    std::vector<Line> lines;
};

const SplitCase kSplitCases[] = {
    {"empty input", "", {}},
    {"CR LF", "ab\r\ncd\r\n", {"ab", "cd"}},
    {"LF", "ab\ncd\n", {"ab", "cd"}},
    {"lone CR", "ab\rcd\r", {"ab", "cd"}},
    {"LF CR is two line ends", "ab\n\rcd", {"ab", "", "cd"}},
    {"CR CR LF", "ab\r\r\ncd", {"ab", "", "cd"}},
    {"no final line end", "ab\r\ncd", {"ab", "cd"}},
    {"a line end alone", "\r\n", {""}},
    {"empty lines of every kind", "\n\r\n\r\r\nab\n\n", {"", "", "", "", "ab", ""}},
    {"mixed", "a\r\nb\nc\rd\n\re\r\n\r\nf", {"a", "b", "c", "d", "", "e", "", "f"}},
    {"other bytes kept as they are", QByteArray("\0\xff\t \r\n x \n", 10), {QByteArray("\0\xff\t ", 4), " x "}},
};

TEST(TextLines, CursorSplitsAtEveryKindOfLineEnd)
{
    for (const SplitCase& c : kSplitCases) {
        TextLineCursor cursor(c.text);
        const std::vector<Line> lines = AllLines(cursor);
        EXPECT_EQ(lines, c.lines) << c.name << ": " << Show(lines);
    }
}

TEST(TextLines, CursorFindsLineEndsFarApart)
{
    // Lone CRs with a single LF far behind them, and the reverse: each line
    // end is found wherever the other kind lies.
    const QByteArray longLine(100000, 'h');
    for (const QByteArray& end : {QByteArray("\r"), QByteArray("\n")}) {
        const QByteArray other = end == "\r" ? "\n" : "\r";
        QByteArray text;
        std::vector<Line> expected;
        for (int i = 0; i < 50; ++i) {
            text += "line" + QByteArray::number(i) + end;
            expected.emplace_back("line" + QByteArray::number(i));
        }
        text += longLine + other + "last";
        expected.emplace_back(longLine);
        expected.emplace_back("last");
        TextLineCursor cursor(text);
        EXPECT_EQ(AllLines(cursor), expected) << (end == "\r" ? "lone CRs" : "LFs");
    }
}

TEST(TextLines, ReaderGivesTheSameLinesWhateverTheReadSizes)
{
    // A piece of 1 or 2 bytes ends a read between the CR and the LF of every
    // CR LF, and right after every lone CR.
    for (const SplitCase& c : kSplitCases) {
        for (const qint64 piece : {1, 2, 3, 1 << 20}) {
            PieceDevice device(c.text, piece);
            TextLineReader reader(device, 1000);
            EXPECT_EQ(AllLines(reader), c.lines) << c.name << ", pieces of " << piece;
            EXPECT_FALSE(reader.ReadFailed());
        }
    }
}

TEST(TextLines, ReaderReportsALineBeyondItsLimitAndGoesOn)
{
    constexpr qsizetype kLimit = 4;
    const SplitCase cases[] = {
        {"a line of the limit", "abcd\nef", {"abcd", "ef"}},
        {"one byte more", "abcde\nef", {std::nullopt, "ef"}},
        {"too long, then CR LF", "abcdefghij\r\nef\r\n", {std::nullopt, "ef"}},
        {"too long, lone CR", "abcdefghij\ref", {std::nullopt, "ef"}},
        {"too long, LF CR", "abcdefghij\n\ref", {std::nullopt, "", "ef"}},
        {"too long at the end", "ab\nabcdefghij", {"ab", std::nullopt}},
        {"two in a row", "abcdefghij\nabcdefghij\nab", {std::nullopt, std::nullopt, "ab"}},
        {"the limit at the end", "ab\nabcd", {"ab", "abcd"}},
    };
    for (const SplitCase& c : cases) {
        for (const qint64 piece : {1, 2, 5, 1 << 20}) {
            PieceDevice device(c.text, piece);
            TextLineReader reader(device, kLimit);
            EXPECT_EQ(AllLines(reader), c.lines) << c.name << ", pieces of " << piece;
        }
    }
}

TEST(TextLines, ReaderOfAnEndlessLineReadsOnlyOneByteBeyondTheLimit)
{
    // Whatever pieces the device hands out, the first line is known to be too
    // long after limit + 1 bytes, and nothing more has been asked for.
    constexpr qsizetype kLimit = 16 * 1024;
    for (const qint64 piece : {qint64(1000), qint64(kLimit), qint64(1) << 20}) {
        PieceDevice device("xxx", piece, PieceDevice::After::EndlessX);
        TextLineReader reader(device, kLimit);
        const std::optional<TextLine> first = reader.Next();
        ASSERT_TRUE(first) << piece;
        EXPECT_TRUE(first->TooLong) << piece;
        EXPECT_EQ(first->Number, 1);
        EXPECT_EQ(device.Delivered(), kLimit + 1) << piece;
    }
}

TEST(TextLines, ReaderStopsAtAFailedReadWithoutTheIncompleteLine)
{
    PieceDevice device("ab\ncd\nef", 2, PieceDevice::After::Failure);
    TextLineReader reader(device, 100);
    EXPECT_EQ(AllLines(reader), (std::vector<Line>{"ab", "cd"}));
    EXPECT_TRUE(reader.ReadFailed());
}

}  // namespace
