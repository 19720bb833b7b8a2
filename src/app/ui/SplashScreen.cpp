#include "app/ui/SplashScreen.h"

#include "app/AboutText.h"
#include "common/ApplicationTitle.h"
#include "common/ui/ScreenFit.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace qav {

SplashScreen::SplashScreen(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kApplicationTitle);
    setFocusPolicy(Qt::StrongFocus);

    frame_ = new QFrame(this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    frame_->setFrameShape(QFrame::Box);
    auto* column = new QVBoxLayout(frame_);
    title_ = new QLabel(kApplicationTitle, frame_);
    title_->setObjectName(QStringLiteral("Label1"));
    QFont big = title_->font();
    big.setPointSizeF(big.pointSizeF() * 2.4);
    big.setBold(true);
    title_->setFont(big);
    title_->setAlignment(Qt::AlignCenter);
    company_ = new QLabel(CompanyLabel(), frame_);
    company_->setObjectName(QStringLiteral("Label2"));
    company_->setAlignment(Qt::AlignCenter);
    warning_ = new QLabel(LegalWarning(), frame_);
    warning_->setObjectName(QStringLiteral("lblWarning"));
    warning_->setWordWrap(true);
    warning_->setAlignment(Qt::AlignCenter);
    column->addStretch(1);
    column->addWidget(title_);
    column->addWidget(company_);
    column->addStretch(1);
    column->addWidget(warning_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame_);
    OpenWithinScreen(*this, QSize(520, 300));
    // Clicks on the frame and the warning close the splash as well.
    frame_->installEventFilter(this);
    warning_->installEventFilter(this);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer2"));
    timer_->setInterval(4000);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { CloseSplash(); });
    timer_->start();
}

void SplashScreen::CloseSplash()
{
    if (closed_)
        return;
    closed_ = true;
    timer_->stop();
    if (keyboardGrabber() == this)
        releaseKeyboard();
    close();
    emit closed();
}

void SplashScreen::mousePressEvent(QMouseEvent* /*event*/)
{
    CloseSplash();
}

void SplashScreen::keyPressEvent(QKeyEvent* /*event*/)
{
    CloseSplash();
}

void SplashScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Window managers give a splash window no keyboard focus, so a key would
    // go nowhere: the splash takes the keyboard itself once it is on screen
    // (a window system grants that only to a window it shows).
    if (QWindow* window = windowHandle())
        window->installEventFilter(this);
}

void SplashScreen::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Whichever way the splash goes, the main window opens, once.
    CloseSplash();
}

bool SplashScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed() && !closed_
        && keyboardGrabber() != this)
        grabKeyboard();
    if (event->type() == QEvent::MouseButtonPress && (watched == frame_ || watched == warning_)) {
        CloseSplash();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qav
