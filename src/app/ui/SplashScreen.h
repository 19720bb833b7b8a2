#pragma once
// The first window: the title and the company, for four seconds or until the
// first click or key, whichever comes first; then it closes and the main
// window opens, once. It holds the keyboard while it is shown.
#include <QWidget>

class QFrame;
class QLabel;
class QTimer;

namespace qav {

class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);

    // Closes the splash and tells that the main window is to open; only the
    // first call acts.
    void CloseSplash();

signals:
    // Once, when the splash closes: the main window opens.
    void closed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The splash takes the keyboard while it is on screen.
    void showEvent(QShowEvent* event) override;
    // A close asked for by the window system goes the same way as the others.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool closed_ = false;

    QFrame* frame_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* company_ = nullptr;
    QLabel* warning_ = nullptr;
    QTimer* timer_ = nullptr;  // 4 s
};

}  // namespace qav
