#include "app/ui/SplashScreen.h"

#include "app/AboutText.h"
#include "common/ApplicationTitle.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace qav {

SplashScreen::SplashScreen(std::function<void()> openMain, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), openMain_(std::move(openMain))
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kApplicationTitle);
    setFocusPolicy(Qt::StrongFocus);

    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    auto* column = new QVBoxLayout(frame);
    title = new QLabel(kApplicationTitle, frame);
    title->setObjectName(QStringLiteral("Label1"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 2.4);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    company = new QLabel(kCompanyLabel, frame);
    company->setObjectName(QStringLiteral("Label2"));
    company->setAlignment(Qt::AlignCenter);
    warning = new QLabel(kLegalWarning, frame);
    warning->setObjectName(QStringLiteral("lblWarning"));
    warning->setWordWrap(true);
    warning->setAlignment(Qt::AlignCenter);
    column->addStretch(1);
    column->addWidget(title);
    column->addWidget(company);
    column->addStretch(1);
    column->addWidget(warning);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    resize(520, 300);
    // Clicks on the frame and the warning close the splash as well.
    frame->installEventFilter(this);
    warning->installEventFilter(this);

    timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("Timer2"));
    timer->setInterval(4000);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this] { CloseSplash(); });
    timer->start();
}

void SplashScreen::CloseSplash()
{
    if (closed_)
        return;
    closed_ = true;
    timer->stop();
    const std::function<void()> openMain = openMain_;
    close();
    openMain();
}

void SplashScreen::mousePressEvent(QMouseEvent* /*event*/)
{
    CloseSplash();
}

void SplashScreen::keyPressEvent(QKeyEvent* /*event*/)
{
    CloseSplash();
}

void SplashScreen::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Whichever way the splash goes, the main window opens, once.
    CloseSplash();
}

bool SplashScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && (watched == frame || watched == warning)) {
        CloseSplash();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qav
