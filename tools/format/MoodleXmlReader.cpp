// Moodle XML: a <quiz> of <question> elements, read with QXmlStreamReader
// without recursion; only the first four nesting levels are kept by name.
#include "BankFormats.h"

#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>

#include <cmath>
#include <optional>

namespace qavbank {
namespace {

// The texts of a question as written, read before anything is made of them:
// a text's format may be given after it is used as the default.
struct XmlText {
    QString Value;
    QString Format;
    ExportedFiles Files;  // the files the text refers to
};

struct XmlAnswer {
    XmlText Choice;
    XmlText Feedback;
    QString Fraction;
};

struct XmlQuestion {
    QString Type;
    XmlText QuestionText;
    XmlText GeneralFeedback;
    QString Single = QStringLiteral("true");
    QString StandardInstruction;  // "1": the platform shows "Select one or more:"
    std::vector<XmlAnswer> Answers;
    // The image of the platform's older exports, shown after the question
    // text: <image>name</image> and the file in <image_base64>.
    QString ImageName;
    QString ImageData;
};

// The format of a text: its own, else the one it takes after (an answer the
// question text's, a feedback its answer's), else HTML, as Moodle reads it.
QString FormatName(const XmlText& text, const QString& fallback)
{
    if (!text.Format.isNull())
        return text.Format;
    return fallback.isNull() ? QStringLiteral("html") : fallback;
}

class MoodleXmlReader {
public:
    MoodleXmlReader(const QByteArray& xml, const QString& fileName) : reader_(xml), fileName_(fileName) {}

    ImportedBank Read(const QString& title);

private:
    void StartElement();
    void EndElement();
    bool ReadWholeElement(const QString& name);
    XmlText* OpenedText(const QString& name);
    XmlText* TextOwner();
    QString FormatAttribute() const;
    void FinishQuestion();
    void AddQuestion();
    ImportedMultipleChoice MultipleChoice(const XmlQuestion& q) const;
    ImportedMultipleChoice TrueFalse(const XmlQuestion& q) const;
    ImportedChoice Choice(const XmlQuestion& q, const XmlAnswer& a, const QString& questionFormat,
                          ImportedMultipleChoice& mc) const;
    QString Where() const { return QStringLiteral("%1: question %2").arg(fileName_, QString::number(number_)); }

