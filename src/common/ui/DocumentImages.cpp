#include "common/ui/DocumentImages.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qav {
namespace {

// The properties that keep the size an image was meant to have, before it was
// fitted: 0 where the page gives none.
constexpr int kMeantWidth = QTextFormat::UserProperty + 1;
constexpr int kMeantHeight = QTextFormat::UserProperty + 2;

// The size an image is drawn at: the one its width and height give in pixels,
// the missing one in proportion, else its own; no wider than available.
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

// The size of the image the document holds under name: a pane hands it an
// image, a document of its own reads a data: URI into a pixmap or its bytes.
QSize OwnSize(QTextDocument& document, const QString& name)
{
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
    switch (resource.typeId()) {
    case QMetaType::QImage:
        return resource.value<QImage>().size();
    case QMetaType::QPixmap:
        return resource.value<QPixmap>().size();
    case QMetaType::QByteArray: {
        QByteArray bytes = resource.toByteArray();
        QBuffer buffer(&bytes);
        return QImageReader(&buffer).size();
    }
    default:
        return {};
    }
}

}  // namespace

void FitImagesToWidth(QTextDocument& document, qreal width, qreal deviceScale)
{
    // The layout scales the frame's margins and the indents (a list's too) to
    // its device, not a paragraph's own margins.
    const QTextFrameFormat frame = document.rootFrame()->frameFormat();
    const qreal frameWidth = width - deviceScale * (frame.leftMargin() + frame.rightMargin());
    struct Fit {
        int Position;
        int Length;
        QTextImageFormat Format;
    };
    std::vector<Fit> fits;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat paragraph = block.blockFormat();
        const int indent = paragraph.indent() + (block.textList() ? block.textList()->format().indent() : 0);
        const qreal taken =
            paragraph.leftMargin() + paragraph.rightMargin() + deviceScale * indent * document.indentWidth();
        const qreal available = std::max<qreal>(1, (frameWidth - taken) / deviceScale - 1);
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            if (!image.hasProperty(kMeantWidth)) {
                image.setProperty(kMeantWidth, std::max<qreal>(0, image.width()));
                image.setProperty(kMeantHeight, std::max<qreal>(0, image.height()));
            }
            const QSize own = OwnSize(document, image.name());
            if (own.isEmpty())
                continue;
            const QSizeF size = FittedSize(
                QSizeF(image.doubleProperty(kMeantWidth), image.doubleProperty(kMeantHeight)), own, available);
            if (image.hasProperty(QTextFormat::ImageWidth) && QSizeF(image.width(), image.height()) == size)
                continue;
            image.setWidth(size.width());
            image.setHeight(size.height());
            fits.push_back({fragment.position(), fragment.length(), image});
        }
    }
    QTextCursor cursor(&document);
    for (const Fit& fit : fits) {
        cursor.setPosition(fit.Position);
        cursor.setPosition(fit.Position + fit.Length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(fit.Format);
    }
}

}  // namespace qav
