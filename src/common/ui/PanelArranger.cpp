/*
 * Converts the pixel sizes of the client area and its panels to twips at the client's logical
 * resolution, and lets ArrangePanels work out where the panels go. It then converts those places
 * back to pixels to move the top panel across, set the pane's geometry and move the button panel.
 */
#include "common/ui/PanelArranger.h"

#include "common/PanelLayout.h"

#include <QWidget>

namespace qav {

void ArrangeClientPanels(const QWidget& window, const QWidget& client, QWidget& topPanel, QWidget& pane,
                         QWidget& buttonPanel, int statusBarHeight, int browserTop)
{
    // A resolution of 0 or less falls back to 96, so the conversions never divide by zero. At 96,
    // 100 px is 100*1440/96 = 1500 twips, and 1500 twips is 100 px again.
    const int dpiX = client.logicalDpiX() > 0 ? client.logicalDpiX() : 96;
    const int dpiY = client.logicalDpiY() > 0 ? client.logicalDpiY() : 96;
    const auto twipsX = [dpiX](int px) { return px * 1440 / dpiX; };
    const auto twipsY = [dpiY](int px) { return px * 1440 / dpiY; };
    const auto pixelsX = [dpiX](int twips) { return twips * dpiX / 1440; };
    const auto pixelsY = [dpiY](int twips) { return twips * dpiY / 1440; };

    PanelSizes sizes;
    sizes.innerWidth = twipsX(client.width());
    // The inner height includes the status bar's height along with the client's own.
    sizes.innerHeight = twipsY(client.height() + statusBarHeight);
    sizes.show = window.isMinimized()   ? WindowShow::Minimised
                 : window.isMaximized() ? WindowShow::Maximised
                                        : WindowShow::Normal;
    sizes.statusBarHeight = twipsY(statusBarHeight);
    sizes.buttonPanelWidth = twipsX(buttonPanel.width());
    sizes.buttonPanelHeight = twipsY(buttonPanel.height());
    sizes.topPanelWidth = twipsX(topPanel.width());
    sizes.browserTop = twipsY(browserTop);
    sizes.browserWidth = twipsX(pane.width());
    sizes.browserHeight = twipsY(pane.height());

    const PanelPlaces places = ArrangePanels(sizes);
    // The top panel keeps its own y; only its x comes from the computed places.
    topPanel.move(pixelsX(places.topPanelLeft), topPanel.y());
    // The pane's top stays at browserTop in pixels, not a converted value, so it does not drift by
    // integer rounding.
    pane.setGeometry(pixelsX(places.browserLeft), browserTop, pixelsX(places.browserWidth),
                     pixelsY(places.browserHeight));
    buttonPanel.move(pixelsX(places.buttonPanelLeft), pixelsY(places.buttonPanelTop));
}

}  // namespace qav
