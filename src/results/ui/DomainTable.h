#pragma once
// The results by domain as a table of the results and review windows: one
// row a domain, with "R of N correct" and the percent, no taller than a few
// rows (it scrolls beyond).
#include "results/DomainResults.h"

#include <vector>

class QTableWidget;
class QWidget;

namespace qav {

// The table of rows, named objectName, read-only, sized to its rows up to
// kDomainTableRows of them.
QTableWidget* MakeDomainTable(const std::vector<DomainResult>& rows, const char* objectName, QWidget* parent);

inline constexpr int kDomainTableRows = 4;

}  // namespace qav
