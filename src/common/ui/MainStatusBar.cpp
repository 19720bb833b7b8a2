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
        addPermanentWidget(panels_[i], i == 2 ? 2 : 1);
    }
    auto* host = new QHBoxLayout(panels_[1]);
    host->setContentsMargins(0, 0, 0, 0);
    progressBar = new QProgressBar(panels_[1]);
    progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar->setRange(0, 100);
    progressBar->setTextVisible(false);
    host->addWidget(progressBar);
    progressBar->hide();
}

QString MainStatusBar::PanelText(int panel) const
{
    return panels_.at(static_cast<size_t>(panel))->text();
}

void MainStatusBar::SetPanelText(int panel, const QString& text)
{
    panels_.at(static_cast<size_t>(panel))->setText(text);
}

}  // namespace qav
