/*
 * Fits the question line to a label's width by a binary search over how many pixels of the title
 * to keep, and re-runs a caller's fitting whenever the label is resized or changes font. The
 * Refitter filter is a child of the label, so it lives and dies with it.
 */
#include "exam/ui/QuestionLineFit.h"

#include "exam/ExamRun.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

#include <utility>

namespace qav {
namespace {

class Refitter : public QObject {
public:
    // Making the label the parent deletes the filter along with the label, so the caller of
    // RefitOnResize keeps no owner.
    Refitter(QLabel& label, std::function<void()> refit) : QObject(&label), refit_(std::move(refit))
    {
        label.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)
            refit_();
        // Returning the base result passes the event on, so the label still handles its own resize
        // and font change.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> refit_;
};

}  // namespace

QString FittedQuestionLine(const QFontMetrics& metrics, int width, const QString& title, int position, int count,
                           bool flagged)
{
    const auto line = [&](const QString& shownTitle) {
        return WithFlagMark(QuestionLine(shownTitle, position, count), flagged);
    };
    const QString whole = line(title);
    // With an empty title no cut can help, so the whole line is returned even when it is wider
    // than width.
    if (title.isEmpty() || metrics.horizontalAdvance(whole) <= width)
        return whole;
    // The widest cut of the title that leaves the rest of the line room; at
    // the least its ellipsis.
    const QString ellipsis(QChar(0x2026));
    const auto cut = [&](int titleWidth) {
        const QString shortened = metrics.elidedText(title, Qt::ElideRight, titleWidth);
        // Where elidedText gives back nothing at a narrow width, the bare ellipsis stands in, so a
        // cut always shows.
        return line(shortened.isEmpty() ? ellipsis : shortened);
    };
    int low = 0;
    int high = metrics.horizontalAdvance(title);
    QString best = cut(0);
    while (low < high) {
        // Rounding middle up makes low = middle always move: with low 0 and high 1, middle is 1,
        // not 0. The search starts from cut(0), so the ellipsis-only line is returned even when
        // nothing fits.
        const int middle = low + (high - low + 1) / 2;
        const QString candidate = cut(middle);
        if (metrics.horizontalAdvance(candidate) <= width) {
            low = middle;
            best = candidate;
        } else {
            high = middle - 1;
        }
    }
    return best;
}

void RefitOnResize(QLabel& label, std::function<void()> refit)
{
    new Refitter(label, std::move(refit));
}

}  // namespace qav
