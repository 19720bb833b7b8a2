#pragma once
// Every window opens within the available area of its screen (the desktop
// less panels and docks): at its designed size where that fits, else as large
// as fits, and placed inside the area, over the window it belongs to.
#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace qav {

// The room for window's contents on the screen it opens on (its owner's
// screen when it has an owner): the available area less the frame the window
// manager adds, as another window of the program has it on screen, else a
// usual title bar and border.
QRect ScreenRoom(const QWidget& window);

// Sizes window at designed, bounded by ScreenRoom (never below its minimum
// size), and places it centred over its owner window when it has a visible
// one, else on its screen, wholly inside the room. Called before the window
// is first shown.
void OpenWithinScreen(QWidget& window, QSize designed);

}  // namespace qav
