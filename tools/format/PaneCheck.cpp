/*
 * Checks embedded images the way the pane draws them. An image counts as drawable only when Qt
 * decodes its bytes to exactly the width and height its header states. WhyImageNotShown and
 * UnshownOnThePane turn a failing image into words for an author.
 */
#include "PaneCheck.h"

#include <QImage>

namespace qavbank {

bool PaneDrawsImage(const qav::PaneImage& image)
{
    return QImage::fromData(image.Bytes, image.Format).size() == QSize(image.Width, image.Height);
}

std::optional<QString> WhyImageNotShown(const QString& source)
{
    QString why;
    const std::optional<qav::PaneImage> image = qav::EmbeddedImage(source, &why);
    if (!image)
        return why;
    if (!PaneDrawsImage(*image))
        return QStringLiteral("cannot be decoded as the %1 image it says it is")
            .arg(QString::fromLatin1(image->Format).toUpper());
    return std::nullopt;
}

QStringList UnshownOnThePane(const QString& fragment)
{
    QStringList parts = qav::UnshownParts(fragment);
    // A source that is not an embedded image gives no image here and adds nothing to the list.
    for (const QString& source : qav::ImageSources(fragment)) {
        const std::optional<qav::PaneImage> image = qav::EmbeddedImage(source);
        if (image && !PaneDrawsImage(*image))
            parts << QStringLiteral("an embedded %1 image that cannot be decoded")
                         .arg(QString::fromLatin1(image->Format).toUpper());
    }
    return parts;
}

}  // namespace qavbank
