/*
 * Turns a run's right and wrong positions into per-domain tallies and an HTML table.
 * DomainsOfPositions maps each position to its question's domain. ResultsByDomain groups the
 * positions by that name, judges each with IsWrongPosition, sorts the named rows and appends one
 * row for positions of no domain. The other functions decide whether the table is worth showing
 * and render it.
 */
#include "results/DomainResults.h"

#include "results/RunReview.h"
#include "results/Scoring.h"

#include <QCoreApplication>

#include <algorithm>

namespace qav {

PositionDomains DomainsOfPositions(const ExamRun& run, int positions, const std::vector<QString>& questionDomains)
{
    // A negative position count gives an empty list rather than a huge size_t.
    PositionDomains domains(size_t(std::max(positions, 0)));
    for (int p = 1; p <= positions; ++p) {
        const int question = run.QuestionAt(p);
        // A question number outside the domain list leaves the entry empty, which ResultsByDomain
        // counts as no known domain.
        if (question >= 1 && question <= int(questionDomains.size()))
            domains[size_t(p - 1)] = questionDomains[size_t(question - 1)];
    }
    return domains;
}

std::vector<DomainResult> ResultsByDomain(const ExamRun& run, const QuestionBank& bank, const PositionDomains& domains)
{
    std::vector<DomainResult> rows;
    DomainResult unknown;
    for (int p = 1; p <= bank.Count(); ++p) {
        // Positions past the end of domains also count as unknown.
        const QString name = p <= int(domains.size()) ? domains[size_t(p - 1)] : QString();
        DomainResult* row = &unknown;
        if (!name.isEmpty()) {
            // A linear search keeps the rows in first-seen order until the sort; the iterator is
            // renewed after push_back, since the push may move the vector's storage.
            auto found = std::find_if(rows.begin(), rows.end(), [&](const DomainResult& r) { return r.Domain == name; });
            if (found == rows.end()) {
                rows.push_back({name});
                found = rows.end() - 1;
            }
            row = &*found;
        }
        ++row->Count;
        if (!IsWrongPosition(run, bank, p))
            ++row->Correct;
    }
    // Case-folded order first, exact order to break ties: "apple", "banana", "Banana" sort as
    // apple, Banana, banana, since 'B' comes before 'b'.
    std::sort(rows.begin(), rows.end(), [](const DomainResult& a, const DomainResult& b) {
        const int folded = a.Domain.compare(b.Domain, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.Domain < b.Domain;
    });
    // The unknown row goes after the sort, so it is always last, and only when some position had
    // no domain.
    if (unknown.Count > 0)
        rows.push_back(unknown);
    // Percent is filled only once every count is final, for the unknown row too.
    for (DomainResult& row : rows)
        row.Percent = RoundedPercent(row.Correct, row.Count);
    return rows;
}

bool ShowsDomainTable(const std::vector<DomainResult>& rows)
{
    return std::any_of(rows.begin(), rows.end(), [](const DomainResult& row) { return !row.Domain.isEmpty(); });
}

QString DomainRowName(const DomainResult& row)
{
    return row.Domain.isEmpty() ? QCoreApplication::translate("qav::DomainResults", "Other questions") : row.Domain;
}

QString DomainTableHtml(const std::vector<DomainResult>& rows)
{
    const auto cell = [](const QString& text, const char* tag) {
        // Tags are fixed literals; only the domain names are escaped below, and the count and
        // percent texts go in as they are.
        const QString name = QString::fromLatin1(tag);
        return QLatin1Char('<') + name + QLatin1Char('>') + text + QStringLiteral("</") + name + QLatin1Char('>');
    };
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr>")
                   + cell(QCoreApplication::translate("qav::DomainResults", "Domain"), "th")
                   + cell(QCoreApplication::translate("qav::DomainResults", "Correct"), "th")
                   + cell(QCoreApplication::translate("qav::DomainResults", "Percent"), "th") + QStringLiteral("</tr>");
    for (const DomainResult& row : rows)
        html += QStringLiteral("<tr>") + cell(DomainRowName(row).toHtmlEscaped(), "td")
                + cell(CorrectCountText(row.Correct, row.Count), "td")
                + cell(QString::number(row.Percent) + QLatin1Char('%'), "td") + QStringLiteral("</tr>");
    return html + QStringLiteral("</table>");
}

}  // namespace qav
