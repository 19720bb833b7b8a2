#pragma once
// The first window: the title and the company, for four seconds or until the
// first click or key, whichever comes first; then it closes and the main
// window opens, once.
#include <QWidget>
#include <functional>

class QFrame;
class QLabel;
class QTimer;

namespace qav {

class SplashScreen : public QWidget {
    Q_OBJECT
public:
    // openMain runs once, when the splash closes.
    explicit SplashScreen(std::function<void()> openMain, QWidget* parent = nullptr);

    // Closes the splash and opens the main window; only the first call acts.
    void CloseSplash();

    QFrame* frame = nullptr;
    QLabel* title = nullptr;
    QLabel* company = nullptr;
    QLabel* warning = nullptr;
    QTimer* timer = nullptr;  // 4 s

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A close asked for by the window system goes the same way as the others.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> openMain_;
    bool closed_ = false;
};

}  // namespace qav
