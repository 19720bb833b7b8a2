// A bank's questions as Moodle XML: a category named after the bank's title,
// then one multichoice (or truefalse) question each, its texts HTML, its choices in the
// bank's order (not shuffled: explanations may name the letters). Images the
// bank carries as data: URIs go out as the files Moodle keeps them in.
#include "BankFormats.h"

#include "common/PaneHtml.h"

#include <QXmlStreamWriter>

namespace qavbank {
namespace {

// A text with its images as files: "@@PLUGINFILE@@/image1.png" in the HTML.
struct XmlTextOut {
    QString Html;
    std::vector<std::pair<QString, QByteArray>> Files;  // name, bytes
};

// html with every embedded image made a file; imageCount numbers the files
// of a question.
XmlTextOut WithImageFiles(QString html, int& imageCount)
{
    XmlTextOut out;
    RewriteImageSources(html, [&](const QString& source) -> std::optional<QString> {
        const std::optional<qav::PaneImage> image = qav::EmbeddedImage(source);
        if (!image)
            return source;
        const QString name = QStringLiteral("image%1.%2")
                                 .arg(++imageCount)
                                 .arg(qstrcmp(image->Format, "jpeg") == 0 ? "jpg" : image->Format);
        out.Files.emplace_back(name, image->Bytes);
        return QStringLiteral("@@PLUGINFILE@@/") + name;
    });
    out.Html = std::move(html);
    return out;
}

// The first character of text that XML 1.0 cannot carry, or nothing.
std::optional<char32_t> UnfitForXml(const QString& text)
{
    for (const char32_t c : text.toUcs4()) {
        const bool fit = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        if (!fit)
            return c;
    }
    return std::nullopt;
}

class MoodleXmlWriter {
public:
    explicit MoodleXmlWriter(QByteArray& out) : xml_(&out) { xml_.setAutoFormatting(true); }

    void Write(const QString& title, const std::vector<AuthoredQuestion>& questions);

private:
    void Category(const QString& title);
    void Question(int number, const AuthoredQuestion& q);
    void Text(const QString& element, const QString& html, int& imageCount, const QString* fraction = nullptr);
    void TextValue(const QString& html, int number);

