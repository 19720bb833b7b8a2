/*
 * Places the panels for one window size: the button panel a fixed gap above the status bar, the
 * browser pane filling what margins leave unless minimised, and the three panels centred
 * horizontally.
 */
#include "common/PanelLayout.h"

#include <algorithm>

namespace qav {

PanelPlaces ArrangePanels(const PanelSizes& s)
{
    PanelPlaces p;
    p.buttonPanelTop = s.innerHeight - (s.statusBarHeight + s.buttonPanelHeight + kBottomGap);
    p.browserWidth = s.browserWidth;
    p.browserHeight = s.browserHeight;
    // Minimised, the pane keeps its current size.
    if (s.show != WindowShow::Minimised) {
        const int margin = s.show == WindowShow::Maximised ? kMarginMaximised : kSideMarginNormal;
        const int vertical = s.show == WindowShow::Maximised ? kMarginMaximised : kVerticalMarginNormal;
        // E.g. a normal window 12000 twips wide gets a pane 12000 - 1400 = 10600 wide.
        p.browserWidth = std::max(0, s.innerWidth - margin);
        p.browserHeight =
            std::max(0, s.innerHeight - (s.browserTop + s.buttonPanelHeight + s.statusBarHeight + vertical));
    }
    p.browserLeft = s.innerWidth / 2 - p.browserWidth / 2;
    p.buttonPanelLeft = s.innerWidth / 2 - s.buttonPanelWidth / 2;
    p.topPanelLeft = s.innerWidth / 2 - s.topPanelWidth / 2;
    return p;
}

}  // namespace qav
