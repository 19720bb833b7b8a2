#include "questionbank/QuestionFileLoader.h"
#include "questionbank/AnswerLine.h"

#include "common/TextLines.h"
#include "questionbank/RijndaelCipher.h"
#include "questionbank/CipherText.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace qav {
namespace {

const QString kLineBreak = QStringLiteral("\r\n");
const QString kParagraphBreak = QStringLiteral("\r\n\r\n");
const QString kNoExplanation = QStringLiteral("<br><br>");

// What a marked line of the question part is: each takes the next role in
// turn, so a missing or extra marked line shifts every later question.
enum class LineRole { Question, Explanation, Answer };

LineRole NextRole(std::optional<LineRole> last)
{
    if (!last)
        return LineRole::Question;
    switch (*last) {
    case LineRole::Question:
        return LineRole::Explanation;
    case LineRole::Explanation:
        return LineRole::Answer;
    case LineRole::Answer:
        break;
    }
    return LineRole::Question;
}

// The line table: slots 1..k, k as the bank format counts it. Lines from the
// kLineTableSize-th on all land in the last slot, so the last line wins.
struct LineTable {
    std::vector<TextLine> Slots;  // Slots[0] unused
    int SlotCount = 0;            // k: slots to walk
    int PhysicalLines = 0;
    bool LimitReached = false;
};

LineTable SplitIntoSlots(QByteArrayView bytes)
{
    LineTable table;
    table.Slots.reserve(std::min<qsizetype>(bytes.size() / 16 + 2, kLineTableSize + 1));
    table.Slots.emplace_back();
    int k = 1;
    TextLineCursor lines(bytes);
    while (const std::optional<TextLine> line = lines.Next()) {
        table.PhysicalLines = int(line->Number);
        if (size_t(k) < table.Slots.size())
            table.Slots[size_t(k)] = *line;
        else
            table.Slots.push_back(*line);
        if (k >= kLineTableSize)
            table.LimitReached = true;
        else
            ++k;
    }
    // Slot k is the empty slot after the last line, unless the limit was hit.
    if (size_t(k) >= table.Slots.size())
        table.Slots.push_back(TextLine{});
    table.SlotCount = k;
    return table;
}

// Trimming in the bank format removes space characters only.
QString TrimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    if (begin == 0 && end == text.size())
        return text;
    return text.mid(begin, end - begin);
}

// Deciphers the cipher text of one line (after any '#'). A bank has thousands
// of lines, so the hex is decoded straight from the file's bytes into one
// reused buffer and deciphered there, and the key bytes are formed once;
// DecryptString's own parser only runs on a line already known to be
// malformed, to say why.
class LineDecipher {
public:
    explicit LineDecipher(const QString& passPhrase)
    {
        // The cipher keeps the first 32 key bytes: the first 16 characters.
        for (const QChar c : QStringView(passPhrase).left(16)) {
            key_.push_back(std::uint8_t(c.unicode()));
            key_.push_back(std::uint8_t(c.unicode() >> 8));
        }
    }

    QString operator()(QByteArrayView cipherText, qint64 lineNumber, bool marked)
    {
        return TextFromUtf16Le(Decipher(cipherText, lineNumber, marked));
    }

    // The line's clear text appended to text after separator, straight from
    // the deciphered bytes: a continuation line costs no text of its own, and
    // text grows once.
    void AppendTo(QString& text, const QString& separator, QByteArrayView cipherText, qint64 lineNumber, bool marked)
    {
        const std::span<const std::uint8_t> clear = Decipher(cipherText, lineNumber, marked);
        if constexpr (std::endian::native != std::endian::little) {
            text += separator;
            text += TextFromUtf16Le(clear);
        } else {
            const qsizetype at = text.size();
            const qsizetype added = qsizetype(clear.size() / 2);
            text.resize(at + separator.size() + added);
            QChar* out = text.data() + at;
            std::copy(separator.cbegin(), separator.cend(), out);
            if (added > 0)
                std::memcpy(out + separator.size(), clear.data(), std::size_t(added) * 2);
        }
    }

