/*
 * Builds the status bar from three framed labels added as permanent widgets, with a 0 to 100
 * progress bar laid inside the second label and hidden until shown. Panel texts are read and
 * written by index, and the progress methods all act on that one bar, which keeps its value while
 * hidden.
 */
#include "common/ui/MainStatusBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace qav {

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    for (size_t i = 0; i < panels_.size(); ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setFrameShape(QFrame::StyledPanel);
        // Stretch factors of 1, 1 and 2 give the third panel half the bar's width and each of the
        // others a quarter.
        addPermanentWidget(panels_[i], i == 2 ? 2 : 1);
    }
    auto* host = new QHBoxLayout(panels_[1]);
    host->setContentsMargins(0, 0, 0, 0);
    progressBar_ = new QProgressBar(panels_[1]);
    progressBar_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar_->setRange(0, 100);
    progressBar_->setTextVisible(false);
    host->addWidget(progressBar_);
    progressBar_->hide();
}

QString MainStatusBar::PanelText(int panel) const
{
    // std::array::at throws std::out_of_range for a panel outside 0 to 2.
    return panels_.at(static_cast<size_t>(panel))->text();
}

void MainStatusBar::SetPanelText(int panel, const QString& text)
{
    panels_.at(static_cast<size_t>(panel))->setText(text);
}

void MainStatusBar::ShowProgress(int value)
{
    progressBar_->setValue(value);
    progressBar_->setVisible(true);
}

void MainStatusBar::StepProgress()
{
    // Steps stop at 100, the range's top, so extra steps leave the bar full.
    if (progressBar_->value() < 100)
        progressBar_->setValue(progressBar_->value() + 1);
}

void MainStatusBar::HideProgress()
{
    progressBar_->hide();
}

}  // namespace qav
