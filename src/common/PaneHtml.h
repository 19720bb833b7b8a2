#pragma once
// What the program's panes show of a page's HTML. A pane fetches nothing, so
// a page shows only what its own text holds: text, markup, and images
// embedded in it as data: URIs (PNG, JPEG or GIF, within a size cap).
//
// Some tags make the pane's HTML reader swallow everything after them: a
// <link> or <meta> without its closing slash, an unclosed <style>, <script>,
// <title> or <head>, an unclosed comment. The panes therefore lay out a page
// neutralised (PaneHtml); the page file itself stays as written. The
// authoring tool names what a pane does not show (UnshownParts).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace qav {

// An image a page may embed: a PNG, JPEG or GIF file of at most
// kMaxPaneImageBytes bytes and at most kMaxPaneImageSide pixels on a side.
inline constexpr qsizetype kMaxPaneImageBytes = 1024 * 1024;
inline constexpr int kMaxPaneImageSide = 4096;

struct PaneImage {
    QByteArray Bytes;              // the image file
    const char* Format = nullptr;  // "png", "jpeg" or "gif", as Qt names them
    int Width = 0;
    int Height = 0;
};

// The image in a file's bytes when a page may embed it, its size read from
// its header; otherwise nothing, and why (words that follow "the image ...",
// e.g. "is larger than 1 MiB") in whyNot.
std::optional<PaneImage> ImageOfBytes(const QByteArray& bytes, QString* whyNot = nullptr);

// The image an <img> source embeds: a data: URI of base64 that holds an image
// ImageOfBytes takes, of the type it names (image/png, image/jpeg, image/gif).
// Anything else (a file, an address on the web, a broken URI) is not shown.
std::optional<PaneImage> EmbeddedImage(QStringView source, QString* whyNot = nullptr);

// The data: URI of an image, as EmbeddedImage reads it.
QString ImageDataUri(const PaneImage& image);

// page as a pane lays it out: <link>, <meta> and <base> tags and the <head>
// tags dropped (their content kept); <style>, <script> and <title> dropped
// with what they hold (only the tag when its end tag is missing); an unclosed
// comment, "<!" or a '<' that starts no tag written as the text it is
// ("&lt;"); an <img> whose source is not an embedded image replaced by its
// alt text in brackets ("[image]" without one). Everything else stays as
// written, so a page without such tags or text '<' is returned as it is.
QString PaneHtml(const QString& page);

// What of fragment a pane does not show, in words for an author, once each:
// "a <link> tag, which the pane does not show" (every tag PaneHtml leaves out,
// start or end tag: <meta>, <base>, <head>, <style>, <script>, <title>; and
// <iframe>, <object>, <embed>, <video>, ...), "an unclosed comment
// (<!--), which the pane shows as text", "the image \"x.png\", which is not
// embedded in the page (a pane fetches nothing)", ...
QStringList UnshownParts(const QString& fragment);

// name as a message shows it: at most 60 characters, one cut short ending in
// an ellipsis ("…").
QString ShortName(const QString& name);

// The sources of the fragment's images, in order.
QStringList ImageSources(const QString& fragment);

}  // namespace qav
