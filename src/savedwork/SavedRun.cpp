#include "savedwork/SavedRun.h"

#include "common/ErrorLog.h"
#include "common/FolderLock.h"
#include "common/QavError.h"
#include "common/SafeFile.h"
#include "questionbank/QuestionBank.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <cerrno>
#include <limits>
#include <optional>

namespace qav {
namespace {

QByteArray ZeroFilled(qint64 value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0');
}

// The text without its blanks: blanks carry nothing and may stand anywhere.
QByteArray WithoutBlanks(QByteArrayView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char* end = std::remove_copy(text.begin(), text.end(), out.data(), ' ');
    out.truncate(end - out.data());
    return out;
}

[[noreturn]] void NotADigit(qsizetype at)
{
    throw QavError(EBADMSG, QStringLiteral("The saved run has a character other than a digit at place %1").arg(at));
}

// The number written at text[from, from + width); places past the end count
// as nothing (0). Saturates rather than overflowing on an absurd run of digits.
qint64 Number(const QByteArray& text, qsizetype from, qsizetype width)
{
    qint64 value = 0;
    for (qsizetype i = from; i < from + width && i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            NotADigit(i);
        value = std::min<qint64>(value * 10 + (c - '0'), std::numeric_limits<qint32>::max());
    }
    return value;
}

bool AllDigits(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A field wider than its width holds a value that needed the room: no zero fill.
bool FitsWidth(QByteArrayView field, int width)
{
    return field.size() == width || (field.size() > width && field.front() != '0');
}

struct Line1 {
    qint64 hours, minutes, current, furthest, seconds;
};

// Whether line 1 reads as the exam window leaves a run: minutes and seconds
// as the countdown keeps them; right after Start position 1 with none passed,
// later the current position at most the furthest; and, when the answers line
// is there, an answer at every position before the furthest (Next does not
// move on without one) and at most one more, at the furthest.
bool LeftByARun(const Line1& l, int count, qsizetype answers)
{
    if (l.minutes > 59 || l.seconds > 59)
        return false;
    if (l.furthest == 0 ? l.current != 1 : l.current > l.furthest)
        return false;
    return answers < 0
        || (answers >= std::max<qint64>(l.furthest - 1, 0)
            && answers <= std::min<qint64>(std::max<qint64>(l.furthest, 1), count));
}

// Line 1 with one of its fields wider than the fixed layout: the widths that
// read as a run of this bank (positions 1 to count + 1; only a value that
// needs the room stands in a wider field). Hours of three digits or more
// next to positions of four can give more than one reading: the first one
// LeftByARun accepts is taken, else the first of all. answers is the length
// of the answers line, or -1 when the text ends before it.
std::optional<Line1> ReadWideLine1(QByteArrayView line, int count, qsizetype answers)
{
    const qsizetype extra = line.size() - 12;
    if (extra <= 0 || !AllDigits(line))
        return std::nullopt;
    std::optional<Line1> first;
    // Positions take at most one digit more than their fields, so the hours
    // take all the rest but two at least: only these few splits can read.
    for (qsizetype hourExtra = std::max<qsizetype>(extra - 2, 0); hourExtra <= extra; ++hourExtra) {
        for (qsizetype currentExtra = 0; currentExtra <= std::min<qsizetype>(extra - hourExtra, 1); ++currentExtra) {
            const qsizetype furthestExtra = extra - hourExtra - currentExtra;
            const qsizetype hw = 2 + hourExtra, cw = 3 + currentExtra, fw = 3 + furthestExtra;
            const QByteArrayView h = line.sliced(0, hw), c = line.sliced(hw + 2, cw), f = line.sliced(hw + 2 + cw, fw);
            if (!FitsWidth(h, 2) || !FitsWidth(c, 3) || !FitsWidth(f, 3) || c.size() > 4 || f.size() > 4)
                continue;
            const qint64 current = c.toLongLong(), furthest = f.toLongLong();
            if (current < 1 || current > count + 1 || furthest > count + 1)
                continue;
            // Hours beyond what the countdown holds read as the most it holds.
            const qint64 hours = h.size() > 10 ? std::numeric_limits<qint32>::max() : h.toLongLong();
            const Line1 read{hours, line.sliced(hw, 2).toLongLong(), current, furthest,
                             line.sliced(hw + 2 + cw + fw, 2).toLongLong()};
            if (LeftByARun(read, count, answers))
                return read;
            if (!first)
                first = read;
        }
    }
    return first;
}

// Line 2 with one question number of four digits (the 1000th question of a
// full bank): the first place where reading it gives question numbers of the
// bank throughout, each once. Before the wide field the numbers stand at
// their fixed places, after it one character later; so one pass over the
// line tells, for every place, whether the numbers before it are good and
// distinct, another whether those after it are, and a third, moving the
// place along, whether the two sets meet and whether the wide number is in
// either.
std::optional<std::vector<int>> ReadWideLine2(QByteArrayView line, int count)
{
    if (count < 1 || line.size() != 3 * qsizetype(count) + 1 || !AllDigits(line))
        return std::nullopt;
    const size_t n = size_t(count);
    const auto digits = [&line](qsizetype at, qsizetype width) {
        int value = 0;
        for (qsizetype i = at; i < at + width; ++i)
            value = value * 10 + (line[i] - '0');
        return value;
    };
    const auto valid = [count](int q) { return q >= 1 && q <= count; };
    // The number of field k (0-based) read before the wide field, and after it.
    std::vector<int> before(n), after(n);
    for (size_t k = 0; k < n; ++k) {
        before[k] = digits(3 * qsizetype(k), 3);
        after[k] = digits(3 * qsizetype(k) + 1, 3);
    }
    // Whether the fields before k (after k) are question numbers of the bank,
    // each once.
    std::vector<char> goodBefore(n + 1, 0), goodAfter(n + 1, 0);
    {
        std::vector<char> seen(n + 1, 0);
        goodBefore[0] = 1;
        for (size_t k = 0; k < n; ++k) {
            const int q = before[k];
            goodBefore[k + 1] = goodBefore[k] && valid(q) && !seen[size_t(q)];
            if (!goodBefore[k + 1])
                break;
            seen[size_t(q)] = 1;
        }
        std::fill(seen.begin(), seen.end(), 0);
        goodAfter[n - 1] = 1;
        for (size_t k = n - 1; k > 0; --k) {
            const int q = after[k];
            goodAfter[k - 1] = goodAfter[k] && valid(q) && !seen[size_t(q)];
            if (!goodAfter[k - 1])
                break;
            seen[size_t(q)] = 1;
        }
    }
    // How often each number stands before and after the wide field k, and
    // how many pairs of equal numbers the two sides hold between them.
    std::vector<int> inBefore(n + 1, 0), inAfter(n + 1, 0);
    for (size_t k = 1; k < n; ++k)
        if (valid(after[k]))
            ++inAfter[size_t(after[k])];
    qint64 shared = 0;
    for (size_t k = 0; k < n; ++k) {
        if (k > 0) {
            if (const int q = before[k - 1]; valid(q)) {
                shared += inAfter[size_t(q)];
                ++inBefore[size_t(q)];
            }
            if (const int q = after[k]; valid(q)) {
                shared -= inBefore[size_t(q)];
                --inAfter[size_t(q)];
            }
        }
        const int wide = digits(3 * qsizetype(k), 4);
        if (line[3 * qsizetype(k)] == '0' || !valid(wide) || !goodBefore[k] || !goodAfter[k] || shared != 0
            || inBefore[size_t(wide)] != 0 || inAfter[size_t(wide)] != 0)
            continue;
        std::vector<int> order(n);
        std::copy(before.begin(), before.begin() + qsizetype(k), order.begin());
        order[k] = wide;
        std::copy(after.begin() + qsizetype(k) + 1, after.end(), order.begin() + qsizetype(k) + 1);
        return order;
    }
    return std::nullopt;
}

// Where a position holds several choices, the answers line holds this mark,
// and the line after it, starting with kSeveralTag, lists the positions with
// their letters: "qav2:3=ac,7=bde".
constexpr char kSeveralPlace = '*';
constexpr char kSeveralTag[] = "qav2:";

// Takes the line of several choices off the end of text, and returns what it
// holds by position. A text without one is left as it is. A line of this
// kind that this version cannot read (another version, a position outside
// the bank or out of order, letters other than two or more of a to f in
// order) throws QavError (EBADMSG): it is never read as something else.
std::map<int, Answer> TakeSeveralLine(QByteArray& text, int count)
{
    std::map<int, Answer> several;
    // An extension line: after a line end, "qav", a version number and ':'.
    qsizetype at = text.lastIndexOf("\r\nqav");
    if (at < 0)
        return several;
    qsizetype colon = at + 5;
    while (colon < text.size() && std::isdigit(static_cast<unsigned char>(text[colon])))
        ++colon;
    if (colon == at + 5 || colon >= text.size() || text[colon] != ':')
        return several;
    const QByteArray line = text.mid(at + 2);
    text.truncate(at);
    const auto refuse = [] {
        throw QavError(EBADMSG, QStringLiteral("the saved answers of several choices cannot be read"));
    };
    if (!line.startsWith(kSeveralTag))
        refuse();
    int last = 0;
    for (const QByteArray& entry : line.mid(qsizetype(std::strlen(kSeveralTag))).split(',')) {
        const qsizetype equals = entry.indexOf('=');
        bool ok = false;
        const int position = equals > 0 && equals <= 4 ? entry.first(equals).toInt(&ok) : 0;
        const QByteArray letters = entry.mid(equals + 1);
        const Answer answer = Answer::OfLetters(QString::fromLatin1(letters));
        if (!ok || position <= last || position > count || answer.Count() < 2 || answer.Within(kMostChoices) != answer
            || LettersOf(answer).toLatin1() != letters)
            refuse();
        several[position] = answer;
        last = position;
    }
    return several;
}

}  // namespace

QByteArray SavedRunText(const RunSnapshot& run)
{
    QByteArray text = ZeroFilled(run.Time.Hours.count(), 2) + ZeroFilled(run.Time.Minutes.count(), 2)
        + ZeroFilled(run.CurrentPosition, 3) + ZeroFilled(run.FurthestPosition, 3)
        + ZeroFilled(run.Time.Seconds.count(), 2) + "\r\n";
    for (const int question : run.Order)
        text += ZeroFilled(question, 3);
    text += "\r\n";
    // The answers up to the last one given. A position before it without an
    // answer (a damaged file read back) keeps its place with "x", which reads
    // as no answer, so every answer after it stays at its own position.
    const size_t answered = std::min(run.Order.size(), run.Answers.size());
    size_t last = answered;
    while (last > 0 && run.Answers[last - 1].IsEmpty())
        --last;
    QByteArray several;
    for (size_t p = 0; p < last; ++p) {
        const Answer answer = run.Answers[p];
        if (answer.Count() > 1) {
            // Several choices at one position: the answers line holds its
            // place, the line of several choices what was chosen there.
            text += kSeveralPlace;
            several += (several.isEmpty() ? QByteArray(kSeveralTag) : QByteArray(",")) + QByteArray::number(p + 1)
                + '=' + LettersOf(answer).toLatin1();
        } else {
            text += answer.IsEmpty() ? QByteArray("x") : LettersOf(answer).toLatin1();
        }
    }
    if (!several.isEmpty())
        text += "\r\n" + several;
    return text;
}

namespace {

RunSnapshot ReadClassicRun(const QByteArray& c, int count)
{
    RunSnapshot run;
    run.Order.assign(size_t(count), 0);
    run.Answers.assign(size_t(count), Answer());
    const auto set = [&run](const Line1& l) {
        run.Time.Hours = std::chrono::hours(std::min<qint64>(l.hours, std::numeric_limits<qint32>::max()));
        run.Time.Minutes = std::chrono::minutes(std::min<qint64>(l.minutes, 99));
        run.CurrentPosition = int(std::min<qint64>(l.current, 9999));
        run.FurthestPosition = int(std::min<qint64>(l.furthest, 9999));
        run.Time.Seconds = std::chrono::seconds(std::min<qint64>(l.seconds, 99));
    };
    // A letter of a choice (a to f) in either case; any other character is
    // no answer.
    const auto answerAt = [&c](qsizetype at) {
        const Choice choice = ChoiceOfKey(static_cast<unsigned char>(c[at]));
        return ButtonOf(choice) <= kMostChoices ? Answer(choice) : Answer();
    };

    // A text written with every value within its field has its line ends at
    // fixed places; one with a wider value is read line by line. Line 1 runs
    // to its line end, or to the end of a text cut before it; a text cut
    // inside line 2 is read as far as it goes.
    const qsizetype end1 = c.indexOf("\r\n");
    const qsizetype line1Length = end1 < 0 ? c.size() : end1;
    const qsizetype end2 = end1 < 0 ? -1 : c.indexOf("\r\n", end1 + 2);
    const qsizetype line2Length = end2 < 0 ? -1 : end2 - end1 - 2;
    const qsizetype answers = end2 < 0 ? -1 : c.size() - end2 - 2;
    const std::optional<Line1> wide1 =
        line1Length > 12 ? ReadWideLine1(QByteArrayView(c).first(line1Length), count, answers) : std::nullopt;
    const std::optional<std::vector<int>> wide2 =
        line2Length == 3 * qsizetype(count) + 1 ? ReadWideLine2(QByteArrayView(c).sliced(end1 + 2, line2Length), count)
                                                : std::nullopt;
    if ((end1 == 12 || wide1) && (line2Length == 3 * qsizetype(count) || wide2 || end2 < 0)) {
        if (wide1)
            set(*wide1);
        else
            set({Number(c, 0, 2), Number(c, 2, 2), Number(c, 4, 3), Number(c, 7, 3), Number(c, 10, 2)});
        if (wide2)
            run.Order = *wide2;
        else
            for (int k = 1; k <= count; ++k)
                run.Order[size_t(k - 1)] = int(Number(c, line1Length + 2 + 3 * qsizetype(k - 1), 3));
        for (int p = 1; p <= count && end2 >= 0; ++p)
            if (const qsizetype at = end2 + 2 + p - 1; at < c.size())
                run.Answers[size_t(p - 1)] = answerAt(at);
        return run;
    }

    // The fixed places: line 1 in its 12 characters, the line end skipped,
    // then three digits a question and one character an answer.
    set({Number(c, 0, 2), Number(c, 2, 2), Number(c, 4, 3), Number(c, 7, 3), Number(c, 10, 2)});
    for (int k = 1; k <= count; ++k)
        run.Order[size_t(k - 1)] = int(Number(c, 14 + 3 * qsizetype(k - 1), 3));
    for (int p = 1; p <= count; ++p)
        if (const qsizetype at = 16 + 3 * qsizetype(count) + p - 1; at < c.size())
            run.Answers[size_t(p - 1)] = answerAt(at);
    return run;
}

}  // namespace

RunSnapshot ReadSavedRun(QByteArrayView text, int count)
{
    QByteArray c = WithoutBlanks(text);
    // The line of several choices, if any, follows the answers line; what
    // comes before it is read as a file without one.
    const std::map<int, Answer> several = TakeSeveralLine(c, count);
    // A text cut between a CR and its LF ends before the CR.
    if (c.endsWith('\r'))
        c.chop(1);
    RunSnapshot run = ReadClassicRun(c, count);
    // A position of several choices holds its place in the answers line with
    // a mark that reads as no answer there.
    for (const auto& [position, answer] : several)
        if (run.Answers[size_t(position - 1)].IsEmpty())
            run.Answers[size_t(position - 1)] = answer;
    return run;
}

void FitToBank(RunSnapshot& run, const QuestionBank& bank)
{
    for (size_t p = 0; p < run.Answers.size() && p < run.Order.size(); ++p) {
        const QuestionRecord& question = bank.Question(run.Order[p]);
        Answer& answer = run.Answers[p];
        answer = answer.Within(question.ChoiceCount);
        if (answer.Count() > 1 && question.Kind != QuestionKind::SeveralRight)
            answer = Answer();
    }
}

RunSnapshot ReadSavedRunFile(const QString& path, int questionCount)
{
    return ReadSavedRun(ReadSavedRunBytes(path), questionCount);
}

QByteArray ReadSavedRunBytes(const QString& path)
{
    // A saved run of the largest bank is about 4 KB; blanks aside, nothing
    // beyond its first characters is read.
    constexpr qsizetype kMaxSavedRunBytes = 1024 * 1024;
    safefile::ReadResult file = safefile::ReadRegularFile(path, kMaxSavedRunBytes);
    if (file.error != 0)
        ThrowSystemError(file.error);
    return std::move(file.bytes);
}

void WriteSavedFile(const QString& path, const QByteArray& text)
{
    // Another program may be saving into the same folder: the rename into
    // place takes its turn.
    ReplaceUnderFolderLock(path, text);
}

}  // namespace qav
