// The browser pane every window shows pages in: whatever tags a page holds,
// the question and every choice show; images show only when the page embeds
// them; nothing is fetched; the page file stays as written.
#include "common/PageText.h"
#include "common/PaneHtml.h"
#include "common/ui/HtmlPane.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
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

// The image blocks of a pane's page, each with the size its image is drawn at.
std::vector<std::pair<QTextBlock, QSizeF>> ImageBlocks(QTextDocument& document)
{
    std::vector<std::pair<QTextBlock, QSizeF>> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            if (const QTextCharFormat format = it.fragment().charFormat(); format.isImageFormat())
                images.emplace_back(block, QSizeF(format.toImageFormat().width(), format.toImageFormat().height()));
    return images;
}

// An image never lies over the text after it, nor past the pane's edge: one
// wider than the pane, or whose width the pane cannot read as pixels
// ("100%", as the platform's editor writes it), is scaled to the pane's width
// in proportion, again whenever the pane's width changes.
TEST(HtmlPane, AnImageIsScaledToThePaneAndNeverCoversTheTextAfterIt)
{
    const QString wide = ImageDataUri(*ImageOfBytes(Png(800, 200)));
    const QString small = ImageDataUri(*ImageOfBytes(Png(40, 30)));
    const struct {
        QString image;
        QSizeF inWidePane;  // in a pane wider than 800 pixels
    } cases[] = {
        {"<img src=\"" + wide + "\" alt=\"diagram\">", QSizeF(800, 200)},
        {"<img src=\"" + wide + "\" alt=\"diagram\" width=\"100%\" role=\"presentation\" class=\"img-fluid\">",
         QSizeF(800, 200)},
        {"<img src=\"" + wide + "\" width=\"1600\">", QSizeF(1600, 400)},
        {"<img src=\"" + wide + "\" height=\"100\">", QSizeF(400, 100)},
        {"<img src=\"" + small + "\" width=\"100%\">", QSizeF(40, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image.right(60).toStdString());
        HtmlPane pane;
        pane.resize(300, 400);
        pane.show();
        pane.Navigate(QStringLiteral("about:<p>Which device does the diagram show?</p><p>%1</p><p>After</p>")
                          .arg(c.image));
        for (const int width : {300, 2000, 200}) {
            SCOPED_TRACE(width);
            pane.resize(width, 400);
            QTextDocument& document = *pane.document();
            document.size();  // lays the page out
            const auto images = ImageBlocks(document);
            ASSERT_EQ(images.size(), 1u);
            const auto& [block, size] = images.front();
            const QRectF drawn = document.documentLayout()->blockBoundingRect(block);
            const QRectF after = document.documentLayout()->blockBoundingRect(block.next());
            EXPECT_GE(drawn.height(), size.height());
            EXPECT_GE(after.top(), drawn.top() + size.height());
            EXPECT_LE(document.size().width(), pane.viewport()->width());
            const QSizeF expected = c.inWidePane.width() <= document.textWidth() - 2 * document.documentMargin() - 1
                ? c.inWidePane
                : c.inWidePane * (size.width() / c.inWidePane.width());
            EXPECT_NEAR(size.width(), expected.width(), 1);
            EXPECT_NEAR(size.height(), expected.height(), 1);
        }
    }
}

}  // namespace
