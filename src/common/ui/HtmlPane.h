#pragma once
// The browser pane of every window that shows pages. It renders HTML text
// only: it fetches nothing, follows no link by itself and runs no script.
// What it lays out is the page as PaneHtml neutralises it, so that no tag an
// author writes hides the rest of a page; the images it shows are those the
// page embeds as data: URIs (common/PaneHtml.h), each at its own size or the
// size its width and height give in pixels, scaled down to the pane's width
// so that it never lies over the text after it.
#include <QTextBrowser>

namespace qav {

class PageWriter;

class HtmlPane : public QTextBrowser {
    Q_OBJECT
public:
    explicit HtmlPane(QWidget* parent = nullptr);

    // An absolute file path shows that file's text as HTML; "about:" followed by
    // text shows the text as the page body.
    void Navigate(const QString& address);
    // The address last navigated to.
    const QString& LocationURL() const { return location_; }
    // Shows page as if read from address (the page file that could not be
    // written): the candidate sees the page that was meant.
    void ShowInPlaceOf(const QString& address, const QByteArray& page);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Show(const QString& page);
    void FitImages();

    QString location_;
};

// Shows a page: the fragment with its TABs expanded is written to the page file,
// then the pane navigates to that file. When the file cannot be written (a full
// disk, a read-only folder), the failure is logged and the pane shows the same
// page from memory, never the page the file held before.
// fontSize is the question font size of the moment.
void ShowPage(HtmlPane& pane, PageWriter& pages, const QString& fragment, qint16 fontSize);

}  // namespace qav
