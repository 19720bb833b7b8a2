/*
 * Turns authored bank content into file bytes in three steps. ComposeBankLines checks the format's
 * limits and lays out clear lines. EncipherBankLines enciphers each line to hex, adding '#' marks
 * and CR LF. CheckBankReadsBack loads those bytes with LoadQuestionData and compares answers,
 * kinds and choice counts with what was authored. Every refusal is a QavError, and one about a
 * question names it by its one-based number.
 */
#include "questionbank/BankWriter.h"

#include "questionbank/AnswerLine.h"

#include "questionbank/CipherText.h"
#include "questionbank/QuestionFileLoader.h"
#include "questionbank/QuestionBank.h"

#include <algorithm>
#include <cerrno>
#include <iterator>

namespace qav {

int ChoiceCount(const BankQuestion& question)
{
    int count = 0;
    // Counting stops at the first empty slot: choices a, b, empty, d count 2, and ComposeBankLines
    // then refuses the d after the gap.
    while (count < kMostChoices && !question.Choices[count].isEmpty())
        ++count;
    return count;
}

std::vector<ClearLine> ComposeBankLines(const BankContent& bank)
{
    // Trimmed first, so a title of blanks only is refused too.
    if (bank.Title.trimmed().isEmpty())
        throw QavError(EINVAL, QStringLiteral("the title is empty"));
    if (bank.Questions.size() > size_t(kMaxQuestions))
        throw QavError(EINVAL, QStringLiteral("%1 questions: a bank holds at most %2")
                                   .arg(bank.Questions.size())
                                   .arg(kMaxQuestions));

    // Title and intro lines are unmarked. Within each question, the first line of every block is
    // marked.
    std::vector<ClearLine> lines;
    lines.push_back({false, bank.Title});
    for (const QString& intro : bank.Intro)
        lines.push_back({false, intro});

    const auto addBlock = [&](const QStringList& blockLines) {
        // Only a block's first line gets the mark; its other lines follow as plain continuation
        // lines.
        for (qsizetype i = 0; i < blockLines.size(); ++i)
            lines.push_back({i == 0, blockLines[i]});
    };
    for (size_t n = 0; n < bank.Questions.size(); ++n) {
        const BankQuestion& q = bank.Questions[n];
        const int choices = ChoiceCount(q);
        // Slots past the count must all be empty; a non-empty one means a choice came after a gap.
        if (choices < 2 || std::any_of(std::begin(q.Choices) + choices, std::end(q.Choices),
                                       [](const QStringList& c) { return !c.isEmpty(); }))
            throw QavError(EINVAL, QStringLiteral("question %1: a question has two to six choices, a to f, "
                                                  "none of them empty")
                                       .arg(n + 1));
        if (q.Kind == QuestionKind::TrueFalse && choices != 2)
            throw QavError(EINVAL, QStringLiteral("question %1: a true or false question has two choices").arg(n + 1));
        const bool several = q.Kind == QuestionKind::SeveralRight;
        // Only several may name more than one letter: "bd" passes for several with four choices,
        // and fails for OneRight.
        if (!IsKeyOf(q.Answer, choices) || (!several && q.Answer.size() != 1))
            throw QavError(EINVAL, QStringLiteral("question %1: the answer \"%2\" is not %3 of its choices, "
                                                  "a to %4, in lower case")
                                       .arg(n + 1)
                                       .arg(q.Answer, several ? QStringLiteral("the letters") : QStringLiteral("the letter"),
                                            QChar(u'a' + choices - 1)));
        // The question and its choices form one block, shown as one page text.
        QStringList fragment = q.Text;
        for (int i = 0; i < choices; ++i) {
            QStringList choice = q.Choices[i];
            // Only each choice's first entry gets the prefix; it is non-empty because the count
            // stopped before any empty choice. A first choice "Paris" becomes "<br><br>a. Paris",
            // and a second starts with "<br>b. ".
            choice[0] = QStringLiteral("%1%2. %3")
                            .arg(i == 0 ? "<br><br>" : "<br>")
                            .arg(QChar(u'a' + i))
                            .arg(choice[0].trimmed());
            fragment << choice;
        }
        addBlock(fragment);
        // "<br><br>" is the file's way of saying "no explanation".
        addBlock(q.Explanation.isEmpty() ? QStringList{QStringLiteral("<br><br>")} : q.Explanation);
        // The answer line is a block of one marked line. The hint is dropped for other kinds, so
        // no line carries a hint that ReadExtended would refuse.
        lines.push_back({true, AnswerLineText(q.Kind, choices, q.Answer, several ? q.Hint : ChooseHint::None)});
    }
    // Counted after everything is composed, title and intro lines included, and the count must
    // stay strictly below kLineTableSize.
    if (lines.size() >= size_t(kLineTableSize))
        throw QavError(EINVAL, QStringLiteral("the bank would have %1 lines: a bank file must stay below %2")
                                   .arg(lines.size())
                                   .arg(kLineTableSize));
    return lines;
}

QByteArray EncipherBankLines(const std::vector<ClearLine>& lines, const QString& passPhrase, qsizetype maxBytes)
{
    QByteArray bytes;
    for (const ClearLine& line : lines) {
        // bytes is empty only before the first line is added, so only the title meets this limit.
        const QByteArray cipherText = EncryptString(line.Text, passPhrase).toLatin1();
        // The first line is the title, and the menus read no further than a
        // title can reach: a longer one would make a bank nobody can choose.
        if (bytes.isEmpty() && cipherText.size() > kMaxTitleCipherText)
            throw QavError(EINVAL, QStringLiteral("the title of %1 characters is too long: its cipher text would have "
                                                  "%2 characters, and the program reads at most %3 of a title to "
                                                  "list a bank")
                                       .arg(line.Text.size())
                                       .arg(cipherText.size())
                                       .arg(kMaxTitleCipherText));
        if (line.Marked)
            bytes += '#';
        bytes += cipherText;
        bytes += "\r\n";
        // Checked after every line, so an oversized bank stops early. The message divides by whole
        // MiB, so maxBytes of 3.5 MiB reads "3".
        if (bytes.size() > maxBytes)
            throw QavError(EINVAL, QStringLiteral("the bank file would be larger than %1 MiB, which the program does "
                                                  "not read")
                                       .arg(maxBytes / (1024 * 1024)));
    }
    return bytes;
}

void CheckBankReadsBack(QByteArrayView fileBytes, const BankContent& bank, const QString& passPhrase)
{
    const LoadedBank loaded = LoadQuestionData(fileBytes, passPhrase);
    // Any corruption, any unreadable answer or a different question count fails at once; the loop
    // below then compares question by question.
    bool same = !loaded.Report.Corrupt && loaded.Report.UnreadableAnswers == 0 && size_t(loaded.Bank.Count()) == bank.Questions.size();
    for (size_t i = 0; same && i < bank.Questions.size(); ++i)
    {
        const QuestionRecord& read = loaded.Bank.Questions()[i];
        const BankQuestion& written = bank.Questions[i];
        const int choices = ChoiceCount(written);
        // A classic line reads back with kBankFileChoiceCount choices whatever was authored, so
        // that is what is expected there. A OneRight question of five choices is expected back
        // with 5. Question text is not compared.
        same = read.Answer == written.Answer && read.Kind == written.Kind &&
               read.ChoiceCount == (HasClassicAnswerLine(written.Kind, choices) ? kBankFileChoiceCount : choices);
    }
    if (!same)
        throw QavError(ENOTRECOVERABLE, QStringLiteral("the compiled bank does not load cleanly"));
}

}  // namespace qav
