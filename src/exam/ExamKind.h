#pragma once
// The kind of a run follows from the bank's title each time it is needed; it
// is never stored. It only changes texts shown to the candidate.
#include <QString>

namespace qav {

enum class ExamKind { None, Exam, DomainQuiz };

// The exam marker wins over the quiz marker; a title with neither has no kind.
ExamKind ExamKindOf(const QString& examTitle);

// The message shown when a run starts; empty for a title without a kind, which
// starts without a message.
QString StartMessage(ExamKind kind);

// "Exam", "Domain Quiz", or empty text for a title without a kind: the word
// the restore messages carry.
QString KindWord(ExamKind kind);

// The question of the End Exam window; designText stays for a title without a kind.
QString EndExamQuestion(ExamKind kind, const QString& designText);

}  // namespace qav
