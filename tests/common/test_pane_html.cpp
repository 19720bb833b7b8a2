// What the panes show of a page: tags that would hide the rest neutralised,
// images only when the page embeds them, within their bounds.
#include "common/PaneHtml.h"

#include <gtest/gtest.h>

using namespace qav;

namespace {

// A red PNG of 4 by 3 pixels.
const QString kRedPng = QStringLiteral(
    "iVBORw0KGgoAAAANSUhEUgAAAAQAAAADCAIAAAA7ljmRAAAAEElEQVR4nGP4z8AARww4OQD1MQv1NXv7ggAAAABJRU5ErkJggg==");
const QString kRedPngUri = QStringLiteral("data:image/png;base64,") + kRedPng;

QByteArray PngHeader(quint32 width, quint32 height)
{
    // The PNG signature, then the first bytes of an IHDR chunk.
    QByteArray b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Each side is written most significant byte first (shifts 24, 16, 8, 0), so 4097 gives 00 00
    // 10 01. The 13 zero bytes pad the header, so a size check can run on data that is no full
    // image.
    for (const quint32 side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            b += char((side >> shift) & 0xFF);
    return b + QByteArray(13, '\0');
}

QString DataUri(const char* type, const QByteArray& bytes)
{
    // Any bytes can be labelled with any type, so a URI whose type disagrees with its data can be
    // built.
    return QStringLiteral("data:%1;base64,").arg(QLatin1String(type)) + QString::fromLatin1(bytes.toBase64());
}

TEST(PaneHtmlTest, TagsThatWouldHideTheRestAreNeutralisedAndTheRestStaysAsWritten)
{
    const struct {
        QString page;
        QString shown;
    } cases[] = {
        {"<link rel=stylesheet href=x>Q", "Q"},
        {"<LINK REL=STYLESHEET HREF=x>Q</link>", "Q"},
        {"<meta charset=utf-8><base href=\"http://x/\">Q", "Q"},
        {"<style type=\"text/css\">p { display: none }</STYLE >Q", "Q"},
        {"<style>Q", "Q"},
        {"<script>run()</script>Q<script>Q", "QQ"},
        {"<head><title>T</title></head>Q<title>Q", "QQ"},
        {"<!-- note -->Q", "<!-- note -->Q"},
        {"<!-- Q", "&lt;!-- Q"},
        {"<![CDATA[Q", "&lt;![CDATA[Q"},
        {"<!DOCTYPE html><?xml version=\"1.0\"?>Q", "<!DOCTYPE html><?xml version=\"1.0\"?>Q"},
        {"Q <b", "Q &lt;b"},
        {"a < b, <p title=\"1 > 0\">Q</p>", "a &lt; b, <p title=\"1 > 0\">Q</p>"},
        {"<<link>link>Q", "&lt;link>Q"},
        {"<iframe src=x>Q</iframe>", "<iframe src=x>Q</iframe>"},
        {"<img src=\"http://example.com/x.png\" alt=\"a <b>\">Q", "[a &lt;b&gt;]Q"},
        {"<img src=x.png>Q<img>", "[image]Q[image]"},
        {"<img alt='red' src=\"" + kRedPngUri + "\">Q", "<img alt='red' src=\"" + kRedPngUri + "\">Q"},
        {"<img src=\"" + DataUri("image/png", PngHeader(5000, 1)) + "\" alt=wide>Q", "[wide]Q"},
    };
    // Removed tags lose their closed content, while an unclosed one loses only its tag:
    // "<script>run()</script>Q<script>Q" gives "QQ". In "<<link>link>Q" the first "<" is escaped,
    // "<link>" is dropped and "link>Q" stays as text. An image that is not embedded becomes its
    // escaped alt text in brackets, or "[image]" when it has no alt.
    for (const auto& c : cases)
        EXPECT_EQ(PaneHtml(c.page).toStdString(), c.shown.toStdString());
}

TEST(PaneHtmlTest, UnshownPartsNameWhatThePaneDoesNotShowOnceEach)
{
    const QString fragment = "<link rel=stylesheet href=a.css><link href=b.css><style>p{}</style><script></script>"
                             "<meta charset=utf-8></title><base href=x><HEAD>"
                             "<iframe src=x></iframe><b>bold</b><img src=\"diagram.png\"><img src=\"" +
                             kRedPngUri + "\"><img src=\"" + DataUri("image/gif", PngHeader(4, 3)) + "\"><!-- open";
    // Entries follow the fragment's order, one per kind: the two links give one entry, a closing
    // </title> counts as a title tag and <HEAD> matches in any case. Neither <b> nor the embedded
    // red PNG is reported, and a GIF URI carrying PNG data is named but cut short.
    EXPECT_EQ(UnshownParts(fragment).join(u'\n').toStdString(),
              QStringList({"a <link> tag, which the pane does not show", "a <style> tag, which the pane does not show",
                           "a <script> tag, which the pane does not show",
                           "a <meta> tag, which the pane does not show", "a <title> tag, which the pane does not show",
                           "a <base> tag, which the pane does not show", "a <head> tag, which the pane does not show",
                           "an <iframe> tag, which the pane does not show",
                           "the image \"diagram.png\", which is not embedded in the page (a pane fetches nothing)",
                           // A name cut short ends in an ellipsis.
                           "the image \"data:image/gif;base64,iVBORw0KGgoAAAANSUhEUgAAAAQAAAADAAAAA…\", which is not "
                           "the GIF image its data: URI says",
                           "an unclosed comment (<!--), which the pane shows as text"})
                  .join(u'\n')
                  .toStdString());
    EXPECT_TRUE(UnshownParts(QStringLiteral("<p>Plain <b>text</b> &amp; <br> markup</p>")).isEmpty());
    // Each <img> gives one entry in order, whatever the case or quoting of src; one without src
    // gives an empty string.
    EXPECT_EQ(ImageSources("<img src=a.png><IMG SRC='b.png'><img alt=x>"), QStringList({"a.png", "b.png", ""}));
}

TEST(PaneHtmlTest, AnEmbeddedImageIsAPngJpegOrGifWithinItsBounds)
{
    const QByteArray jpeg = QByteArray::fromHex("FFD8FFE000104A46494600010100000100010000"
                                                "FFC0001108000300040301220002110103110100");
    // The last checks read the sizes of these JPEG and GIF bytes as 4 wide and 3 high.
    const QByteArray gif = QByteArray("GIF89a\x04\x00\x03\x00\x80\x00\x00", 13);
    const struct {
        QString source;
        const char* format;  // nullptr: not shown
        const char* why;
    } cases[] = {
        {kRedPngUri, "png", ""},
        {" DATA:Image/PNG;base64," + kRedPng, "png", ""},
        {DataUri("image/jpeg", jpeg), "jpeg", ""},
        {DataUri("image/gif", gif), "gif", ""},
        {DataUri("image/jpeg", gif), nullptr, "is not the JPEG image its data: URI says"},
        {DataUri("image/svg+xml", "<svg/>"), nullptr, "is not a PNG, JPEG or GIF image"},
        {DataUri("image/png", "not an image"), nullptr, "is not a PNG, JPEG or GIF image"},
        {DataUri("image/png", PngHeader(4097, 10)), nullptr, "is 4097 by 10 pixels; at most 4096 are shown on a side"},
        {DataUri("image/png", PngHeader(4096, 4096)), "png", ""},
        {DataUri("image/png", PngHeader(0, 10)), nullptr, "is 0 by 10 pixels"},
        {DataUri("image/png", PngHeader(1, 1) + QByteArray(kMaxPaneImageBytes, '\0')), nullptr, "larger than 1 MiB"},
        {"data:image/png," + kRedPng, nullptr, "is not a data: URI of base64"},
        {"data:image/png;base64,iVBOR!!", nullptr, "is not valid base64"},
        {"https://example.com/red.png", nullptr, "is not embedded in the page"},
        {"file:///tmp/red.png", nullptr, "is not embedded in the page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.left(60).toStdString());
        QString why;
        const std::optional<PaneImage> image = EmbeddedImage(c.source, &why);
        // why is only checked when no image comes back. A leading blank and any case of "data:"
        // and the type are accepted, and 4096 on a side passes while 4097 does not.
        ASSERT_EQ(image.has_value(), c.format != nullptr) << why.toStdString();
        if (image) {
            EXPECT_STREQ(image->Format, c.format);
            // A shown image turned back into a data: URI and read again keeps the same bytes.
            EXPECT_EQ(EmbeddedImage(ImageDataUri(*image))->Bytes, image->Bytes);
        } else {
            EXPECT_TRUE(why.contains(QLatin1String(c.why))) << why.toStdString();
        }
    }
    // Width and height come from the image's own header, not from the URI.
    EXPECT_EQ(EmbeddedImage(kRedPngUri)->Width, 4);
    EXPECT_EQ(EmbeddedImage(kRedPngUri)->Height, 3);
    EXPECT_EQ(EmbeddedImage(DataUri("image/jpeg", jpeg))->Width, 4);
    EXPECT_EQ(EmbeddedImage(DataUri("image/gif", gif))->Height, 3);
}

}  // namespace
