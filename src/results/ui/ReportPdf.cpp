#include "results/ui/ReportPdf.h"

#include "common/ErrorLog.h"
#include "common/SafeFile.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace qav {

QByteArray ReportPdfBytes(const QString& html, const QString& title)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("QAV Demo"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        QTextDocument document;
        document.setHtml(html);
        // The writer's pages, not the screen's, decide where lines break.
        document.print(&writer);
    }
    // The writer finishes the file when it goes.
    return buffer.data().startsWith("%PDF") ? buffer.data() : QByteArray();
}

QString WriteReportPdf(const QString& path, const QString& html, const QString& title)
{
    const QByteArray pdf = ReportPdfBytes(html, title);
    if (pdf.isEmpty())
        return QStringLiteral("The document could not be drawn.");
    const int error = safefile::ReplaceAtomically(path, pdf);
    if (error == 0)
        return {};
    const QString reason = ErrorLog::SystemErrorText(error).trimmed();
    return reason.isEmpty() ? QStringLiteral("Error %1").arg(error) : reason;
}

}  // namespace qav
