#include "common/PaneHtml.h"

#include <QRegularExpression>

#include <array>
#include <map>
#include <vector>

namespace qav {
namespace {

// ---- Images ----------------------------------------------------------------

int BigEndian16(const QByteArray& b, qsizetype at)
{
    return (uchar(b[at]) << 8) | uchar(b[at + 1]);
}

qint64 BigEndian32(const QByteArray& b, qsizetype at)
{
    return (qint64(BigEndian16(b, at)) << 16) | BigEndian16(b, at + 2);
}

// The size a JPEG file's frame header gives, found by walking its segments.
std::optional<std::pair<qint64, qint64>> JpegSize(const QByteArray& b)
{
    qsizetype at = 2;
    while (at + 4 <= b.size()) {
        if (uchar(b[at]) != 0xFF)
            return std::nullopt;
        const uchar marker = uchar(b[at + 1]);
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;  // markers without a length
            continue;
        }
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && at + 9 > b.size())
            return std::nullopt;
        if (frame)
            return std::pair{qint64(BigEndian16(b, at + 7)), qint64(BigEndian16(b, at + 5))};
        if (marker == 0xDA)
            return std::nullopt;  // image data before any frame header
        at += 2 + BigEndian16(b, at + 2);
    }
    return std::nullopt;
}

// The type and size of an image file read from its first bytes.
std::optional<PaneImage> SniffImage(const QByteArray& b)
{
    PaneImage image;
    std::optional<std::pair<qint64, qint64>> size;
    if (b.startsWith("\x89PNG\r\n\x1a\n") && b.size() >= 24 && b.mid(12, 4) == "IHDR") {
        image.Format = "png";
        size = std::pair{BigEndian32(b, 16), BigEndian32(b, 20)};
    } else if ((b.startsWith("GIF87a") || b.startsWith("GIF89a")) && b.size() >= 10) {
        image.Format = "gif";
        size = std::pair{qint64(uchar(b[6]) | (uchar(b[7]) << 8)), qint64(uchar(b[8]) | (uchar(b[9]) << 8))};
    } else if (b.startsWith("\xFF\xD8\xFF")) {
        image.Format = "jpeg";
        size = JpegSize(b);
    }
    if (!size)
        return std::nullopt;
    image.Width = int(std::min<qint64>(size->first, INT_MAX));
    image.Height = int(std::min<qint64>(size->second, INT_MAX));
    return image;
}

std::nullopt_t Refuse(QString* whyNot, const QString& why)
{
    if (whyNot)
        *whyNot = why;
    return std::nullopt;
}

// ---- Markup ----------------------------------------------------------------

// What a pane does with a tag.
enum class Treatment {
    Keep,            // as written
    Drop,            // the tag goes, what follows stays
    DropWithContent  // the tag goes with everything up to its end tag
};

struct TagRule {
    QLatin1StringView Name;
    Treatment How;
    bool Unshown;  // named by UnshownParts
};

constexpr std::array kTagRules = {
    TagRule{QLatin1StringView("link"), Treatment::Drop, true},
    TagRule{QLatin1StringView("meta"), Treatment::Drop, true},
    TagRule{QLatin1StringView("base"), Treatment::Drop, true},
    TagRule{QLatin1StringView("head"), Treatment::Drop, true},
    TagRule{QLatin1StringView("style"), Treatment::DropWithContent, true},
    TagRule{QLatin1StringView("script"), Treatment::DropWithContent, true},
    TagRule{QLatin1StringView("title"), Treatment::DropWithContent, true},
    TagRule{QLatin1StringView("iframe"), Treatment::Keep, true},
    TagRule{QLatin1StringView("frame"), Treatment::Keep, true},
    TagRule{QLatin1StringView("frameset"), Treatment::Keep, true},
    TagRule{QLatin1StringView("object"), Treatment::Keep, true},
    TagRule{QLatin1StringView("embed"), Treatment::Keep, true},
    TagRule{QLatin1StringView("applet"), Treatment::Keep, true},
    TagRule{QLatin1StringView("video"), Treatment::Keep, true},
    TagRule{QLatin1StringView("audio"), Treatment::Keep, true},
};

const TagRule* RuleOf(const QString& name)
{
    for (const TagRule& rule : kTagRules)
        if (rule.Name == name)
            return &rule;
    return nullptr;
}

