// The browser pane every window shows pages in: whatever tags a page holds,
// the question and every choice show; images show only when the page embeds
// them; nothing is fetched; the page file stays as written.
#include "common/PageText.h"
#include "common/PaneHtml.h"
#include "common/ui/HtmlPane.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace qav;

namespace {

const QString kChoices = QStringLiteral("\r\n<br><br>a. Alpha\r\n<br>b. Bravo\r\n<br>c. Charlie\r\n<br>d. Delta");

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

TEST(HtmlPane, EveryChoiceShowsWhateverTagsTheQuestionHolds)
{
    const char* const tags[] = {
        "<link rel=stylesheet href=x>", "<LINK REL=STYLESHEET HREF=x>", "<meta charset=utf-8>", "<style>",
        "<style>p { color: white }</style>", "<script>", "<title>", "<head>", "<!--", "<![CDATA[",
        "<iframe src=\"http://example.com/\">", "<img src=\"http://example.com/x.png\">",
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("qtmp.htm"));
    for (const char* tag : tags) {
        SCOPED_TRACE(tag);
        const QString fragment = QStringLiteral("Which one? %1 Pick.").arg(QLatin1String(tag)) + kChoices;
        const QByteArray page = PageFileBytes(fragment, 3);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(page) == page.size());
        file.close();

        // The three ways a pane shows a page: the page file, the page from
        // memory when the file could not be written, an "about:" message.
        HtmlPane fromFile, fromMemory, message;
        fromFile.Navigate(path);
        fromMemory.ShowInPlaceOf(path, page);
        message.Navigate(QStringLiteral("about:") + fragment);
        for (const HtmlPane* pane : {&fromFile, &fromMemory, &message}) {
            const QString shown = pane->toPlainText();
            for (const char* text : {"Which one?", "Pick.", "a. Alpha", "b. Bravo", "c. Charlie", "d. Delta"})
                EXPECT_TRUE(shown.contains(QLatin1String(text))) << text << " in " << shown.toStdString();
        }
        EXPECT_EQ(ReadAll(path), page);
    }
}

TEST(HtmlPane, ShowsTheImagesAPageEmbedsAndFetchesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray png = Png(4, 3);
    const QString onDisk = dir.filePath(QStringLiteral("red.png"));
    QFile file(onDisk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(png) == png.size());
    file.close();
    const QString embedded = ImageDataUri(*ImageOfBytes(png));
    const QString tooWide = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(Png(4097, 1).toBase64());
    const QString fileUrl = QUrl::fromLocalFile(onDisk).toString();

    HtmlPane pane;
    pane.Navigate(QStringLiteral("about:<img src=\"%1\" alt=shown> <img src=\"%2\" alt=wide> "
                                 "<img src=\"%3\" alt=local> <img src=\"%4\"> "
                                 "<img src=\"http://127.0.0.1:9/x.png\" alt=remote>")
                      .arg(embedded, tooWide, fileUrl, onDisk));
    const QString shown = pane.toPlainText();
    for (const char* standIn : {"[wide]", "[local]", "[image]", "[remote]"})
        EXPECT_TRUE(shown.contains(QLatin1String(standIn))) << standIn << " in " << shown.toStdString();
    EXPECT_FALSE(shown.contains(QLatin1String("[shown]")));

    // The images the document gets from the pane: the embedded one, drawn; for
    // any other source, also ones a page could still name, nothing is read.
    QTextDocument& document = *pane.document();
    const QImage image = document.resource(QTextDocument::ImageResource, QUrl(embedded)).value<QImage>();
    EXPECT_EQ(image.size(), QSize(4, 3));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
    for (const QString& source : {tooWide, fileUrl, onDisk, QStringLiteral("red.png")})
        EXPECT_TRUE(document.resource(QTextDocument::ImageResource, QUrl(source)).value<QImage>().isNull())
            << source.left(40).toStdString();
    const QVariant styleSheet = document.resource(QTextDocument::StyleSheetResource, QUrl::fromLocalFile(onDisk));
    EXPECT_TRUE(styleSheet.toByteArray().isEmpty());
}

}  // namespace
