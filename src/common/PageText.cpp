#include "common/PageText.h"

#include <algorithm>

namespace qav {

QString ExpandTabs(QString fragment)
{
    return fragment.replace(QLatin1Char('\t'), QStringLiteral("   "));
}

namespace {

// Walks the text characters of an HTML fragment, outside tags, calling
// visit(index, runLength) for each with the length of the blank-free run it
// ends (0 for a blank). An entity counts as one character.
template <class Visit>
void WalkText(const QString& html, Visit&& visit)
{
    bool inTag = false;
    bool inEntity = false;
    qsizetype run = 0;
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html[i];
        if (inTag) {
            inTag = c != u'>';
            continue;
        }
        if (c == u'<') {
            inTag = true;
            run = 0;  // a tag such as <br> may end a word; counting it as a break only breaks less
            continue;
        }
        if (inEntity) {
            inEntity = c != u';' && !c.isSpace();
            continue;
        }
        if (c == u'&')
            inEntity = true;
        run = c.isSpace() ? 0 : run + 1;
        visit(i, run);
    }
}

}  // namespace

QString WithWordBreaks(const QString& page)
{
    if (page.size() <= kLongestUnbrokenWord)
        return page;
    QString out;
    bool changed = false;
    qsizetype copied = 0;
    WalkText(page, [&](qsizetype i, qsizetype run) {
        if (run > kLongestUnbrokenWord && run % kLongestUnbrokenWord == 1) {
            out += QStringView(page).sliced(copied, i - copied);
            out += QChar(0x200B);
            copied = i;
            changed = true;
        }
    });
    if (!changed)
        return page;
    out += QStringView(page).sliced(copied);
    return out;
}

qsizetype LongestWord(const QString& fragment)
{
    qsizetype longest = 0;
    WalkText(fragment, [&](qsizetype, qsizetype run) { longest = std::max(longest, run); });
    return longest;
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
