#pragma once
// The View Answer window: the correct answer and the explanation of the
// question on screen. Modal to the user, yet shown without a nested event
// loop, so the countdown keeps ticking and the delayed finish after the time
// is up can close it.
#include "common/HtmlPane.h"

#include <QDialog>

class QPushButton;

namespace qav {

struct AppState;

class Dialog3 : public QDialog {
    Q_OBJECT
public:
    // Loads the window (Form_Load runs here, writing the page); the opener
    // shows it. Deletes itself when closed.
    Dialog3(AppState& state, QWidget* parent);

    void Form_Load();
    void OK_Click();

    HtmlPane* WebBrowser1 = nullptr;
    QPushButton* OK = nullptr;

private:
    AppState& state_;
};

}  // namespace qav
