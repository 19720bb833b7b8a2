// The bank source format (.qsrc): directives that open blocks, and lines that
// continue the open block.
#include "BankFormats.h"

#include "questionbank/AnswerLine.h"

#include <algorithm>
#include <optional>

namespace qavbank {
namespace {

bool IsBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// The lines of a block as one header line: headers are single lines.
QString JoinWithSpace(const QStringList& lines)
{
    // Each line is trimmed and the lines are joined with single spaces: {" Network ", "Basics"}
    // becomes "Network Basics", and an empty list gives an empty string.
    QStringList parts;
    for (const QString& l : lines)
        parts << l.trimmed();
    return parts.join(QLatin1Char(' '));
}

class BankSourceReader {
public:
    explicit BankSourceReader(const QString& fileName) : fileName_(fileName) {}

    qav::BankContent Read(const QByteArray& utf8);

private:
    enum class Block { None, Title, Intro, Question, Choice, Answer, Kind, Choose, Explanation };

    void ReadLine(const SourceLine& line);
    void Continue(int number, const QString& content);
    void Directive(int number, const QString& keyword, const QString& rest);
    void Title(int number, const QString& rest);
    void Intro(int number, const QString& rest);
    void Question(int number, const QString& rest);
    void Choice(int number, const QString& keyword, const QString& rest);
    void Answer(int number, const QString& rest);
    void Explanation(int number, const QString& rest);
    void Kind(int number, const QString& rest);
    void Choose(int number, const QString& rest);
    void Open(Block block, QStringList* target, const QString& rest);
    void FinishQuestion();
    qav::BankContent Finish();
    // Fail never returns, so every check that calls FailLine can be followed by code that assumes
    // the check passed.
    [[noreturn]] void FailLine(int number, const QString& message) const { Fail(fileName_, number, message); }

    // This is a reference, so the reader must not outlive the file name it was constructed with.
    const QString& fileName_;
    qav::BankContent bank_;
    bool haveTitle_ = false;
    QStringList titleLines_;
    // Each intro paragraph collects its own lines, and introCount_ is the index of the next one to
    // open.
    QStringList introLines_[3];
    int introCount_ = 0;

