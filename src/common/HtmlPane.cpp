#include "common/HtmlPane.h"

#include <QFile>

namespace qav {

HtmlPane::HtmlPane(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
}

void HtmlPane::Navigate(const QString& address)
{
    location_ = address;
    static const QString kAbout = QStringLiteral("about:");
    if (address.startsWith(kAbout)) {
        setHtml(address.mid(kAbout.size()));
        return;
    }
    QFile file(address);
    if (!address.startsWith(QLatin1Char('/')) || !file.open(QIODevice::ReadOnly)) {
        setHtml(QStringLiteral("<p>The page cannot be displayed.</p>"));
        return;
    }
    setHtml(QString::fromUtf8(file.readAll()));
}

QVariant HtmlPane::loadResource(int /*type*/, const QUrl& /*name*/)
{
    // Pages are self-contained text; images, style sheets and anything else a
    // page refers to are never fetched.
    return {};
}

}  // namespace qav
