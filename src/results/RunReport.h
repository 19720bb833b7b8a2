#pragma once
// The results of a finished run as a document to keep: the bank's title, the
// date of the run, the score, how many were correct and the time used, and
// every position with the answer given, the correct answer, the verdict, the
// marks (flagged for review, answer viewed) and the explanation. The document is HTML that a
// QTextDocument lays out; the windows turn it into a PDF file. Also the name
// and folder offered for that file, and the folder remembered between runs of
// the program.
#include "exam/ExamRun.h"
#include "questionbank/QuestionBank.h"
#include "results/DomainResults.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace qav {

// The report of the run. The title is escaped; the bank's question and
// explanation texts are HTML already and pass as the pages show them (TABs
// expanded, very long words given break opportunities). The date is written
// as the score menu writes it (GeneralDateTime). Below the score, whether the
// run passed by the context's pass mark, and the results by domain when
// ShowsDomainTable holds for the context's domains.
QString RunReportHtml(const ExamRun& run, const QuestionBank& bank, const QDateTime& runDate,
                      const QLocale& locale = QLocale::system(), const ResultsContext& context = {});

// "<title> <yyyy-MM-dd>.pdf". Characters a file name cannot hold here or on
// the systems the file may be copied to (/ \ : * ? " < > | and control
// characters) become "_"; blanks and dots at the title's ends are dropped, and
// an empty title reads "Results".
QString SuggestedReportName(const QString& title, const QDate& runDate);

// The folder the file is offered in: the first of remembered, documents and
// home that is an existing folder (home when none is).
QString ReportFolder(const QString& remembered, const QString& documents, const QString& home);

// The folder the last report was saved to, as settingsFile (an INI file)
// remembers it; empty when nothing is remembered or settingsFile is empty.
QString RememberedReportFolder(const QString& settingsFile);
// Remembers folder in settingsFile; nothing when settingsFile is empty. False
// when the file could not be written.
bool RememberReportFolder(const QString& settingsFile, const QString& folder);

}  // namespace qav
