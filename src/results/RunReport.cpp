#include "results/RunReport.h"

#include "common/DateText.h"
#include "common/PageText.h"
#include "common/PaneHtml.h"
#include "exam/QuestionAnswers.h"
#include "results/RunReview.h"
#include "results/Scoring.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace qav {
namespace {

const QString kFolderKey = QStringLiteral("Export/ReportFolder");

QString Cell(const QString& text, const char* tag = "td")
{
    const QString name = QString::fromLatin1(tag);
    return QLatin1Char('<') + name + QLatin1Char('>') + text + QStringLiteral("</") + name + QLatin1Char('>');
}

}  // namespace

QString RunReportHtml(const ExamRun& run, const QuestionBank& bank, const QDateTime& runDate, const QLocale& locale,
                      const ResultsContext& context)
{
    const Score score = ScoreRun(run, bank);
    const int count = bank.Count();
    const QString title = run.Title().toHtmlEscaped();
    // A reopened score cannot tell the time it used: the line is left out.
    const QString timeUsed = TimeUsedText(run);

    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>") + title
                   + QStringLiteral("</title></head><body>");
    html += QStringLiteral("<h1>") + title + QStringLiteral("</h1>");
    html += QStringLiteral("<p>") + QCoreApplication::translate("qav::RunReport", "Date of the run: %1").arg(GeneralDateTime(runDate, locale).toHtmlEscaped())
            + QStringLiteral("<br>") + QCoreApplication::translate("qav::RunReport", "Score: %1% (%2)")
                  .arg(QString::number(score.Fields.TestScore), CorrectCountText(score.Fields.TotalCorrect, count))
            + (timeUsed.isEmpty() ? QString() : QStringLiteral("<br>") + timeUsed) + QStringLiteral("</p>");
    html += QStringLiteral("<p><b>")
            + PassVerdictText(PassesMark(score.Fields.TotalCorrect, count, context.PassMarkPercent))
            + QStringLiteral("</b>, ") + PassMarkText(context.PassMarkPercent) + QStringLiteral("</p>");
    if (const std::vector<DomainResult> domains = ResultsByDomain(run, bank, context.Domains);
        ShowsDomainTable(domains))
        html += QStringLiteral("<h2>") + QCoreApplication::translate("qav::RunReport", "Results by domain")
                + QStringLiteral("</h2>") + DomainTableHtml(domains) + QStringLiteral("<p></p>");

    // The overview: one row a position.
    // Plain cell borders: collapsing them doubles the time the layout of a
    // long table takes, and the report is laid out page by page on a click.
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr>")
            + Cell(QCoreApplication::translate("qav::RunReport", "Question"), "th")
            + Cell(QCoreApplication::translate("qav::RunReport", "Your answer"), "th")
            + Cell(QCoreApplication::translate("qav::RunReport", "Correct answer"), "th")
            + Cell(QCoreApplication::translate("qav::RunReport", "Result"), "th") + Cell(QCoreApplication::translate("qav::RunReport", "Marks"), "th") + QStringLiteral("</tr>");
    for (int p = 1; p <= count; ++p) {
        const int question = run.QuestionAt(p);
        html += QStringLiteral("<tr>") + Cell(QString::number(p)) + Cell(GivenAnswerText(run, bank, p))
                + Cell(QuestionAnswers::Of(bank.Question(question)).KeyText().toHtmlEscaped())
                + Cell(VerdictText(IsWrongPosition(run, bank, p))) + Cell(MarksText(run, p)) + QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");

    // Then every position as the review shows it, laid out as a pane lays it
    // out, so that no tag of a question hides the rest of the report. Each
    // page sits in a block of its own, so a fragment that leaves a tag open
    // stays within its question.
    for (int p = 1; p <= count; ++p) {
        html += QStringLiteral("<h2>") + QCoreApplication::translate("qav::RunReport", "Question %1 of %2").arg(p).arg(count)
                + QStringLiteral("</h2><div>") + PaneHtml(ExpandTabs(ReviewPage(run, bank, p)))
                + QStringLiteral("</div><hr>");
    }
    html += QStringLiteral("</body></html>");
    return WithWordBreaks(html);
}

QString SuggestedReportName(const QString& title, const QDate& runDate)
{
    static const QString kUnfit = QStringLiteral("/\\:*?\"<>|");
    QString name;
    for (const QChar c : title)
        name += (c.category() == QChar::Other_Control || kUnfit.contains(c)) ? QChar(u'_') : c;
    // A leading dot would hide the file; trailing dots and blanks are dropped
    // by some systems the file may travel to.
    qsizetype first = 0;
    qsizetype last = name.size();
    while (first < last && (name[first] == u'.' || name[first].isSpace()))
        ++first;
    while (last > first && (name[last - 1] == u'.' || name[last - 1].isSpace()))
        --last;
    name = name.mid(first, last - first);
    // Folders take names of up to 255 bytes; the date and suffix need 15.
    constexpr qsizetype kMostTitleBytes = 200;
    if (name.toUtf8().size() > kMostTitleBytes) {
        QString kept;
        qsizetype bytes = 0;
        for (qsizetype i = 0; i < name.size();) {
            const qsizetype width = name[i].isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
            const QString character = name.mid(i, width);
            bytes += character.toUtf8().size();
            if (bytes > kMostTitleBytes)
                break;
            kept += character;
            i += width;
        }
        name = kept.trimmed();
    }
    if (name.isEmpty())
        name = QStringLiteral("Results");
    return name + QLatin1Char(' ') + runDate.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".pdf");
}

QString ReportFolder(const QString& remembered, const QString& documents, const QString& home)
{
    for (const QString& folder : {remembered, documents})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    return home;
}

QString RememberedReportFolder(const QString& settingsFile)
{
    if (settingsFile.isEmpty())
        return {};
    return QSettings(settingsFile, QSettings::IniFormat).value(kFolderKey).toString();
}

bool RememberReportFolder(const QString& settingsFile, const QString& folder)
{
    if (settingsFile.isEmpty())
        return true;
    QSettings settings(settingsFile, QSettings::IniFormat);
    settings.setValue(kFolderKey, folder);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace qav
