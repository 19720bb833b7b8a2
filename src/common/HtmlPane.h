#pragma once
// The browser pane of every window that shows pages. It renders HTML text
// only: it fetches nothing, follows no link by itself and runs no script.
#include <QTextBrowser>

namespace qav {

class HtmlPane : public QTextBrowser {
    Q_OBJECT
public:
    explicit HtmlPane(QWidget* parent = nullptr);

    // An absolute file path shows that file's text as HTML; "about:" followed by
    // text shows the text as the page body.
    void Navigate(const QString& address);
    // The address last navigated to.
    const QString& LocationURL() const { return location_; }

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QString location_;
};

}  // namespace qav