    QXmlStreamReader reader_;
    const QString& fileName_;
    ImportedBank result_;
    // The elements the format uses lie at most four deep (quiz, question,
    // answer, feedback; their text is read whole): deeper ones are only
    // counted, so that nesting costs no memory here and no recursion.
    QString open_[4];
    qint64 depth_ = 0;
    int number_ = 0;  // of the question, categories not counted
    std::optional<XmlQuestion> question_;
};

ImportedBank MoodleXmlReader::Read(const QString& title)
{
    while (!reader_.atEnd()) {
        const QXmlStreamReader::TokenType token = reader_.readNext();
        if (token == QXmlStreamReader::StartElement)
            StartElement();
        else if (token == QXmlStreamReader::EndElement)
            EndElement();
    }
    if (reader_.hasError())
        Fail(fileName_, reader_.lineNumber(), reader_.errorString());
    FinishImport(result_, fileName_, title, QStringLiteral("a Moodle XML"));
    return std::move(result_);
}

void MoodleXmlReader::StartElement()
{
    const QString name = reader_.name().toString();
    if (depth_ == 0 && name != QLatin1String("quiz"))
        Fail(fileName_, reader_.lineNumber(),
             QStringLiteral("not a Moodle XML quiz: the document is <%1>, not <quiz>").arg(name));
    if (ReadWholeElement(name))
        return;
    if (depth_ == 1 && name == QLatin1String("question")) {
        const QString type = reader_.attributes().value(QLatin1String("type")).toString();
        if (type != QLatin1String("category")) {
            ++number_;
            question_.emplace();
            question_->Type = type;
        }
    } else if (XmlText* const text = OpenedText(name)) {
        text->Format = FormatAttribute();
    }
    if (depth_ < 4)
        open_[depth_] = name;
    ++depth_;
}

void MoodleXmlReader::EndElement()
{
    --depth_;
    if (depth_ == 1 && question_) {
        FinishQuestion();
        question_.reset();
    }
}

// Reads a <text>, <file> or <single> of the question whole. A text is read
// without its markup; it could hold elements only by reading them
// recursively.
bool MoodleXmlReader::ReadWholeElement(const QString& name)
{
    if (!question_)
        return false;
    if (XmlText* const owner = TextOwner(); owner && name == QLatin1String("text")) {
        owner->Value = reader_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        return true;
    }
    if (XmlText* const owner = TextOwner(); owner && name == QLatin1String("file")) {
        const QXmlStreamAttributes attributes = reader_.attributes();
        const QString key = ExportedFileKey(attributes.value(QLatin1String("path")).toString(),
                                            attributes.value(QLatin1String("name")).toString());
        const QString data = reader_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        owner->Files.emplace(key, QByteArray::fromBase64(data.toLatin1()));
        return true;
    }
    if (depth_ == 2 && name == QLatin1String("single")) {
        question_->Single = reader_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        return true;
    }
    if (depth_ == 2 && name == QLatin1String("showstandardinstruction")) {
        question_->StandardInstruction = reader_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        return true;
    }
    if (depth_ == 2 && name == QLatin1String("image")) {
        question_->ImageName = reader_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement).trimmed();
        return true;
    }
    if (depth_ == 2 && name == QLatin1String("image_base64")) {
        question_->ImageData = reader_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        return true;
    }
    return false;
}

// The text that the element name, opened at this depth, holds, if any.
XmlText* MoodleXmlReader::OpenedText(const QString& name)
{
    if (!question_)
        return nullptr;
    if (depth_ == 2 && name == QLatin1String("questiontext"))
        return &question_->QuestionText;
    if (depth_ == 2 && name == QLatin1String("generalfeedback"))
        return &question_->GeneralFeedback;
    if (depth_ == 2 && name == QLatin1String("answer")) {
        question_->Answers.emplace_back();
        question_->Answers.back().Fraction = reader_.attributes().value(QLatin1String("fraction")).toString();
        return &question_->Answers.back().Choice;
    }
    if (depth_ == 3 && open_[2] == QLatin1String("answer") && name == QLatin1String("feedback"))
        return &question_->Answers.back().Feedback;
    return nullptr;
}

// The text that a <text> element at this depth holds, if any.
XmlText* MoodleXmlReader::TextOwner()
{
    XmlQuestion& q = *question_;
    if (depth_ == 3 && open_[2] == QLatin1String("questiontext"))
        return &q.QuestionText;
    if (depth_ == 3 && open_[2] == QLatin1String("generalfeedback"))
        return &q.GeneralFeedback;
    if (depth_ == 3 && open_[2] == QLatin1String("answer"))
        return &q.Answers.back().Choice;
    if (depth_ == 4 && open_[2] == QLatin1String("answer") && open_[3] == QLatin1String("feedback"))
        return &q.Answers.back().Feedback;
    return nullptr;
}

QString MoodleXmlReader::FormatAttribute() const
{
    const QStringView f = reader_.attributes().value(QLatin1String("format"));
    return f.isNull() ? QString() : f.toString();
}

void MoodleXmlReader::FinishQuestion()
{
    try {
        AddQuestion();
    } catch (const SourceError& e) {
        result_.Unsupported.push_back(MalformedQuestion(Where(), e));
    }
}

// Adds the question to the bank, or names its kind in result_.Unsupported; a
// fault in its texts is thrown.
void MoodleXmlReader::AddQuestion()
{
    const XmlQuestion& q = *question_;
    if (q.Type == QLatin1String("truefalse")) {
        if (const std::optional<QString> kind = AddMultipleChoice(result_.Bank, TrueFalse(q),
                                                                  QStringLiteral("truefalse question"), Where()))
            result_.Unsupported.push_back({Where(), *kind});
        return;
    }
    if (q.Type != QLatin1String("multichoice")) {
        const QString kind =
            q.Type.isEmpty() ? QStringLiteral("question without a type") : q.Type + QStringLiteral(" question");
        result_.Unsupported.push_back({Where(), kind});
        return;
    }
    if (const std::optional<QString> kind = AddMultipleChoice(result_.Bank, MultipleChoice(q),
                                                              QStringLiteral("multichoice question"), Where()))
        result_.Unsupported.push_back({Where(), *kind});
}

// The files a text of the question may refer to: its own, then those of the
// question's other texts.
ExportedFiles FilesFor(const XmlText& text, const XmlQuestion& q)
{
    ExportedFiles files = text.Files;
    for (const XmlText* other : {&q.QuestionText, &q.GeneralFeedback})
        files.insert(other->Files.begin(), other->Files.end());
    for (const XmlAnswer& a : q.Answers) {
        files.insert(a.Choice.Files.begin(), a.Choice.Files.end());
        files.insert(a.Feedback.Files.begin(), a.Feedback.Files.end());
    }
    return files;
}

ImportedMultipleChoice MoodleXmlReader::MultipleChoice(const XmlQuestion& q) const
{
    const QString format = FormatName(q.QuestionText, QString());
    ImportedMultipleChoice mc;
    mc.Text = ImportedLines(q.QuestionText.Value, XmlTextFormat(format), FilesFor(q.QuestionText, q), mc);
    if (!q.ImageName.isEmpty()) {
        // As the platform reads it: the image after the question text, carried
        // as any other (a name without its file is not in the export).
        ExportedFiles image;
        if (!q.ImageData.trimmed().isEmpty())
            image.emplace(ExportedFileKey(QString(), q.ImageName), QByteArray::fromBase64(q.ImageData.toLatin1()));
        const QString tag = QStringLiteral("<img src=\"@@PLUGINFILE@@/%1\">")
                                .arg(QString::fromLatin1(QUrl::toPercentEncoding(q.ImageName, "/")));
        mc.Text += ImportedLines(tag, TextFormat::Html, image, mc);
    }
    mc.GeneralFeedback = ImportedLines(q.GeneralFeedback.Value, XmlTextFormat(FormatName(q.GeneralFeedback, format)),
                                       FilesFor(q.GeneralFeedback, q), mc);
    const QString single = q.Single.trimmed();
    mc.Single = !single.isEmpty() && single != QLatin1String("false") && single != QLatin1String("0");
    mc.SelectAll = q.StandardInstruction.trimmed() == QLatin1String("1");
    for (const XmlAnswer& a : q.Answers)
        mc.Choices.push_back(Choice(q, a, format, mc));
    return mc;
}

// A truefalse question: its two answers, "true" and "false" as the platform
// writes them, become the choices a. True and b. False.
ImportedMultipleChoice MoodleXmlReader::TrueFalse(const XmlQuestion& q) const
{
    ImportedMultipleChoice mc = MultipleChoice(q);
    const auto isAnswer = [&](size_t i, QLatin1String text) {
        return q.Answers[i].Choice.Value.trimmed().compare(text, Qt::CaseInsensitive) == 0;
    };
    const QLatin1String kTrue("true"), kFalse("false");
    if (q.Answers.size() != 2 || !((isAnswer(0, kTrue) && isAnswer(1, kFalse)) ||
                                   (isAnswer(0, kFalse) && isAnswer(1, kTrue))))
        FailAt(Where(), QStringLiteral("a truefalse question has the two answers true and false"));
    if (isAnswer(0, kFalse))
        std::swap(mc.Choices[0], mc.Choices[1]);
    mc.Choices[0].Text = QStringList{QStringLiteral("True")};
    mc.Choices[1].Text = QStringList{QStringLiteral("False")};
    mc.Single = true;
    mc.TrueFalse = true;
    return mc;
}

ImportedChoice MoodleXmlReader::Choice(const XmlQuestion& q, const XmlAnswer& a, const QString& questionFormat,
                                       ImportedMultipleChoice& mc) const
{
    ImportedChoice c;
    // Moodle takes an answer without a fraction as wrong.
    bool ok = true;
    c.Weight = a.Fraction.trimmed().isEmpty() ? 0 : a.Fraction.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(c.Weight))
        FailAt(Where(), QStringLiteral("the answer fraction \"%1\" is not a number").arg(a.Fraction));
    const QString choiceFormat = FormatName(a.Choice, questionFormat);
    c.Text = ImportedLines(a.Choice.Value, XmlTextFormat(choiceFormat), FilesFor(a.Choice, q), mc, true);
    c.Feedback = ImportedLines(a.Feedback.Value, XmlTextFormat(FormatName(a.Feedback, choiceFormat)),
                               FilesFor(a.Feedback, q), mc);
    return c;
}