    // Throws what deciphering the line would throw, deciphering no more of
    // it than its first block.
    void Check(QByteArrayView cipherText, qint64 lineNumber, bool marked)
    {
        try {
            bytes_.resize(std::size_t(cipherText.size() / 2));
            if (!DecodeHex(cipherText, bytes_.data())) {
                (void)BytesFromHex(QString::fromLatin1(cipherText));  // throws the reason
                throw QavError(EBADMSG, QStringLiteral("Cipher text is not hexadecimal text"));
            }
            cipher_.CheckFrame(bytes_, key_);
        } catch (const QavError& e) {
            throw Failure(e, lineNumber, marked);
        }
    }

private:
    // The line's message: hex decoded into the reused buffer and deciphered there.
    std::span<const std::uint8_t> Decipher(QByteArrayView cipherText, qint64 lineNumber, bool marked)
    {
        try {
            bytes_.resize(std::size_t(cipherText.size() / 2));
            if (!DecodeHex(cipherText, bytes_.data())) {
                (void)BytesFromHex(QString::fromLatin1(cipherText));  // throws the reason
                throw QavError(EBADMSG, QStringLiteral("Cipher text is not hexadecimal text"));
            }
            return cipher_.DecryptFrame(bytes_, key_);
        } catch (const QavError& e) {
            throw Failure(e, lineNumber, marked);
        }
    }

    static QuestionFileError Failure(const QavError& e, qint64 lineNumber, bool marked)
    {
        return QuestionFileError(EBADMSG,
                                 QStringLiteral("Line %1 of the question file cannot be deciphered%2: %3")
                                     .arg(lineNumber)
                                     .arg(marked ? QStringLiteral(" (after its '#' mark)") : QString())
                                     .arg(e.info().Description),
                                 logsite::DecryptString);
    }

    std::vector<std::uint8_t> key_;
    std::vector<std::uint8_t> bytes_;
    RijndaelCipher cipher_;  // tables and key schedule prepared once for all lines
};

QuestionFileError FileFailure(int number, const QString& what, const QFile& file, const LogSite& procedure)
{
    return QuestionFileError(number, QStringLiteral("%1: %2").arg(what, file.errorString()), procedure);
}

// errno right after a failed QFile call; EIO when the system left none.
int LastErrno(int saved)
{
    return saved != 0 ? saved : EIO;
}

// Opens a bank file for reading; a failure is reported under procedure. The
// file is read in pieces of the loader's choosing, unbuffered, so that Qt's
// read buffer never reads ahead of them.
void OpenBankFile(QFile& file, const LogSite& procedure)
{
    if (QFileInfo(file.fileName()).isDir())
        throw QuestionFileError(EISDIR, QStringLiteral("The question file cannot be opened: it is a folder"),
                                procedure);
    // Opening a named pipe waits for a writer that may never come: the
    // catalogue would hang the program before its window shows.
    struct stat st {};
    if (::stat(file.fileName().toLocal8Bit().constData(), &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)))
        throw QuestionFileError(EINVAL, QStringLiteral("The question file cannot be opened: it is a pipe, not a file"),
                                procedure);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw FileFailure(LastErrno(errno), QStringLiteral("The question file cannot be opened"), file, procedure);
}

// What a reading of a bank keeps: every text, or only the answers.
enum class Keep { Everything, Answers };

