#pragma once
// The main window's status bar: three framed panels, the loader's progress bar
// inside the second, the status texts in the third.
#include <QStatusBar>
#include <array>

class QLabel;
class QProgressBar;

namespace qav {

class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit MainStatusBar(QWidget* parent = nullptr);

    // Panels count from 0.
    QString PanelText(int panel) const;
    void SetPanelText(int panel, const QString& text);
    // The status texts' panel.
    void SetStatus(const QString& text) { SetPanelText(2, text); }

    // The progress bar in panel 1: shown at value, one step on (up to 100),
    // or hidden.
    void ShowProgress(int value);
    void StepProgress();
    void HideProgress();

private:
    std::array<QLabel*, 3> panels_{};

    QProgressBar* progressBar_ = nullptr;  // ProgressBar1, in panel 1
};

}  // namespace qav