// One piece of markup starting at a '<'.
struct Markup {
    enum Kind {
        Text,      // not markup: a '<' the reader takes as text
        Hiding,    // a '<' that would hide the rest: an unclosed comment or tag, "<!" other than a doctype
        Other,     // a closed comment, a doctype, a processing instruction
        Tag        // a start or end tag
    } Kind = Text;
    qsizetype End = 0;  // just after it
    QString Name;       // of a tag, in lower case
    bool Closing = false;
    QStringView Attributes;  // of a start tag
};

bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Reads the markup of a page at its '<'s, in order. Every search it makes is
// remembered as far as it tells about later ones, so that a page of any
// number of unclosed tags or comments is read in time linear in its length.
class MarkupReader {
public:
    explicit MarkupReader(const QString& page) : page_(page), lastCommentEnd_(page.lastIndexOf(QLatin1String("-->"))) {}

    Markup Read(qsizetype at);

    // Where the content of a tag dropped with its content ends: just after
    // its end tag, or -1 when it has none.
    qsizetype ContentEnd(const Markup& start);

private:
    // The states of the search for a tag's end.
    enum State : quint8 { kOutside = 1, kAfterEquals = 2, kInDouble = 4, kInSingle = 8 };

    static State Step(State state, QChar c);
    qsizetype TagEnd(qsizetype from);

    const QString& page_;
    qsizetype lastCommentEnd_;
    // Per position, the states a search for a tag's end was in there and found
    // no end from: another search reaching it in one of them finds none either.
    std::vector<quint8> noEnd_;
    // Per tag name, where the next "</name" was found by the last search for
    // it (-1: nowhere after it).
    std::map<QString, qsizetype> endTags_;
};

// One character further in the search for a tag's end: a '>' ends the tag
// unless it stands in a quoted attribute value.
MarkupReader::State MarkupReader::Step(State state, QChar c)
{
    if (state == kInDouble || state == kInSingle)
        return c == (state == kInDouble ? u'"' : u'\'') ? kOutside : state;
    if ((c == u'"' || c == u'\'') && state == kAfterEquals)
        return c == u'"' ? kInDouble : kInSingle;
    if (c == u'=')
        return kAfterEquals;
    return c.isSpace() ? state : kOutside;
}

// Just after the '>' that ends the tag whose attributes start at from, or -1.
qsizetype MarkupReader::TagEnd(qsizetype from)
{
    State state = kOutside;
    qsizetype i = from;
    for (; i < page_.size(); ++i) {
        if (!noEnd_.empty() && (noEnd_[size_t(i)] & state))
            break;
        if (page_[i] == u'>' && (state == kOutside || state == kAfterEquals))
            return i + 1;
        state = Step(state, page_[i]);
    }
    if (noEnd_.empty())
        noEnd_.assign(size_t(page_.size()) + 1, 0);
    state = kOutside;
    for (qsizetype k = from; k < i; ++k) {
        noEnd_[size_t(k)] |= state;
        state = Step(state, page_[k]);
    }
    return -1;
}

qsizetype MarkupReader::ContentEnd(const Markup& start)
{
    const auto known = endTags_.find(start.Name);
    qsizetype close = known != endTags_.end() ? known->second : -2;
    if (close == -2 || (close >= 0 && close < start.End)) {
        close = page_.indexOf(QStringLiteral("</") + start.Name, start.End, Qt::CaseInsensitive);
        endTags_[start.Name] = close;
    }
    return close < 0 ? -1 : TagEnd(close + 2 + start.Name.size());
}

Markup MarkupReader::Read(qsizetype at)
{
    Markup m;
    const QStringView rest = QStringView(page_).sliced(at);
    if (rest.startsWith(u"<!--")) {
        const qsizetype close =
            at + 4 <= lastCommentEnd_ ? page_.indexOf(QLatin1String("-->"), at + 4) : qsizetype(-1);
        m.Kind = close < 0 ? Markup::Hiding : Markup::Other;
        m.End = close < 0 ? page_.size() : close + 3;
        return m;
    }
    if (rest.startsWith(u"<!") || rest.startsWith(u"<?")) {
        const bool known = rest.startsWith(u"<?") || rest.startsWith(QLatin1String("<!doctype"), Qt::CaseInsensitive);
        m.End = TagEnd(at + 2);
        m.Kind = known && m.End > 0 ? Markup::Other : Markup::Hiding;
        return m;
    }
    m.Closing = rest.startsWith(u"</");
    const qsizetype nameStart = at + (m.Closing ? 2 : 1);
    if (nameStart >= page_.size() || !IsAsciiLetter(page_[nameStart]))
        return m;
    qsizetype nameEnd = nameStart;
    const auto inName = [&](QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u':'; };
    while (nameEnd < page_.size() && inName(page_[nameEnd]))
        ++nameEnd;
    m.Name = page_.sliced(nameStart, nameEnd - nameStart).toLower();
    m.End = TagEnd(nameEnd);
    m.Kind = m.End < 0 ? Markup::Hiding : Markup::Tag;
    if (m.Kind == Markup::Tag)
        m.Attributes = QStringView(page_).sliced(nameEnd, m.End - 1 - nameEnd);
    return m;
}

