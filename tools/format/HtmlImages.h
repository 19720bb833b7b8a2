#pragma once
// Images in a bank's HTML. Imported, each <img> source becomes a data: URI of
// the image, which the program's pane shows from the page itself (PNG, JPEG
// or GIF within qav::kMaxPaneImageBytes and qav::kMaxPaneImageSide); an image
// the bank cannot carry (not in the export, on the web, too large, of another
// type, undecodable) is a reason to pass the question over, never a broken
// image on the page. Exported, they go out as the files a platform keeps.
#include <QByteArray>
#include <QString>

#include <functional>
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

// The name of the first file of the export that html refers to otherwise
// than as an image (a link to a sound, <audio src=...>, ...:
// "@@PLUGINFILE@@/talk.mp3", its name percent-encoded), or nothing. A bank
// carries images only: such a reference would be a dead link on the page.
std::optional<QString> FileNotCarried(const QString& html);

// Puts what with returns for the source of each <img> of html in its place,
// in order; stops at the first source it returns nothing for, and returns
// whether it went through them all.
bool RewriteImageSources(QString& html, const std::function<std::optional<QString>(const QString& source)>& with);

}  // namespace qavbank
