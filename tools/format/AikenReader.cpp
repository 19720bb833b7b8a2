// The plain-text Aiken format: a question of one or more lines, its choices
// "A." or "A)" to "B.", "C." ... at most "F.", then "ANSWER: X". Aiken text is plain
// text: each line of a question is a line on the page. A line that looks like
// a choice of another letter ("I. The first statement") before the choice A
// is question text.
#include "BankFormats.h"

#include <QRegularExpression>

namespace qavbank {
namespace {

class AikenReader {
public:
    explicit AikenReader(const QString& fileName) : fileName_(fileName) {}

    ImportedBank Read(const QByteArray& utf8, const QString& title);

private:
    void Malformed(int number, const SourceError& e);
    void ReadLine(int number, const QString& text);
    void Answer(int number, const QString& letter);
    void Choice(int number, QChar letter, const QString& text);
    void QuestionText(int number, const QString& text);
    void EndQuestionText();
    [[noreturn]] void FailLine(int number, const QString& message) const { Fail(fileName_, number, message); }

    const QString& fileName_;
    ImportedBank result_;
    qav::BankContent& bank_ = result_.Bank;
    bool skipping_ = false;  // the lines of a malformed question, up to its ANSWER: line
    qav::BankQuestion* question_ = nullptr;
    int questionLine_ = 0;  // source line of the open question's first line
    int choiceCount_ = 0;
    QStringList questionLines_;  // of the open question, until its first choice
};

bool IsAnswerLine(const QString& text)
{
    static const QRegularExpression answerLine(QStringLiteral("^ANSWER:[ \\t]*(\\S*)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    return answerLine.match(text).hasMatch();
}

ImportedBank AikenReader::Read(const QByteArray& utf8, const QString& title)
{
    for (const SourceLine& line : SplitLines(utf8, fileName_)) {
        const QString text = line.Text.trimmed();
        if (text.isEmpty())
            continue;
        if (skipping_) {
            skipping_ = !IsAnswerLine(text);
            continue;
        }
        try {
            ReadLine(line.Number, text);
        } catch (const SourceError& e) {
            Malformed(line.Number, e);
            skipping_ = !IsAnswerLine(text);
        }
    }
    if (question_) {
        try {
            FailLine(questionLine_, QStringLiteral("the question has no ANSWER: line"));
        } catch (const SourceError& e) {
            Malformed(questionLine_, e);
        }
    }
    FinishImport(result_, fileName_, title, QStringLiteral("an Aiken"));
    return std::move(result_);
}

// The open question, malformed at line number, is passed over, named.
void AikenReader::Malformed(int number, const SourceError& e)
{
    result_.Unsupported.push_back(MalformedQuestion(Where(fileName_, number), e));
    if (question_)
        bank_.Questions.pop_back();
    question_ = nullptr;
    questionLines_.clear();
    choiceCount_ = 0;
}

void AikenReader::ReadLine(int number, const QString& text)
{
    // The platform takes a choice with or without a blank after its letter
    // ("A)Incorrect").
    static const QRegularExpression choiceLine(QStringLiteral("^([A-Za-z])[.)][ \\t]*(\\S.*)$"));
    static const QRegularExpression answerLine(QStringLiteral("^ANSWER:[ \\t]*(\\S*)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = answerLine.match(text); m.hasMatch())
        return Answer(number, m.captured(1));
    if (const QRegularExpressionMatch m = choiceLine.match(text); question_ && m.hasMatch()) {
        const QChar letter = m.captured(1).at(0).toUpper();
        if (choiceCount_ > 0 || letter == u'A')
            return Choice(number, letter, m.captured(2).trimmed());
    }
    QuestionText(number, text);
}

void AikenReader::Answer(int number, const QString& letter)
{
    if (!question_)
        FailLine(number, QStringLiteral("ANSWER: without a question"));
    EndQuestionText();
    if (choiceCount_ < 2)
        FailLine(number, QStringLiteral("ANSWER: after %1 choice%2: a question has two to six, A to F")
                             .arg(choiceCount_)
                             .arg(choiceCount_ == 1 ? "" : "s"));
    const QString letters = QStringLiteral("ABCDEF").first(choiceCount_);
    if (letter.size() != 1 || !letters.contains(letter, Qt::CaseInsensitive))
        FailLine(number,
                 QStringLiteral("the answer must be one letter A to %1, found \"%2\"").arg(letters.back()).arg(letter));
    question_->Answer = letter.toLower();
    question_ = nullptr;
}

void AikenReader::Choice(int number, QChar letter, const QString& text)
{
    if (choiceCount_ == qav::kMostChoices)
        FailLine(number, QStringLiteral("at most six choices, A to F, are supported"));
    if (letter != QChar(u'A' + choiceCount_))
        FailLine(number,
                 QStringLiteral("expected choice %1 here, found %2").arg(QChar(u'A' + choiceCount_)).arg(letter));
    if (text.isEmpty())
        FailLine(number, QStringLiteral("choice %1 has no text").arg(letter));
    EndQuestionText();
    question_->Choices[choiceCount_++] = ChoiceLines(text, TextFormat::Plain);
}

void AikenReader::QuestionText(int number, const QString& text)
{
    if (question_ && choiceCount_ > 0)
        FailLine(number, QStringLiteral("expected choice %1 or ANSWER: here").arg(QChar(u'A' + choiceCount_)));
    if (!question_) {
        bank_.Questions.emplace_back();
        question_ = &bank_.Questions.back();
        questionLine_ = number;
        choiceCount_ = 0;
    }
    questionLines_ << text;
}

void AikenReader::EndQuestionText()
{
    if (questionLines_.isEmpty())
        return;
    question_->Text = BankLines(questionLines_.join(u'\n'), TextFormat::Plain);
    questionLines_.clear();
}

}  // namespace

ImportedBank ParseAiken(const QByteArray& utf8, const QString& fileName, const QString& title)
{
    return AikenReader(fileName).Read(utf8, title);
}

}  // namespace qavbank