// The value of an attribute of a start tag, or a null string.
QString AttributeValue(QStringView attributes, QLatin1StringView name)
{
    static const auto pattern = [](const char* attribute) {
        const QString value = QStringLiteral("(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))");
        return QRegularExpression(QStringLiteral("(?:^|\\s)%1\\s*=\\s*%2").arg(QLatin1String(attribute), value),
                                  QRegularExpression::CaseInsensitiveOption);
    };
    static const QRegularExpression source = pattern("src");
    static const QRegularExpression alt = pattern("alt");
    const QRegularExpressionMatch m = (name == QLatin1String("src") ? source : alt).match(attributes.toString());
    if (!m.hasMatch())
        return {};
    for (int group = 1; group <= 3; ++group)
        if (m.capturedStart(group) >= 0)
            return m.captured(group);
    return {};
}

// What an image a pane cannot show becomes: its alt text in brackets.
QString ImageStandIn(QStringView attributes)
{
    QString alt = AttributeValue(attributes, QLatin1StringView("alt")).trimmed();
    alt.replace(u'<', QLatin1String("&lt;")).replace(u'>', QLatin1String("&gt;"));
    return QLatin1Char('[') + (alt.isEmpty() ? QStringLiteral("image") : alt) + QLatin1Char(']');
}

// Walks the markup of a page: visit(reader, at, markup) for each '<' that
// starts markup (text '<' included), and goes on after what it returns (an
// index in page, beyond at).
template <class Visit>
void WalkMarkup(const QString& page, Visit&& visit)
{
    MarkupReader reader(page);
    qsizetype at = 0;
    while ((at = page.indexOf(u'<', at)) >= 0)
        at = visit(reader, at, reader.Read(at));
}

QString Article(const QString& word)
{
    return QStringView(u"aeiou").contains(word.front()) ? QStringLiteral("an") : QStringLiteral("a");
}

}  // namespace

std::optional<PaneImage> ImageOfBytes(const QByteArray& bytes, QString* whyNot)
{
    if (bytes.size() > kMaxPaneImageBytes)
        return Refuse(whyNot, QStringLiteral("is larger than 1 MiB (%1 bytes)").arg(bytes.size()));
    std::optional<PaneImage> image = SniffImage(bytes);
    if (!image)
        return Refuse(whyNot, QStringLiteral("is not a PNG, JPEG or GIF image"));
    if (image->Width < 1 || image->Height < 1 || image->Width > kMaxPaneImageSide ||
        image->Height > kMaxPaneImageSide)
        return Refuse(whyNot, QStringLiteral("is %1 by %2 pixels; at most %3 are shown on a side")
                                  .arg(image->Width)
                                  .arg(image->Height)
                                  .arg(kMaxPaneImageSide));
    image->Bytes = bytes;
    return image;
}

