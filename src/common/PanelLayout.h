#pragma once
// Where the main and results windows put their three panels when they change
// size: the top panel and the button panel centred, the button panel a fixed
// gap above the status bar (or the bottom edge), the browser pane stretched
// between them by fixed margins. Nothing is scaled; only the pane's size and
// the panels' places change. All lengths are twips (1/1440 inch), the
// windows' unit; the windows convert their pixels at their resolution.
namespace qav {

enum class WindowShow { Normal, Maximised, Minimised };

struct PanelSizes {
    int innerWidth = 0;        // the window's client area
    int innerHeight = 0;
    WindowShow show = WindowShow::Normal;
    int statusBarHeight = 0;   // 0 for a window without a status bar
    int buttonPanelWidth = 0;
    int buttonPanelHeight = 0;
    int topPanelWidth = 0;
    int browserTop = 0;        // as designed; it never moves
    int browserWidth = 0;      // as it is now; kept while minimised
    int browserHeight = 0;
};

struct PanelPlaces {
    int buttonPanelLeft = 0;
    int buttonPanelTop = 0;
    int topPanelLeft = 0;
    int browserLeft = 0;
    int browserWidth = 0;
    int browserHeight = 0;
};

inline constexpr int kBottomGap = 350;
inline constexpr int kSideMarginNormal = 1400;
inline constexpr int kVerticalMarginNormal = 700;
inline constexpr int kMarginMaximised = 2800;

// The places for these sizes. A window smaller than its margins gets a pane of
// no width or height, never a negative one.
PanelPlaces ArrangePanels(const PanelSizes& sizes);

}  // namespace qav
