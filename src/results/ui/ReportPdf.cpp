#include "results/ui/ReportPdf.h"

#include "common/ErrorLog.h"
#include "common/SafeFile.h"
#include "common/ui/DocumentImages.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QTextDocument>
#include <QTextFrame>

namespace qav {
namespace {

// The resolution a document without a paint device is laid out for, which
// its frame margins are given in: the screen's, as Qt takes it.
QPointF SourceDpi()
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return {96, 96};
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return {qreal(qRound(screen->logicalDotsPerInchX())), qreal(qRound(screen->logicalDotsPerInchY()))};
    return {100, 100};
}

// Margins of 2 cm, given at the source resolution and scaled to the device by
// the layout, as QTextDocument::print sets them: horizontal, vertical.
QPointF Margins()
{
    const QPointF sourceDpi = SourceDpi();
    return {qreal(int((2 / 2.54) * sourceDpi.x())), qreal(int((2 / 2.54) * sourceDpi.y()))};
}

// Draws document, laid out for the writer's pages, page after page with the
// number of each at its foot: what QTextDocument::print does with a document
// of no page size, without the copy of the document it lays out twice over.
// A report of a full run is some hundred pages, and the copy and the second
// layout were more than half of the time it took.
bool PrintPages(const QString& html, QPdfWriter& writer)
{
    QPainter painter(&writer);
    if (!painter.isActive())
        return false;
    QTextDocument document;
    LayOutReport(document, html, writer);
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const QPointF sourceDpi = SourceDpi();
    const qreal horizontalMargin = Margins().x();
    const qreal verticalMargin = Margins().y();
    const QRectF body(0, 0, writer.width(), writer.height());

    const qreal dpiScaleX = qreal(writer.logicalDpiX()) / sourceDpi.x();
    const qreal dpiScaleY = qreal(writer.logicalDpiY()) / sourceDpi.y();
    const QPointF pageNumberAt(body.width() - horizontalMargin * dpiScaleX,
                               body.height() - verticalMargin * dpiScaleY
                                   + QFontMetrics(document.defaultFont(), &writer).ascent()
                                   + 5 * writer.logicalDpiY() / 72.0);
    const int pages = document.pageCount();
    for (int page = 1; page <= pages; ++page) {
        if (page > 1 && !writer.newPage())
            return false;
        painter.save();
        const QRectF view(0, (page - 1) * body.height(), body.width(), body.height());
        painter.translate(body.left(), body.top() - (page - 1) * body.height());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        // Black text whatever the palette of the desktop.
        context.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&painter, context);

        painter.setClipping(false);
        painter.setFont(QFont(document.defaultFont()));
        const QString number = QString::number(page);
        painter.drawText(qRound(pageNumberAt.x() - painter.fontMetrics().horizontalAdvance(number)),
                         qRound(pageNumberAt.y() + view.top()), number);
        painter.restore();
    }
    return true;
}

}  // namespace

void LayOutReport(QTextDocument& document, const QString& html, QPagedPaintDevice& pages)
{
    // The layout, its device, the page size and the margins are set while the
    // document is empty, so the text is laid out once, for the pages, as it
    // comes in.
    const QPointF margins = Margins();
    document.documentLayout()->setPaintDevice(&pages);
    document.setPageSize(QSizeF(pages.width(), pages.height()));
    document.setDocumentMargin(margins.x());
    document.setHtml(html);
    if (margins.y() != margins.x()) {
        QTextFrameFormat frame = document.rootFrame()->frameFormat();
        frame.setLeftMargin(margins.x());
        frame.setRightMargin(margins.x());
        frame.setTopMargin(margins.y());
        frame.setBottomMargin(margins.y());
        document.rootFrame()->setFrameFormat(frame);
    }
    // The layout draws an image at the pages' resolution, as the margins.
    FitImagesToWidth(document, document.pageSize().width(), qreal(pages.logicalDpiY()) / SourceDpi().y());
}

QByteArray ReportPdfBytes(const QString& html, const QString& title)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool drawn = false;
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("QAV Demo"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        drawn = PrintPages(html, writer);
    }
    // The writer finishes the file when it goes.
    return drawn && buffer.data().startsWith("%PDF") ? buffer.data() : QByteArray();
}

QString WriteReportPdf(const QString& path, const QString& html, const QString& title)
{
    const QByteArray pdf = ReportPdfBytes(html, title);
    if (pdf.isEmpty())
        return QCoreApplication::translate("qav::ReportPdf", "The document could not be drawn.");
    // The user's own file, wherever it is saved: the mode the umask leaves.
    const int error = safefile::ReplaceAtomically(path, pdf, safefile::Mode::Umask);
    if (error == 0)
        return {};
    const QString reason = ErrorLog::SystemErrorText(error).trimmed();
    return reason.isEmpty() ? QCoreApplication::translate("qav::ReportPdf", "Error %1").arg(error) : reason;
}

}  // namespace qav