    Block block_ = Block::None;
    // Null before the first block and while @answer, @kind or @choose is open, since those take no
    // text lines.
    QStringList* target_ = nullptr;  // lines of the open block
    qav::BankQuestion* question_ = nullptr;
    int questionLine_ = 0;  // source line of the open question's @question
    int choiceCount_ = 0;
    bool haveAnswer_ = false;
    bool haveExplanation_ = false;
    std::optional<qav::QuestionKind> kind_;  // as @kind gives it
    std::optional<qav::ChooseHint> hint_;    // as @choose gives it
    int chooseLine_ = 0;
};

qav::BankContent BankSourceReader::Read(const QByteArray& utf8)
{
    for (const SourceLine& line : SplitLines(utf8, fileName_))
        ReadLine(line);
    return Finish();
}

// Lines that are blank or start with ; are dropped before any other test, so they can never be
// text. A line not starting with @, or starting with @@, continues the open block, and @@ loses
// one @: "@@home" becomes "@home". Otherwise the keyword runs up to the first blank or tab and
// rest is everything after that one separator: "@question What is DNS?" gives "question" and "What
// is DNS?", while a bare "@answer" gives an empty rest.
void BankSourceReader::ReadLine(const SourceLine& line)
{
    const QString& text = line.Text;
    if (IsBlank(text) || text.startsWith(u';'))
        return;
    if (!text.startsWith(u'@') || text.startsWith(QLatin1String("@@")))
        return Continue(line.Number, text.startsWith(u'@') ? text.mid(1) : text);
    qsizetype end = 1;
    while (end < text.size() && text[end] != u' ' && text[end] != u'\t')
        ++end;
    Directive(line.Number, text.mid(1, end - 1), end < text.size() ? text.mid(end + 1) : QString());
}

void BankSourceReader::Continue(int number, const QString& content)
{
    // @answer, @kind and @choose open blocks without a target, so a following text line is an
    // error here rather than being silently dropped.
    if (block_ == Block::Answer)
        FailLine(number, QStringLiteral("the answer is one letter on the @answer line"));
    if (block_ == Block::Kind || block_ == Block::Choose)
        FailLine(number, QStringLiteral("@%1 takes one word on its own line")
                             .arg(block_ == Block::Kind ? QStringLiteral("kind") : QStringLiteral("choose")));
    // target_ is still null before the first directive, so text at the top of the file ends up
    // here.
    if (!target_)
        FailLine(number,
                 QStringLiteral("text outside any directive (a block starts with @title, @intro, @question, ...)"));
    target_->append(content);
}

void BankSourceReader::Directive(int number, const QString& keyword, const QString& rest)
{
    // Single-letter keywords are tested before the word directives. A letter within the choice
    // range goes to Choice, any other lowercase letter after f fails, and every unlisted keyword
    // falls to the last branch.
    if (keyword == QLatin1String("title"))
        Title(number, rest);
    else if (keyword == QLatin1String("intro"))
        Intro(number, rest);
    else if (keyword == QLatin1String("question"))
        Question(number, rest);
    else if (keyword.size() == 1 && keyword[0] >= u'a' && keyword[0] < QChar(u'a' + qav::kMostChoices))
        Choice(number, keyword, rest);
    else if (keyword.size() == 1 && keyword[0] > u'f' && keyword[0] <= u'z')
        FailLine(number, QStringLiteral("@%1: a question has at most six choices, @a to @f").arg(keyword));
    else if (keyword == QLatin1String("answer"))
        Answer(number, rest);
    else if (keyword == QLatin1String("explanation"))
        Explanation(number, rest);
    else if (keyword == QLatin1String("kind"))
        Kind(number, rest);
    else if (keyword == QLatin1String("choose"))
        Choose(number, rest);
    else
        FailLine(number, QStringLiteral("unknown directive \"@%1\" (write @@ for a literal @)").arg(keyword));
}

// Text on the directive's own line becomes the block's first line only when it is not blank, so
// "@question" alone opens an empty block whose text follows. Rest is kept untrimmed here, and
// JoinWithSpace trims title and intro lines later.
void BankSourceReader::Open(Block block, QStringList* target, const QString& rest)
{
    block_ = block;
    target_ = target;
    if (target && !IsBlank(rest))
        target->append(rest);
}

void BankSourceReader::Title(int number, const QString& rest)
{
    if (haveTitle_)
        FailLine(number, QStringLiteral("a second @title"));
    // The title must precede every intro and question, so a file always opens with it.
    if (introCount_ > 0 || !bank_.Questions.empty())
        FailLine(number, QStringLiteral("@title must come first"));
    haveTitle_ = true;
    Open(Block::Title, &titleLines_, rest);
}

void BankSourceReader::Intro(int number, const QString& rest)
{
    if (!haveTitle_)
        FailLine(number, QStringLiteral("@intro before @title"));
    if (!bank_.Questions.empty())
        FailLine(number, QStringLiteral("@intro after the first @question"));
    if (introCount_ == 3)
        FailLine(number, QStringLiteral("more than three @intro paragraphs"));
    // The checks above keep introCount_ at 0 to 2 before the post-increment, so the index stays
    // inside introLines_.
    Open(Block::Intro, &introLines_[introCount_++], rest);
}

void BankSourceReader::Question(int number, const QString& rest)
{
    if (!haveTitle_)
        FailLine(number, QStringLiteral("@question before @title"));
    // All three intro paragraphs must be present before the first question, which is why Intro
    // rejects any that come after one.
    if (introCount_ < 3)
        FailLine(number, QStringLiteral("three @intro paragraphs must come before the first @question, found %1")
                             .arg(introCount_));
    // The previous question is validated before its per-question state is reset below, so its
    // faults are reported at its own @question line.
    FinishQuestion();
    bank_.Questions.emplace_back();
    question_ = &bank_.Questions.back();
    questionLine_ = number;
    choiceCount_ = 0;
    haveAnswer_ = haveExplanation_ = false;
    kind_.reset();
    hint_.reset();
    Open(Block::Question, &question_->Text, rest);
}

void BankSourceReader::Choice(int number, const QString& keyword, const QString& rest)
{
    // Directive only passes letters inside the choice range, so index is never negative.
    const int index = keyword[0].unicode() - u'a';
    if (!question_)
        FailLine(number, QStringLiteral("@%1 outside a question").arg(keyword));
    if (haveAnswer_ || haveExplanation_)
        FailLine(number, QStringLiteral("@%1 after @answer or @explanation: the choices come right after @question")
                             .arg(keyword));
    // A true/false question already holds two choices from Kind; this check gives a clearer
    // message before the duplicate test would.
    if (kind_ == qav::QuestionKind::TrueFalse)
        FailLine(number, QStringLiteral("@%1 in a true/false question: its choices are True and False").arg(keyword));
    // These two tests force the choices into order: after @a and @b, choiceCount_ is 2, so "@a"
    // fails as a second @a and "@d" fails asking for @c.
    if (index < choiceCount_)
        FailLine(number, QStringLiteral("a second @%1").arg(keyword));
    if (index > choiceCount_)
        FailLine(number, QStringLiteral("expected @%1 here: the choices come in the order @a, @b, @c ... @f right "
                                        "after @question")
                             .arg(QChar(u'a' + choiceCount_)));
    ++choiceCount_;
    Open(Block::Choice, &question_->Choices[index], rest);
}

void BankSourceReader::Answer(int number, const QString& rest)
{
    if (!question_)
        FailLine(number, QStringLiteral("@answer outside a question"));
    // At least @a and @b must exist; the message names the next expected letter.
    if (choiceCount_ < 2)
        FailLine(number, QStringLiteral("@answer before choice @%1").arg(QChar(u'a' + choiceCount_)));
    if (haveAnswer_)
        FailLine(number, QStringLiteral("a second @answer"));
    const QString letter = rest.trimmed();
    // Only the letters of the choices given so far are valid: with three choices this is "abc".
    const QString letters = QStringLiteral("abcdef").first(choiceCount_);
    // Several letters name several right choices, in any order, with blanks
    // or commas between them or not.
    QString key = letter.toLower();
    key.removeIf([](QChar c) { return c == u',' || c.isSpace(); });
    std::sort(key.begin(), key.end());
    // An explicit @kind decides whether several letters are allowed; without one, the key's length
    // decides. The single-letter test uses the raw trimmed text, so "a," without @kind fails even
    // though its key is "a".
    const bool several = kind_ ? *kind_ == qav::QuestionKind::SeveralRight : key.size() > 1;
    if (!several && (letter.size() != 1 || !letters.contains(letter, Qt::CaseInsensitive)))
        FailLine(number, QStringLiteral("the answer must be one letter a to %1, found \"%2\"")
                             .arg(letters.back())
                             .arg(letter));
    if (several && !qav::IsKeyOf(key, choiceCount_))
        FailLine(number, QStringLiteral("the answer must be letters a to %1, each at most once, found \"%2\"")
                             .arg(letters.back())
                             .arg(letter));
    // The stored answer is the normalized key, not the text as written.
    question_->Answer = key;
    haveAnswer_ = true;
    Open(Block::Answer, nullptr, QString());
}

void BankSourceReader::Explanation(int number, const QString& rest)
{
    if (!question_)
        FailLine(number, QStringLiteral("@explanation outside a question"));
    if (choiceCount_ < 2)
        FailLine(number, QStringLiteral("@explanation before choice @%1").arg(QChar(u'a' + choiceCount_)));
    if (haveExplanation_)
        FailLine(number, QStringLiteral("a second @explanation"));
    haveExplanation_ = true;
    Open(Block::Explanation, &question_->Explanation, rest);
}

// @kind one, truefalse or several, before the choices: a true/false
// question gets the choices a. True and b. False.
void BankSourceReader::Kind(int number, const QString& rest)
{
    if (!question_)
        FailLine(number, QStringLiteral("@kind outside a question"));
    if (kind_)
        FailLine(number, QStringLiteral("a second @kind"));
    // @kind must come first because truefalse fills in the choices itself.
    if (choiceCount_ > 0 || haveAnswer_ || haveExplanation_)
        FailLine(number, QStringLiteral("@kind comes before the choices, @answer and @explanation"));
    const QString name = rest.trimmed();
    if (name == QLatin1String("one"))
        kind_ = qav::QuestionKind::OneRight;
    else if (name == QLatin1String("several"))
        kind_ = qav::QuestionKind::SeveralRight;
    else if (name == QLatin1String("truefalse"))
        kind_ = qav::QuestionKind::TrueFalse;
    else
        FailLine(number, QStringLiteral("the kind must be one, truefalse or several, found \"%1\"").arg(name));
    // The choices a and b are filled and choiceCount_ is set to 2, so @a and @b are rejected later
    // and @answer may follow directly.
    if (kind_ == qav::QuestionKind::TrueFalse) {
        question_->Choices[0] = QStringList{QStringLiteral("True")};
        question_->Choices[1] = QStringList{QStringLiteral("False")};
        choiceCount_ = 2;
    }
    Open(Block::Kind, nullptr, QString());
}

// @choose count or all: what the page of a question with several right
// choices tells ("Choose two." or "Select all that apply.").
void BankSourceReader::Choose(int number, const QString& rest)
{
    if (!question_)
        FailLine(number, QStringLiteral("@choose outside a question"));
    if (hint_)
        FailLine(number, QStringLiteral("a second @choose"));
    const QString name = rest.trimmed();
    if (name == QLatin1String("count"))
        hint_ = qav::ChooseHint::Count;
    else if (name == QLatin1String("all"))
        hint_ = qav::ChooseHint::All;
    else
        FailLine(number, QStringLiteral("@choose must be count or all, found \"%1\"").arg(name));
    // The line is kept because whether @choose fits the question's kind is checked only in
    // FinishQuestion, once the kind is final.
    chooseLine_ = number;
    Open(Block::Choose, nullptr, QString());
}

// Runs at each @question and once at end of file, and does nothing when no question is open; every
// fault it finds is reported at the question's @question line.
void BankSourceReader::FinishQuestion()
{
    if (!question_)
        return;
    // A true/false question always has two choices, so a missing answer is reported before the
    // text check that would otherwise come first.
    if (kind_ == qav::QuestionKind::TrueFalse && !haveAnswer_)
        FailLine(questionLine_, QStringLiteral("the question has no @answer"));
    if (question_->Text.isEmpty())
        FailLine(questionLine_, QStringLiteral("the question has no text"));
    if (choiceCount_ < 2)
        FailLine(questionLine_, QStringLiteral("the question has %1 choice%2: it needs two to six, @a to @f")
                                    .arg(choiceCount_)
                                    .arg(choiceCount_ == 1 ? "" : "s"));
    if (!haveAnswer_)
        FailLine(questionLine_, QStringLiteral("the question has no @answer"));
    for (int i = 0; i < choiceCount_; ++i)
        if (question_->Choices[i].isEmpty())
            FailLine(questionLine_, QStringLiteral("choice %1 has no text").arg(QChar(u'a' + i)));
    // Without @kind, the kind follows the answer: "@answer bd" gives SeveralRight and "@answer b"
    // gives OneRight.
    question_->Kind = kind_.value_or(question_->Answer.size() > 1 ? qav::QuestionKind::SeveralRight
                                                                  : qav::QuestionKind::OneRight);
    if (hint_ && question_->Kind != qav::QuestionKind::SeveralRight)
        FailLine(chooseLine_, QStringLiteral("@choose is for a question of several right answers"));
    question_->Hint = hint_.value_or(qav::ChooseHint::None);
    // Clearing the pointer keeps the call from Finish after the last question from validating that
    // question twice.
    question_ = nullptr;
}

qav::BankContent BankSourceReader::Finish()
{
    if (!haveTitle_)
        FailLine(0, QStringLiteral("no @title"));
    // The last question is closed before the counts are checked, so its own faults are reported
    // first.
    FinishQuestion();
    if (introCount_ < 3)
        FailLine(0, QStringLiteral("three @intro paragraphs are needed, found %1").arg(introCount_));
    if (bank_.Questions.empty())
        FailLine(0, QStringLiteral("no @question"));
    bank_.Title = JoinWithSpace(titleLines_);
    // A bare "@title" with no text lines joins to an empty string and is rejected here.
    if (bank_.Title.isEmpty())
        FailLine(0, QStringLiteral("the title is empty"));
    for (int i = 0; i < 3; ++i) {
        bank_.Intro[i] = JoinWithSpace(introLines_[i]);
        if (bank_.Intro[i].isEmpty())
            FailLine(0, QStringLiteral("intro paragraph %1 is empty").arg(i + 1));
    }
    // The bank is moved out, so a reader can be used for one Read only.
    return std::move(bank_);
}

}  // namespace

// A new reader is made for each call, and the fileName_ reference it holds stays valid for the
// whole call.
qav::BankContent ParseBankSource(const QByteArray& utf8, const QString& fileName)
{
    return BankSourceReader(fileName).Read(utf8);
}

}  // namespace qavbank
