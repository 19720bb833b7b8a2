#pragma once
// Results by domain: how many of each domain's questions a run answered
// right, given the domain of each position, for the results window, the review
// and the report. The domains come from outside: a run of chosen domains names
// each position's own, and an exam's questions are traced to the domain
// quizzes that hold them (DomainTrace.h).
#include "exam/ExamRun.h"
#include "questionbank/QuestionBank.h"

#include <QString>
#include <vector>

namespace qav {

// The domain of each position of a run: entry p - 1 names the domain of
// position p. An empty name, or no entry at all, means none is known.
using PositionDomains = std::vector<QString>;

// The positions' domains of a run over positions 1 to positions, from the
// domain of each of its bank's question numbers (entry q - 1 for question q).
PositionDomains DomainsOfPositions(const ExamRun& run, int positions, const std::vector<QString>& questionDomains);

// What the results judge a run by beside its score: the pass mark, in percent
// of the questions (the options' of the moment, also for a reopened score),
// and the domain of each position.
struct ResultsContext {
    int PassMarkPercent = 70;
    PositionDomains Domains;
};

struct DomainResult {
    // Empty for the positions of no known domain.
    QString Domain;
    int Correct = 0;
    int Count = 0;
    // Correct of Count in percent, rounded as the score is (RoundedPercent).
    int Percent = 0;
};

// One row per domain over the positions 1 to the bank's count, right by
// IsWrongPosition as the score is: the domains by name (ignoring case, then
// as written), then one row for the positions of no known domain when there
// are any.
std::vector<DomainResult> ResultsByDomain(const ExamRun& run, const QuestionBank& bank, const PositionDomains& domains);

// Whether the rows are worth a table: some position has a known domain.
bool ShowsDomainTable(const std::vector<DomainResult>& rows);

// The row's name as the table shows it: the domain's, or "Other questions".
QString DomainRowName(const DomainResult& row);

// The table as HTML for the review and the report: a heading row (Domain,
// Correct, Percent) and a row per domain, "R of N correct" and "P%". Names are
// escaped.
QString DomainTableHtml(const std::vector<DomainResult>& rows);

}  // namespace qav