LoadedBank ReadBank(QByteArrayView fileBytes, const QString& passPhrase, const SlotProgress& onSlot, Keep keep)
{
    LoadReport report;
    const LineTable table = SplitIntoSlots(fileBytes);
    report.PhysicalLines = table.PhysicalLines;
    report.LineLimitReached = table.LimitReached;

    LineDecipher decipher(passPhrase);
    QString intro;
    std::vector<QuestionRecord> questions;
    int header = 1;  // header line to come, 5 once the question part began
    // The role of the last marked line of the question part: marked lines
    // take the roles in turn, question, explanation, answer, question ...
    std::optional<LineRole> role;
    int started = 0;        // questions started and kept
    bool dropping = false;  // inside a question beyond kMaxQuestions
    QString collectingQuestion;
    // An explanation or answer is not cleared when a question starts: a
    // question without its own line keeps the one before it.
    QString collectingExplanation;
    QString collectingAnswer;

    // One-letter answers share one text per letter: a bank holds a thousand
    // of them, and a session keeps the answer keys of all banks with scores.
    std::array<QString, 128> letters;
    const auto shared = [&letters](QString answer) {
        if (answer.size() != 1 || answer.front().unicode() >= letters.size())
            return answer;
        QString& letter = letters[answer.front().unicode()];
        if (letter.isNull())
            letter = std::move(answer);
        return letter;
    };
    const auto store = [&] {
        QuestionRecord record;
        record.Question = TrimBlanks(collectingQuestion);
        record.Explanation = TrimBlanks(collectingExplanation);
        switch (ReadAnswerLine(TrimBlanks(collectingAnswer), record)) {
        case AnswerLineForm::Classic:
            record.Answer = shared(std::move(record.Answer));
            report.BadAnswerLength = report.BadAnswerLength || record.Answer.size() != 1;
            break;
        case AnswerLineForm::Extended:
            break;
        case AnswerLineForm::Unreadable:
            ++report.UnreadableAnswers;
            break;
        }
        if (record.Explanation == kNoExplanation)
            record.Explanation = DefaultExplanation(record);
        questions.push_back(std::move(record));
    };

    for (int slot = 1; slot <= table.SlotCount; ++slot) {
        if (onSlot)
            onSlot();
        const TextLine& line = table.Slots[size_t(slot)];
        if (line.Text.isEmpty())
            continue;
        QByteArrayView text = line.Text;
        const bool marked = text.front() == '#';
        if (marked)
            text = text.sliced(1);

        if (header <= 4) {
            // The title line fills the intro first; the first intro line replaces it.
            if (keep == Keep::Answers)
                decipher.Check(text, line.Number, marked);
            else if (header <= 2)
                intro = decipher(text, line.Number, marked);
            else
                intro += kParagraphBreak + decipher(text, line.Number, marked);
            ++header;
            continue;
        }

        if (marked) {
            role = NextRole(role);
            if (*role == LineRole::Question) {
                dropping = started == kMaxQuestions;
                if (dropping)
                    ++report.QuestionsBeyondLimit;
            }
        }
        // Every line is deciphered, or checked, whether it is kept or not.
        const bool wanted = keep == Keep::Everything || (marked && *role == LineRole::Answer && !dropping);
        // A continuation of the question or explanation kept is deciphered
        // straight onto it.
        const bool continues = wanted && !marked && !dropping && role && *role != LineRole::Answer;
        QString clear;
        if (continues)
            decipher.AppendTo(*role == LineRole::Question ? collectingQuestion : collectingExplanation,
                              *role == LineRole::Question ? kLineBreak : kParagraphBreak, text, line.Number, marked);
        else if (wanted)
            clear = decipher(text, line.Number, marked);
        else
            decipher.Check(text, line.Number, marked);

        if (marked) {
            switch (*role) {
            case LineRole::Question:
                if (dropping)
                    break;
                if (started > 0)
                    store();
                collectingQuestion = std::move(clear);
                ++started;
                break;
            case LineRole::Explanation:
                if (!dropping)
                    collectingExplanation = std::move(clear);
                break;
            case LineRole::Answer:
                if (!dropping)
                    collectingAnswer = std::move(clear);
                break;
            }
        } else if (dropping || !role || !wanted) {
            // A continuation of a dropped question, or a plain line before
            // the first question start: ignored; and any continuation when
            // only the answers are kept.
        }
        // Continuations were joined above; plain lines after an answer are
        // ignored.
    }
    if (started > 0)
        store();

    report.Corrupt = report.LineLimitReached || report.QuestionsBeyondLimit > 0 || report.BadAnswerLength;
    return {QuestionBank(std::move(intro), std::move(questions)), report};
}