std::optional<PaneImage> EmbeddedImage(QStringView source, QString* whyNot)
{
    source = source.trimmed();
    if (!source.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return Refuse(whyNot, QStringLiteral("is not embedded in the page (a pane fetches nothing)"));
    const qsizetype comma = source.indexOf(u',');
    const QStringList header = comma < 0 ? QStringList() : source.sliced(5, comma - 5).toString().toLower().split(u';');
    if (header.isEmpty() || !header.contains(QLatin1String("base64")))
        return Refuse(whyNot, QStringLiteral("is not a data: URI of base64"));
    static const std::pair<QLatin1StringView, const char*> kTypes[] = {
        {QLatin1StringView("image/png"), "png"}, {QLatin1StringView("image/jpeg"), "jpeg"},
        {QLatin1StringView("image/gif"), "gif"}};
    const char* format = nullptr;
    for (const auto& [type, name] : kTypes)
        if (header.front().trimmed() == type)
            format = name;
    if (!format)
        return Refuse(whyNot, QStringLiteral("is not a PNG, JPEG or GIF image"));
    const QStringView data = source.sliced(comma + 1);
    if (data.size() > (kMaxPaneImageBytes + 2) / 3 * 4 + 3 * data.count(u'%'))
        return Refuse(whyNot, QStringLiteral("is larger than 1 MiB"));
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        QByteArray::fromPercentEncoding(data.toLatin1()), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return Refuse(whyNot, QStringLiteral("is not valid base64"));
    std::optional<PaneImage> image = ImageOfBytes(*decoded, whyNot);
    if (image && qstrcmp(image->Format, format) != 0)
        return Refuse(whyNot, QStringLiteral("is not the %1 image its data: URI says")
                                  .arg(QString::fromLatin1(format).toUpper()));
    return image;
}

QString ImageDataUri(const PaneImage& image)
{
    return QStringLiteral("data:image/%1;base64,").arg(QLatin1String(image.Format)) +
           QString::fromLatin1(image.Bytes.toBase64());
}

QString PaneHtml(const QString& page)
{
    QString out;
    qsizetype copied = 0;  // page up to here is in out
    const auto replace = [&](qsizetype from, qsizetype to, const QString& with) {
        out += QStringView(page).sliced(copied, from - copied);
        out += with;
        copied = to;
        return to;
    };
    WalkMarkup(page, [&](MarkupReader& reader, qsizetype at, const Markup& m) -> qsizetype {
        // A '<' that is text is written as such, so that what is dropped
        // after it cannot make it start a tag.
        if (m.Kind == Markup::Hiding || m.Kind == Markup::Text)
            return replace(at, at + 1, QStringLiteral("&lt;"));
        if (m.Kind != Markup::Tag)
            return std::max(m.End, at + 1);
        if (m.Name == QLatin1String("img") && !m.Closing) {
            if (EmbeddedImage(AttributeValue(m.Attributes, QLatin1StringView("src"))))
                return m.End;
            return replace(at, m.End, ImageStandIn(m.Attributes));
        }
        const TagRule* rule = RuleOf(m.Name);
        if (!rule || rule->How == Treatment::Keep)
            return m.End;
        const qsizetype contentEnd = rule->How == Treatment::DropWithContent && !m.Closing ? reader.ContentEnd(m) : -1;
        return replace(at, contentEnd > 0 ? contentEnd : m.End, QString());
    });
    if (copied == 0)
        return page;
    out += QStringView(page).sliced(copied);
    return out;
}

QStringList UnshownParts(const QString& fragment)
{
    QStringList parts;
    const auto add = [&](const QString& part) {
        if (!parts.contains(part))
            parts << part;
    };
    WalkMarkup(fragment, [&](MarkupReader&, qsizetype at, const Markup& m) -> qsizetype {
        if (m.Kind == Markup::Hiding)
            add(QStringView(fragment).sliced(at).startsWith(QLatin1String("<!--"))
                    ? QStringLiteral("an unclosed comment (<!--), which the pane shows as text")
                    : QStringLiteral("a '<' that starts markup without an end, which the pane shows as text"));
        if (m.Kind != Markup::Tag)
            return std::max(m.End, at + 1);
        if (m.Name == QLatin1String("img") && !m.Closing) {
            const QString source = AttributeValue(m.Attributes, QLatin1StringView("src"));
            QString whyNot;
            if (!EmbeddedImage(source, &whyNot))
                add(QStringLiteral("the image \"%1\", which %2").arg(ShortName(source), whyNot));
        } else if (const TagRule* rule = RuleOf(m.Name); rule && rule->Unshown) {
            add(QStringLiteral("%1 <%2> tag, which the pane does not show").arg(Article(m.Name), m.Name));
        }
        return m.End;
    });
    return parts;
}

QString ShortName(const QString& name)
{
    constexpr qsizetype kLongest = 60;
    return name.size() <= kLongest ? name : name.first(kLongest - 1) + QChar(0x2026);
}

QStringList ImageSources(const QString& fragment)
{
    QStringList sources;
    WalkMarkup(fragment, [&](MarkupReader&, qsizetype at, const Markup& m) -> qsizetype {
        if (m.Kind == Markup::Tag && !m.Closing && m.Name == QLatin1String("img"))
            sources << AttributeValue(m.Attributes, QLatin1StringView("src"));
        return std::max(m.End, at + 1);
    });
    return sources;
}

}  // namespace qav
