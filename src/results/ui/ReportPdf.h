#pragma once
// The run's report as a PDF file, drawn by Qt's own PDF writer.
#include <QByteArray>
#include <QString>

QT_BEGIN_NAMESPACE
class QPagedPaintDevice;
class QTextDocument;
QT_END_NAMESPACE

namespace qav {

// Lays html out in document for the pages of pages as the PDF draws it: 2 cm
// margins, every image scaled down to the width of the text. pages outlives
// the layout.
void LayOutReport(QTextDocument& document, const QString& html, QPagedPaintDevice& pages);

// The PDF of an HTML document laid out on A4 pages; the title goes into the
// file's properties. Empty when it could not be drawn.
QByteArray ReportPdfBytes(const QString& html, const QString& title);

// Writes the PDF of html to path through ReplaceAtomically: the whole file
// appears under its name or nothing does (an existing file stays as it was).
// Returns empty text, or the reason it failed as the user reads it (the
// system's text for the error, e.g. "Permission denied").
QString WriteReportPdf(const QString& path, const QString& html, const QString& title);

}  // namespace qav
