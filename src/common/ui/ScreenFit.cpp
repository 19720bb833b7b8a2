#include "common/ui/ScreenFit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace qav {
namespace {

// The window that window belongs to: its parent's window, if any.
const QWidget* OwnerOf(const QWidget& window)
{
    return window.parentWidget() ? window.parentWidget()->window() : nullptr;
}

QMargins FrameAllowance(const QWidget& window)
{
    if (window.windowFlags() & Qt::FramelessWindowHint)
        return {};
    // The frame the window manager gives the program's windows, as one on
    // screen has it.
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible() || (other->windowFlags() & Qt::FramelessWindowHint))
            continue;
        const QRect outer = other->frameGeometry();
        const QRect inner = other->geometry();
        if (outer != inner)
            return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom()};
    }
    // None on screen yet: a usual title bar and border.
    return {10, 40, 10, 10};
}

}  // namespace

QRect ScreenRoom(const QWidget& window)
{
    const QWidget* owner = OwnerOf(window);
    QScreen* screen = owner ? owner->screen() : window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return screen->availableGeometry() - FrameAllowance(window);
}

void OpenWithinScreen(QWidget& window, QSize designed)
{
    const QRect room = ScreenRoom(window);
    if (room.isEmpty()) {
        window.resize(designed);
        return;
    }
    const QSize size = designed.boundedTo(room.size()).expandedTo(window.minimumSize());
    window.resize(size);
    const QWidget* owner = OwnerOf(window);
    QRect placed(QPoint(), size);
    placed.moveCenter(owner && owner->isVisible() ? owner->geometry().center() : room.center());
    const int x = std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() + 1 - size.width()));
    const int y = std::clamp(placed.top(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height()));
    // A window's position is that of its frame.
    const QMargins frame = FrameAllowance(window);
    window.move(x - frame.left(), y - frame.top());
}

}  // namespace qav
