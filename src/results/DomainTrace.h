#pragma once
// Which domain quiz each question of an exam comes from: a question whose
// text is also a question of a domain quiz counts for that quiz's domain in
// the exam's results. The texts are compared as HTML, line ends and the blanks
// around the text aside.
#include "questionbank/QuestionBank.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace qav {

// The text questions are compared by: line ends as LF, the blanks (spaces,
// TABs, line ends) before and after the text dropped.
QString NormalisedQuestionText(const QString& html);

// The questions of a set of domain quizzes, by text. Only a 128-bit digest of
// each text is kept, so an index over every quiz of a full catalogue stays
// small.
class DomainIndex {
public:
    // Indexes the questions of a quiz titled title, after those added
    // before; a question of no text is left out.
    void Add(const QString& title, const QuestionBank& quiz);

    // The domain of each question of exam: entry q - 1 holds the title of the
    // first quiz added whose question has question q's text, or empty text.
    // The quiz at index skipped (in the order added) is passed over: a bank
    // listed as an exam and a quiz at once is not its own domain.
    std::vector<QString> Trace(const QuestionBank& exam, int skipped = -1) const;

    // The quizzes added, in order.
    const QStringList& Titles() const { return titles_; }

private:
    // The digest of each text, to the quizzes that hold it.
    QMultiHash<QByteArray, int> quizzesOfText_;
    QStringList titles_;
};

struct DomainQuiz {
    QString Title;
    QuestionBank Bank;
};

// The domain of each question of exam among quizzes (the earlier quiz where
// two hold the same text): DomainIndex over the quizzes, traced once.
std::vector<QString> TraceDomains(const QuestionBank& exam, const std::vector<DomainQuiz>& quizzes);

}  // namespace qav
