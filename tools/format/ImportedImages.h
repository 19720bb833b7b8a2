#pragma once
// Images in imported HTML, carried into the bank inside its text: each <img>
// source becomes a data: URI of the image, which the program's pane shows
// from the page itself (PNG, JPEG or GIF within qav::kMaxPaneImageBytes and
// qav::kMaxPaneImageSide). An image the bank cannot carry (not in the export,
// on the web, too large, of another type, undecodable) is a reason to pass
// the question over, never a broken image on the page.
#include <QByteArray>
#include <QString>

#include <map>
#include <optional>

namespace qavbank {

// The files a Moodle XML text carries (<file name path encoding="base64">),
// by path and name as the text refers to them: "/diagram.png".
using ExportedFiles = std::map<QString, QByteArray>;

// The key of a file in ExportedFiles: its path (default "/") and name.
QString ExportedFileKey(const QString& path, const QString& name);

// html with the source of every <img> made a data: URI: a reference to an
// exported file ("@@PLUGINFILE@@/diagram.png", its name percent-encoded) is
// looked up in files; a data: URI is kept when the pane shows it. Returns why
// an image cannot be carried ("\"diagram.png\" is not in the export"), or
// nothing when html now carries all its images.
std::optional<QString> EmbedImages(QString& html, const ExportedFiles& files);

}  // namespace qavbank
