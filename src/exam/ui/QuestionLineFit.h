#pragma once
// The question line at the width it has: at a large font or with a long title
// the title is shortened first, ending in "…"; the position ("Question N of
// M") and the flag mark always show.
#include <QString>

#include <functional>

class QFontMetrics;
class QLabel;

namespace qav {

// The line of position out of count under title, with the flag mark when
// flagged, as it fits width pixels at metrics: whole where it fits, else
// with the title cut short from its end.
QString FittedQuestionLine(const QFontMetrics& metrics, int width, const QString& title, int position, int count,
                           bool flagged);

// Calls refit whenever label changes size or font, so its text can be fitted
// again.
void RefitOnResize(QLabel& label, std::function<void()> refit);

}  // namespace qav
