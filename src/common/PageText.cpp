#include "common/PageText.h"

namespace qav {

QString ExpandTabs(QString fragment)
{
    return fragment.replace(QLatin1Char('\t'), QStringLiteral("   "));
}

QByteArray PageFileBytes(const QString& fragment, qint16 questionFontSize)
{
    const QString crLf = QStringLiteral("\r\n");
    const QString text = questionFontSize != 0
        ? QStringLiteral("<font size=") + QString::number(questionFontSize) + QLatin1Char('>') + crLf + fragment
              + crLf + QStringLiteral("</font>")
        : fragment;
    return (text + crLf).toUtf8();
}

}  // namespace qav
