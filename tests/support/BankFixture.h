#pragma once
// Small bank files for the loader and tool tests, made with the program's own
// encoder: each fixture line is written as its clear text and enciphered here.
#include "questionbank/CipherText.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <initializer_list>
#include <utility>

namespace qavtest {

inline const QString& PassPhrase()
{
    static const QString pass = qav::DefaultPassPhrase();
    return pass;
}

// The cipher text of clear, as a plain line.
inline QByteArray Plain(const QString& clear)
{
    return qav::EncryptString(clear, PassPhrase()).toLatin1();
}

// The same as a marked line.
inline QByteArray Marked(const QString& clear)
{
    return '#' + Plain(clear);
}

// The title and three intro lines every bank starts with.
inline QList<QByteArray> Header(const QString& title = QStringLiteral("QAV Demo Test"))
{
    return {Plain(title), Plain(QStringLiteral("i1")), Plain(QStringLiteral("i2")), Plain(QStringLiteral("i3"))};
}

// One question as its three marked lines.
inline QList<QByteArray> Question(const QString& q, const QString& e, const QString& a)
{
    return {Marked(q), Marked(e), Marked(a)};
}

// Lines joined into file bytes, each ended by eol.
inline QByteArray Join(const QList<QByteArray>& lines, const QByteArray& eol = "\r\n")
{
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + eol;
    return bytes;
}

inline bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace qavtest
