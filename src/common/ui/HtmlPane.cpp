#include "common/ui/HtmlPane.h"

#include "common/PageText.h"
#include "common/PageWriter.h"
#include "common/PaneHtml.h"
#include "common/SafeFile.h"
#include "common/ui/DocumentImages.h"

#include <QImage>
#include <QTextDocument>

namespace qav {
namespace {

// Pages are a question or an explanation; anything larger at the page file's
// name was not written by the program.
constexpr qsizetype kMaxPageBytes = 64 * 1024 * 1024;

// What the pane lays out of a page's text.
QString Displayed(const QString& page)
{
    return WithWordBreaks(PaneHtml(page));
}

}  // namespace

HtmlPane::HtmlPane(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
}

void HtmlPane::Navigate(const QString& address)
{
    location_ = address;
    static const QString kAbout = QStringLiteral("about:");
    if (address.startsWith(kAbout)) {
        Show(Displayed(address.mid(kAbout.size())));
        return;
    }
    // The page file lies in a folder every user can write to: a pipe or a link
    // planted at its name must neither hang nor redirect the pane.
    const safefile::ReadResult page = address.startsWith(QLatin1Char('/'))
        ? safefile::ReadRegularFile(address, kMaxPageBytes)
        : safefile::ReadResult{{}, ENOENT, false};
    if (page.error != 0 || page.truncated) {
        Show(QStringLiteral("<p>") + tr("The page cannot be displayed.") + QStringLiteral("</p>"));
        return;
    }
    Show(Displayed(QString::fromUtf8(page.bytes)));
}

void HtmlPane::Show(const QString& page)
{
    setHtml(page);
    FitImages();
}

void HtmlPane::resizeEvent(QResizeEvent* event)
{
    QTextBrowser::resizeEvent(event);
    FitImages();
}

// Sizes every image of the page within the width its paragraph has in the
// pane (common/ui/DocumentImages.h).
void HtmlPane::FitImages()
{
    QTextDocument& doc = *document();
    FitImagesToWidth(doc, doc.textWidth() > 0 ? doc.textWidth() : viewport()->width());
}

QVariant HtmlPane::loadResource(int type, const QUrl& name)
{
    // Pages are self-contained text: images embedded in them are shown, and
    // files, style sheets and anything else a page refers to are never
    // fetched. Every answer is a value, so that the document does not go on
    // to read a data: URI by itself, without the pane's bounds.
    if (type != QTextDocument::ImageResource)
        return QByteArray();
    const std::optional<PaneImage> image = EmbeddedImage(name.toString(QUrl::FullyEncoded));
    return image ? QImage::fromData(image->Bytes, image->Format) : QImage();
}

void HtmlPane::ShowInPlaceOf(const QString& address, const QByteArray& page)
{
    location_ = address;
    Show(Displayed(QString::fromUtf8(page)));
}

void ShowPage(HtmlPane& pane, PageWriter& pages, const QString& fragment, qint16 fontSize)
{
    const QString page = ExpandTabs(fragment);
    if (pages.Write(page, fontSize))
        pane.Navigate(pages.Location());
    else
        pane.ShowInPlaceOf(pages.Location(), PageFileBytes(page, fontSize));
}

}  // namespace qav
