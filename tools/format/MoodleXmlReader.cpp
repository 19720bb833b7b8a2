// Moodle XML: a <quiz> of <question> elements, read with QXmlStreamReader
// without recursion; only the first four nesting levels are kept by name.
#include "BankFormats.h"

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
    std::vector<XmlAnswer> Answers;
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
    ImportedMultipleChoice MultipleChoice(const XmlQuestion& q) const;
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
    const XmlQuestion& q = *question_;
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
    mc.GeneralFeedback = ImportedLines(q.GeneralFeedback.Value, XmlTextFormat(FormatName(q.GeneralFeedback, format)),
                                       FilesFor(q.GeneralFeedback, q), mc);
    const QString single = q.Single.trimmed();
    mc.Single = !single.isEmpty() && single != QLatin1String("false") && single != QLatin1String("0");
    for (const XmlAnswer& a : q.Answers)
        mc.Choices.push_back(Choice(q, a, format, mc));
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

}  // namespace

ImportedBank ParseMoodleXml(const QByteArray& xml, const QString& fileName, const QString& title)
{
    return MoodleXmlReader(xml, fileName).Read(title);
}

}  // namespace qavbank
