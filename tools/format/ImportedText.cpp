#include "ImportedText.h"

#include "SourceText.h"

#include <QRegularExpression>

#include <vector>

namespace qavbank {
namespace {

bool IsHtml(TextFormat format)
{
    return format == TextFormat::Html || format == TextFormat::Moodle;
}

// Plain text as HTML: escaped, and runs of blanks kept as Moodle keeps them
// ("&nbsp; " for every two blanks).
QString PlainAsHtml(const QString& plain)
{
    return EscapeHtml(plain).replace(QLatin1String("  "), QLatin1String("&nbsp; "));
}

// A part of a text: inside a <pre> block (the tags included) or outside.
struct TextPart {
    QStringView Text;
    bool Pre = false;
};

// The parts of an HTML text; a <pre> without its end runs to the end.
std::vector<TextPart> PreParts(const QString& text)
{
    static const QRegularExpression open(QStringLiteral("<pre(?=[\\s/>])"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression close(QStringLiteral("</pre\\s*>"), QRegularExpression::CaseInsensitiveOption);
    std::vector<TextPart> parts;
    qsizetype at = 0;
    while (at < text.size()) {
        const QRegularExpressionMatch start = open.match(text, at);
        if (!start.hasMatch())
            break;
        const QRegularExpressionMatch end = close.match(text, start.capturedEnd());
        const qsizetype after = end.hasMatch() ? end.capturedEnd() : text.size();
        parts.push_back({QStringView(text).sliced(at, start.capturedStart() - at), false});
        parts.push_back({QStringView(text).sliced(start.capturedStart(), after - start.capturedStart()), true});
        at = after;
    }
    parts.push_back({QStringView(text).sliced(at), false});
    return parts;
}

// Collects bank lines from the parts of a text, line by line.
class LineCollector {
public:
    explicit LineCollector(bool lineEndsBreak) : lineEndsBreak_(lineEndsBreak) {}

    // Text whose line ends end a bank line.
    void Flowing(QStringView text)
    {
        const QString whole = text.toString();
        QStringList pieces = TextLinesOf(whole);
        if (whole.endsWith(u'\n') || whole.endsWith(u'\r'))
            pieces << QString();
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (i > 0)
                EndLine();
            current_ += pieces[i];
        }
    }

    // Text kept as written on the current bank line, its line ends as CR LF.
    void Verbatim(QStringView text) { current_ += TextLinesOf(text.toString()).join(QLatin1String("\r\n")); }

    QStringList Finish()
    {
        EndLine(false);
        return lines_;
    }

private:
    void EndLine(bool lineEnd = true)
    {
        QString line = current_.trimmed();
        current_.clear();
        if (lineEnd && lineEndsBreak_)
            line += QLatin1String("<br>");
        if (!line.isEmpty())
            lines_ << line;
    }

    bool lineEndsBreak_;
    QString current_;
    QStringList lines_;
};

// A choice that is a run of paragraphs without them; otherwise html itself.
QString WithoutParagraphs(const QString& html)
{
    static const QRegularExpression first(QStringLiteral("^\\s*<p(?:\\s[^>]*)?>"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression last(QStringLiteral("</p\\s*>\\s*$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression between(QStringLiteral("</p\\s*>\\s*<p(?:\\s[^>]*)?>"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression anyParagraph(QStringLiteral("</?p[\\s/>]"),
                                                 QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch start = first.match(html);
    const QRegularExpressionMatch end = last.match(html);
    if (!start.hasMatch() || !end.hasMatch() || end.capturedStart() < start.capturedEnd())
        return html;
    QString inner = html.sliced(start.capturedEnd(), end.capturedStart() - start.capturedEnd());
    inner.replace(between, QStringLiteral("<br>"));
    return inner.contains(anyParagraph) ? html : inner;
}

// Line breaks and blanks at the end of an HTML text dropped.
QString WithoutTrailingBreaks(QString html)
{
    static const QRegularExpression trailing(QStringLiteral("(?:\\s|&nbsp;|<br\\s*/?>)+$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return html.remove(trailing);
}

}  // namespace

TextFormat XmlTextFormat(QStringView name)
{
    if (name == u"html")
        return TextFormat::Html;
    if (name == u"plain_text")
        return TextFormat::Plain;
    if (name == u"markdown")
        return TextFormat::Markdown;
    return TextFormat::Moodle;
}

QString EscapeHtml(const QString& plain)
{
    QString out;
    out.reserve(plain.size());
    for (const QChar c : plain) {
        if (c == u'&')
            out += QLatin1String("&amp;");
        else if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'>')
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}

QStringList BankLines(const QString& text, TextFormat format)
{
    const QString trimmed = text.trimmed();
    LineCollector lines(format != TextFormat::Html);
    if (!IsHtml(format)) {
        lines.Flowing(PlainAsHtml(trimmed));
        return lines.Finish();
    }
    for (const TextPart& part : PreParts(trimmed)) {
        if (part.Pre)
            lines.Verbatim(part.Text);
        else
            lines.Flowing(part.Text);
    }
    return lines.Finish();
}

QStringList ChoiceLines(const QString& text, TextFormat format)
{
    if (!IsHtml(format))
        return BankLines(text, format);
    return BankLines(WithoutTrailingBreaks(WithoutParagraphs(text.trimmed())), format);
}

}  // namespace qavbank