QByteArray ReadBankFile(const QString& path, qsizetype maxBytes)
{
    QFile file(path);
    OpenBankFile(file, logsite::ReadFile);
    // Read straight into one buffer of the size the file says it has (one
    // byte more, to see whether it grew), grown only when it holds more: the
    // file's own size, not the limit, decides the memory, and no more than
    // one byte past the limit is ever read.
    const qsizetype limit = maxBytes < std::numeric_limits<qsizetype>::max() ? maxBytes + 1 : maxBytes;
    QByteArray bytes(std::min(std::max<qsizetype>(file.size() + 1, 64 * 1024), limit), Qt::Uninitialized);
    qsizetype have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (have >= limit)
                break;
            bytes.resize(std::min(limit, have + std::max<qsizetype>(have, 64 * 1024)));
        }
        errno = 0;
        const qint64 got = file.read(bytes.data() + have, bytes.size() - have);
        if (got < 0)
            throw FileFailure(LastErrno(errno), QStringLiteral("The question file cannot be read"), file,
                              logsite::ReadFile);
        if (got == 0)
            break;
        have += qsizetype(got);
    }
    if (have > maxBytes)
        throw QuestionFileError(EFBIG, QStringLiteral("The question file is larger than any question bank"),
                                logsite::ReadFile);
    file.close();
    bytes.truncate(have);
    return bytes;
}

}  // namespace

LoadedBank LoadQuestionData(QByteArrayView fileBytes, const QString& passPhrase, const SlotProgress& onSlot)
{
    return ReadBank(fileBytes, passPhrase, onSlot, Keep::Everything);
}

LoadedBank LoadQuestionFile(const QString& path, const QString& passPhrase, const SlotProgress& onSlot,
                            qsizetype maxBytes)
{
    return LoadQuestionData(ReadBankFile(path, maxBytes), passPhrase, onSlot);
}

LoadedBank LoadAnswerKeyData(QByteArrayView fileBytes, const QString& passPhrase)
{
    return ReadBank(fileBytes, passPhrase, {}, Keep::Answers);
}

LoadedBank LoadAnswerKeyFile(const QString& path, const QString& passPhrase, qsizetype maxBytes)
{
    return LoadAnswerKeyData(ReadBankFile(path, maxBytes), passPhrase);
}

QString GetTitle(const QString& path, const QString& passPhrase)
{
    QFile file(path);
    OpenBankFile(file, logsite::GetTitle);

    // Only the first line is read, and only as far as a title can reach: the
    // catalogue reads every file in the folder, and one that is no bank (a
    // huge first line, a link to an endless device) must cost it no more.
    TextLineReader lines(file, kMaxTitleCipherText);
    errno = 0;
    const std::optional<TextLine> line = lines.Next();
    if (lines.ReadFailed())
        throw FileFailure(LastErrno(errno), QStringLiteral("The question file cannot be read"), file,
                          logsite::GetTitle);
    if (!line)
        throw QuestionFileError(ENODATA, QStringLiteral("The question file is empty: it has no title line"),
                                logsite::GetTitle);
    if (line->TooLong)
        throw QuestionFileError(EBADMSG,
                                QStringLiteral("Line 1 of the question file cannot be deciphered: the title line is "
                                               "longer than any title (more than %1 characters of cipher text)")
                                    .arg(kMaxTitleCipherText),
                                logsite::DecryptString);

    LineDecipher decipher(passPhrase);
    return decipher(line->Text, 1, false);
}

}  // namespace qav
