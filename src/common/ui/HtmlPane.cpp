#include "common/ui/HtmlPane.h"

#include "common/PageText.h"
#include "common/PageWriter.h"
#include "common/PaneHtml.h"
#include "common/SafeFile.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

#include <cmath>
#include <vector>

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

// The properties that keep the size an image was meant to have, before it was
// fitted to the pane: 0 where the page gives none.
constexpr int kMeantWidth = QTextFormat::UserProperty + 1;
constexpr int kMeantHeight = QTextFormat::UserProperty + 2;

// The size an image is drawn at: the one its width and height give in pixels,
// the missing one in proportion, else its own; a width or height the document
// cannot read as pixels (a percentage) counts as none. No wider than available.
QSizeF FittedSize(const QSizeF& meant, const QSize& own, qreal available)
{
    QSizeF size = own;
    if (meant.width() > 0 && meant.height() > 0)
        size = meant;
    else if (meant.width() > 0 && own.width() > 0)
        size = QSizeF(meant.width(), own.height() * meant.width() / own.width());
    else if (meant.height() > 0 && own.height() > 0)
        size = QSizeF(own.width() * meant.height() / own.height(), meant.height());
    if (size.width() > available && size.width() > 0)
        size = QSizeF(available, size.height() * available / size.width());
    // Whole pixels, as the layout gives a line its height.
    return QSizeF(std::floor(size.width()), std::floor(size.height()));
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

// Sizes every image of the page to FittedSize within the width its paragraph
// has in the pane. The document would draw an image it cannot size (a width
// of "100%") over the text after it, and a wider one past the pane's edge.
void HtmlPane::FitImages()
{
    QTextDocument& doc = *document();
    const qreal textWidth = doc.textWidth() > 0 ? doc.textWidth() : viewport()->width();
    struct Fit {
        int Position;
        int Length;
        QTextImageFormat Format;
    };
    std::vector<Fit> fits;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat paragraph = block.blockFormat();
        const qreal available = std::max<qreal>(1, textWidth - 2 * doc.documentMargin() - paragraph.leftMargin() -
                                                       paragraph.rightMargin() -
                                                       paragraph.indent() * doc.indentWidth() - 1);
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            if (!image.hasProperty(kMeantWidth)) {
                image.setProperty(kMeantWidth, std::max<qreal>(0, image.width()));
                image.setProperty(kMeantHeight, std::max<qreal>(0, image.height()));
            }
            const QSize own = doc.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>().size();
            if (own.isEmpty())
                continue;
            const QSizeF size = FittedSize(QSizeF(image.doubleProperty(kMeantWidth), image.doubleProperty(kMeantHeight)),
                                           own, available);
            if (image.hasProperty(QTextFormat::ImageWidth) && QSizeF(image.width(), image.height()) == size)
                continue;
            image.setWidth(size.width());
            image.setHeight(size.height());
            fits.push_back({fragment.position(), fragment.length(), image});
        }
    }
    QTextCursor cursor(&doc);
    for (const Fit& fit : fits) {
        cursor.setPosition(fit.Position);
        cursor.setPosition(fit.Position + fit.Length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(fit.Format);
    }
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
