// The panels of the main and results windows when they change size.
#include "common/PanelLayout.h"

#include <gtest/gtest.h>

using namespace qav;

namespace {

TEST(PanelLayoutTest, PanelsStayCentredAndThePaneTakesTheRestByFixedMargins)
{
    // A window of 12000 x 9000 twips with a 300-twip status bar, an
    // 11400 x 1500 button panel, an 11400-wide top panel and the pane at 720.
    const auto sizes = [](int width, int height, WindowShow show, int statusBar = 300) {
        PanelSizes s;
        s.innerWidth = width;
        s.innerHeight = height;
        s.show = show;
        s.statusBarHeight = statusBar;
        s.buttonPanelWidth = 11400;
        s.buttonPanelHeight = 1500;
        s.topPanelWidth = 11400;
        s.browserTop = 720;
        s.browserWidth = 5000;  // as it stands before the change
        s.browserHeight = 4000;
        return s;
    };
    const struct {
        const char* name;
        PanelSizes in;
        PanelPlaces out;  // button left, button top, top left, pane left, pane width, pane height
    } cases[] = {
        {"normal", sizes(12000, 9000, WindowShow::Normal), {300, 6850, 300, 700, 10600, 5780}},
        {"maximised", sizes(12000, 9000, WindowShow::Maximised), {300, 6850, 300, 1400, 9200, 3680}},
        {"minimised keeps the pane's size", sizes(12000, 9000, WindowShow::Minimised),
         {300, 6850, 300, 3500, 5000, 4000}},
        {"results window: no status bar", sizes(12000, 9000, WindowShow::Normal, 0), {300, 7150, 300, 700, 10600, 6080}},
        {"smaller than the margins", sizes(1000, 1000, WindowShow::Normal), {-5200, -1150, -5200, 500, 0, 0}},
        {"maximised and tiny", sizes(2000, 2000, WindowShow::Maximised), {-4700, -150, -4700, 1000, 0, 0}},
    };
    for (const auto& c : cases) {
        const PanelPlaces p = ArrangePanels(c.in);
        EXPECT_EQ(p.buttonPanelLeft, c.out.buttonPanelLeft) << c.name;
        EXPECT_EQ(p.buttonPanelTop, c.out.buttonPanelTop) << c.name;
        EXPECT_EQ(p.topPanelLeft, c.out.topPanelLeft) << c.name;
        EXPECT_EQ(p.browserLeft, c.out.browserLeft) << c.name;
        EXPECT_EQ(p.browserWidth, c.out.browserWidth) << c.name;
        EXPECT_EQ(p.browserHeight, c.out.browserHeight) << c.name;
    }
}

}  // namespace
