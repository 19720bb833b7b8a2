/*
 * Reads and writes the pass mark's file. ReadPassMark asks the file reader for one byte past the
 * limit and hands the bytes to ParsePassMarkText, which turns them into a percent or the default.
 */
#include "settings/PassMarkFile.h"

#include "common/SafeFile.h"
#include "settings/OptionValues.h"

namespace qav {

QString PassMarkFilePath(const QString& userFolder)
{
    return userFolder + QLatin1Char('/') + kPassMarkFileName;
}

qint16 ParsePassMarkText(QByteArrayView text)
{
    // A file larger than the limit arrives here 65 bytes long and is refused whole, never read in
    // part.
    if (text.size() > kMaxPassMarkFileBytes)
        return kDefaultPassMarkPercent;
    QByteArrayView number = text.trimmed();
    // For example, " 85 %\n" trims to "85 %", loses the sign and trims again to "85".
    if (number.endsWith('%'))
        number = number.chopped(1).trimmed();
    bool ok = false;
    const int value = number.toInt(&ok, 10);
    if (!ok || value < kLowestPassMarkPercent || value > kHighestPassMarkPercent)
        return kDefaultPassMarkPercent;
    return qint16(value);
}

QByteArray FormatPassMarkText(qint16 percent)
{
    return QByteArray::number(percent);
}

qint16 ReadPassMark(const QString& userFolder)
{
    const safefile::ReadResult read = safefile::ReadRegularFile(PassMarkFilePath(userFolder), kMaxPassMarkFileBytes + 1);
    if (read.error != 0)
        return kDefaultPassMarkPercent;
    return ParsePassMarkText(read.bytes);
}

}  // namespace qav
