#pragma once
// The kind of a question bank follows from markers in its title, in any
// letter case. The two tests are independent: a title may carry both.
#include <QString>

namespace qav {

bool IsExamTitle(const QString& title);  // contains "qav demo"
bool IsQuizTitle(const QString& title);  // contains "domain demo"

}  // namespace qav