    QXmlStreamWriter xml_;
    int number_ = 0;
};

void MoodleXmlWriter::Write(const QString& title, const std::vector<AuthoredQuestion>& questions)
{
    xml_.writeStartDocument();
    xml_.writeStartElement(QStringLiteral("quiz"));
    Category(title);
    for (size_t i = 0; i < questions.size(); ++i)
        Question(int(i + 1), questions[i]);
    xml_.writeEndElement();
    xml_.writeEndDocument();
}

void MoodleXmlWriter::Category(const QString& title)
{
    xml_.writeStartElement(QStringLiteral("question"));
    xml_.writeAttribute(QStringLiteral("type"), QStringLiteral("category"));
    xml_.writeStartElement(QStringLiteral("category"));
    xml_.writeTextElement(QStringLiteral("text"),
                          QStringLiteral("$course$/top/") + QString(title).replace(u'/', QLatin1String("//")));
    xml_.writeEndElement();
    xml_.writeEndElement();
}

void MoodleXmlWriter::Question(int number, const AuthoredQuestion& q)
{
    number_ = number;
    int imageCount = 0;
    const bool trueFalse = IsPlatformTrueFalse(q);
    const bool several = q.Kind == qav::QuestionKind::SeveralRight;
    xml_.writeStartElement(QStringLiteral("question"));
    xml_.writeAttribute(QStringLiteral("type"),
                        trueFalse ? QStringLiteral("truefalse") : QStringLiteral("multichoice"));
    xml_.writeStartElement(QStringLiteral("name"));
    xml_.writeTextElement(QStringLiteral("text"), QStringLiteral("Question %1").arg(number));
    xml_.writeEndElement();
    Text(QStringLiteral("questiontext"), q.Text, imageCount);
    Text(QStringLiteral("generalfeedback"), q.Explanation, imageCount);
    xml_.writeTextElement(QStringLiteral("defaultgrade"), QStringLiteral("1"));
    xml_.writeTextElement(QStringLiteral("penalty"), QStringLiteral("0"));
    xml_.writeTextElement(QStringLiteral("hidden"), QStringLiteral("0"));
    if (trueFalse) {
        // The platform's answers, in its order and its words.
        for (const char* answer : {"true", "false"}) {
            xml_.writeStartElement(QStringLiteral("answer"));
            const bool right = (q.Right() == 0) == (qstrcmp(answer, "true") == 0);
            xml_.writeAttribute(QStringLiteral("fraction"), right ? QStringLiteral("100") : QStringLiteral("0"));
            xml_.writeAttribute(QStringLiteral("format"), QStringLiteral("moodle_auto_format"));
            xml_.writeTextElement(QStringLiteral("text"), QLatin1String(answer));
            xml_.writeStartElement(QStringLiteral("feedback"));
            xml_.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
            xml_.writeTextElement(QStringLiteral("text"), QString());
            xml_.writeEndElement();
            xml_.writeEndElement();
        }
        xml_.writeEndElement();
        return;
    }
    xml_.writeTextElement(QStringLiteral("single"), several ? QStringLiteral("false") : QStringLiteral("true"));
    xml_.writeTextElement(QStringLiteral("shuffleanswers"), QStringLiteral("false"));
    xml_.writeTextElement(QStringLiteral("answernumbering"), QStringLiteral("abc"));
    // "Select one or more:" on the platform's page for "Select all that apply.".
    xml_.writeTextElement(QStringLiteral("showstandardinstruction"),
                          several && q.Hint == qav::ChooseHint::All ? QStringLiteral("1") : QStringLiteral("0"));
    const QString rightWeight = several ? WeightOfRight(q) : QStringLiteral("100");
    const QString wrongWeight = several ? QStringLiteral("-100") : QStringLiteral("0");
    for (qsizetype i = 0; i < q.Choices.size(); ++i)
        Text(QStringLiteral("answer"), q.Choices[i], imageCount, q.IsRight(i) ? &rightWeight : &wrongWeight);
    xml_.writeEndElement();
}

// An HTML text element with its files; an answer also gets its fraction and
// an empty feedback.
void MoodleXmlWriter::Text(const QString& element, const QString& html, int& imageCount, const QString* fraction)
{
    const XmlTextOut text = WithImageFiles(html, imageCount);
    xml_.writeStartElement(element);
    if (fraction)
        xml_.writeAttribute(QStringLiteral("fraction"), *fraction);
    xml_.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
    TextValue(text.Html, number_);
    for (const auto& [name, bytes] : text.Files) {
        xml_.writeStartElement(QStringLiteral("file"));
        xml_.writeAttribute(QStringLiteral("name"), name);
        xml_.writeAttribute(QStringLiteral("path"), QStringLiteral("/"));
        xml_.writeAttribute(QStringLiteral("encoding"), QStringLiteral("base64"));
        xml_.writeCharacters(QString::fromLatin1(bytes.toBase64()));
        xml_.writeEndElement();
    }
    if (fraction) {
        xml_.writeStartElement(QStringLiteral("feedback"));
        xml_.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
        xml_.writeTextElement(QStringLiteral("text"), QString());
        xml_.writeEndElement();
    }
    xml_.writeEndElement();
}

// The <text> of an HTML text, in a CDATA section as Moodle writes it.
void MoodleXmlWriter::TextValue(const QString& html, int number)
{
    if (const std::optional<char32_t> c = UnfitForXml(html))
        throw SourceError(QStringLiteral("question %1 holds the character U+%2, which XML cannot carry")
                              .arg(number)
                              .arg(QString::number(uint(*c), 16).toUpper().rightJustified(4, u'0'))
                              .toStdString());
    xml_.writeStartElement(QStringLiteral("text"));
    if (!html.isEmpty())
        xml_.writeCDATA(html);
    xml_.writeEndElement();
}

}  // namespace

QByteArray WriteMoodleXml(const QString& title, const std::vector<AuthoredQuestion>& questions)
{
    QByteArray out;
    MoodleXmlWriter(out).Write(title, questions);
    return out;
}

}  // namespace qavbank
