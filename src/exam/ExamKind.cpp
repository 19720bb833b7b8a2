/*
 * Derives a run's kind from marker tests on the bank title and gives each kind's texts. Every text
 * passes through translate under one context, so a translation can replace it.
 */
#include "exam/ExamKind.h"

#include "questionbank/TitleMarkers.h"

#include <QCoreApplication>

namespace qav {

ExamKind ExamKindOf(const QString& examTitle)
{
    // The exam test comes first, so a title carrying both markers counts as an Exam.
    if (IsExamTitle(examTitle))
        return ExamKind::Exam;
    if (IsQuizTitle(examTitle))
        return ExamKind::DomainQuiz;
    return ExamKind::None;
}

QString StartMessage(ExamKind kind)
{
    switch (kind) {
    case ExamKind::Exam:
        return QCoreApplication::translate("qav::ExamKind", "The exam will now begin. Press OK to continue.");
    case ExamKind::DomainQuiz:
        return QCoreApplication::translate("qav::ExamKind", "The Domain Quiz will now begin. Press OK to continue.");
    case ExamKind::None:
        break;
    }
    // None leaves the switch and gives empty text, so a run of no kind starts without a message.
    return {};
}

QString KindWord(ExamKind kind)
{
    switch (kind) {
    case ExamKind::Exam:
        return QCoreApplication::translate("qav::ExamKind", "Exam");
    case ExamKind::DomainQuiz:
        return QCoreApplication::translate("qav::ExamKind", "Domain Quiz");
    case ExamKind::None:
        break;
    }
    return {};
}

QString EndExamQuestion(ExamKind kind, const QString& designText)
{
    switch (kind) {
    case ExamKind::Exam:
        return QCoreApplication::translate("qav::ExamKind", "Are you sure you wish to terminate the current Exam?");
    case ExamKind::DomainQuiz:
        return QCoreApplication::translate("qav::ExamKind", "Are you sure you wish to terminate the current Domain Quiz?");
    case ExamKind::None:
        break;
    }
    // For None the caller's own text comes back unchanged, such as the label the End Exam window
    // was built with.
    return designText;
}

}  // namespace qav