// Whether the document is UTF-8 as its declaration gives it: no declared
// encoding (XML's default), or UTF-8; not one with a UTF-16 byte-order mark.
bool IsUtf8Document(QByteArrayView xml)
{
    if (xml.startsWith("\xFE\xFF") || xml.startsWith("\xFF\xFE"))
        return false;
    if (xml.startsWith("\xEF\xBB\xBF"))
        xml = xml.sliced(3);
    if (!xml.startsWith("<?xml"))
        return true;
    const qsizetype end = xml.indexOf("?>");
    const QByteArray declaration = xml.first(end < 0 ? xml.size() : end).toByteArray().toLower();
    static const QRegularExpression encoding(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    const QRegularExpressionMatch m = encoding.match(QString::fromLatin1(declaration));
    return !m.hasMatch() || m.captured(1) == QLatin1String("utf-8") || m.captured(1) == QLatin1String("utf8");
}

// The line (from 1; CR LF, LF and a lone CR end one) of the first byte of
// bytes that is not part of well-formed UTF-8, or 0 when they all are.
qint64 LineNotUtf8(QByteArrayView bytes)
{
    qint64 line = 1;
    for (qsizetype i = 0; i < bytes.size();) {
        const uchar c = uchar(bytes[i]);
        if (c < 0x80) {
            if (c == '\n' || (c == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
                ++line;
            ++i;
            continue;
        }
        // The length of the sequence and the range of its second byte, which
        // rules out overlong forms, surrogates and code points past U+10FFFF.
        int length = 0;
        uchar low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF)
            length = 2;
        else if (c >= 0xE0 && c <= 0xEF)
            length = 3, low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
        else if (c >= 0xF0 && c <= 0xF4)
            length = 4, low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
        if (length == 0 || i + length > bytes.size())
            return line;
        for (int k = 1; k < length; ++k) {
            const uchar next = uchar(bytes[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
                return line;
        }
        i += length;
    }
    return 0;
}

}  // namespace

ImportedBank ParseMoodleXml(const QByteArray& xml, const QString& fileName, const QString& title)
{
    // The XML reader would report bytes that are not UTF-8 where it happens to
    // decode them, not on their line.
    if (IsUtf8Document(xml))
        if (const qint64 line = LineNotUtf8(xml); line > 0)
            Fail(fileName, line, QStringLiteral("not valid UTF-8 text"));
    return MoodleXmlReader(xml, fileName).Read(title);
}

}  // namespace qavbank
