#pragma once
// Places the top panel, the browser pane and the button panel of a window's
// client area as ArrangePanels says, converting the window's pixels to twips
// and back at its resolution.
#include <QWidget>

namespace qav {

// A client area whose panels are placed by hand: it tells whenever it
// changes size.
class PanelClientArea : public QWidget {
    Q_OBJECT
public:
    explicit PanelClientArea(QWidget* parent) : QWidget(parent) {}

signals:
    void resized();

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        emit resized();
    }
};

// client holds the three panels; statusBarHeight is that of a status bar below
// client that belongs to the client area (0 for none). browserTop is where the
// pane's top stands in client, in pixels.
void ArrangeClientPanels(const QWidget& window, const QWidget& client, QWidget& topPanel, QWidget& pane,
                         QWidget& buttonPanel, int statusBarHeight, int browserTop);

}  // namespace qav
