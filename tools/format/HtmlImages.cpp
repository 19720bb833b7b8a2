/*
 * Turns the source of each <img> in imported HTML into a data: URI, or gives the reason it cannot.
 * EmbedImages runs RewriteImageSources with CarriedImage. CarriedImage keeps a source that
 * WhyImageNotShown finds no fault with; otherwise it decodes the exported file that a
 * @@PLUGINFILE@@ reference names. The lambda shares the why string, so EmbedImages returns the
 * reason of the first image that fails. FileNotCarried then finds the first reference left over.
 */
#include "HtmlImages.h"

#include "PaneCheck.h"

#include <QRegularExpression>
#include <QUrl>

namespace qavbank {
namespace {

const QString kPluginFile = QStringLiteral("@@PLUGINFILE@@");

// The data: URI of an image the bank carries for source, or why not.
std::optional<QString> CarriedImage(const QString& source, const ExportedFiles& files, QString& why)
{
    if (!source.startsWith(kPluginFile)) {
        const std::optional<QString> notShown = WhyImageNotShown(source);
        if (!notShown)
            return source;
        why = QStringLiteral("\"%1\" %2").arg(qav::ShortName(source), *notShown);
        return std::nullopt;
    }
    // The key is the rest of the source, percent-decoded: "@@PLUGINFILE@@/my%20map.png" gives "/my
    // map.png", the key that ExportedFileKey("", "my map.png") builds.
    const QString key = QUrl::fromPercentEncoding(source.mid(kPluginFile.size()).toUtf8());
    const auto file = files.find(key);
    if (file == files.end()) {
        why = QStringLiteral("\"%1\" is not in the export").arg(key.mid(1));
        return std::nullopt;
    }
    const std::optional<qav::PaneImage> image = qav::ImageOfBytes(file->second, &why);
    if (!image || !PaneDrawsImage(*image)) {
        // When decoding fails, why already holds the reason from ImageOfBytes; it is read here
        // before why is overwritten.
        why = QStringLiteral("\"%1\" %2").arg(key.mid(1), image ? QStringLiteral("cannot be decoded") : why);
        return std::nullopt;
    }
    return qav::ImageDataUri(*image);
}

}  // namespace

QString ExportedFileKey(const QString& path, const QString& name)
{
    // ("", "a.png") gives "/a.png"; ("/img", "a.png") and ("/img/", "a.png") both give
    // "/img/a.png".
    QString folder = path.isEmpty() ? QStringLiteral("/") : path;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + name;
}

std::optional<QString> EmbedImages(QString& html, const ExportedFiles& files)
{
    QString why;
    // The rewrite stops at the first source for which the lambda returns nothing, so why holds
    // that image's reason and later images are never looked up.
    if (RewriteImageSources(html, [&](const QString& source) { return CarriedImage(source, files, why); }))
        return std::nullopt;
    return why;
}

std::optional<QString> FileNotCarried(const QString& html)
{
    // The images are data: URIs by now: what still names the export's files
    // is a reference of another kind.
    static const QRegularExpression reference(QStringLiteral("@@PLUGINFILE@@([^\"'\\s<>]*)"));
    const QRegularExpressionMatch m = reference.match(html);
    if (!m.hasMatch())
        return std::nullopt;
    QString name = QUrl::fromPercentEncoding(m.captured(1).toUtf8());
    if (name.startsWith(u'/'))
        name.remove(0, 1);
    return qav::ShortName(name);
}

bool RewriteImageSources(QString& html, const std::function<std::optional<QString>(const QString& source)>& with)
{
    static const QRegularExpression image(
        QStringLiteral("(<img\\b[^>]*?\\ssrc\\s*=\\s*)(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype copied = 0;
    for (QRegularExpressionMatchIterator it = image.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // An unmatched capture group starts at -1, so this picks whichever form the value was
        // written in: double-quoted, single-quoted or bare.
        const int group = m.capturedStart(2) >= 0 ? 2 : m.capturedStart(3) >= 0 ? 3 : 4;
        const std::optional<QString> replacement = with(m.captured(group).trimmed());
        // Returning here leaves html as it was, because out is written back only once every source
        // has been replaced.
        if (!replacement)
            return false;
        // The slice runs up to the value's start, so the attribute prefix and any opening quote
        // stay around the replacement.
        out += QStringView(html).sliced(copied, m.capturedStart(group) - copied);
        out += *replacement;
        copied = m.capturedEnd(group);
    }
    if (copied > 0) {
        out += QStringView(html).sliced(copied);
        html = out;
    }
    return true;
}

}  // namespace qavbank
