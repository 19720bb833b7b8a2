// The text layer of the question files' cipher: hex text, UTF-16LE clear text
// and pass phrase, and the failures that reach the loader.
#include "common/QavError.h"
#include "questionbank/RijndaelCipher.h"
#include "questionbank/CipherText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace {

using qav::Bytes;

struct Failure {
    int number = 0;  // 0: nothing thrown
    QString description;
};

Failure FailureOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const qav::QavError& e) {
        return {e.info().Number, e.info().Description};
    }
    return {};
}

Bytes Utf16Le(const QString& text)
{
    Bytes bytes;
    for (const QChar c : text) {
        bytes.push_back(std::uint8_t(c.unicode()));
        bytes.push_back(std::uint8_t(c.unicode() >> 8));
    }
    return bytes;
}

// Independent of HexFromBytes.
QString Hex(const Bytes& bytes)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())).toHex());
}

// A cipher line built with RijndaelCipher and the key laid out by hand.
QString LineOf(const Bytes& clear, const QString& passPhrase)
{
    return Hex(qav::RijndaelCipher().EncryptData(clear, Utf16Le(passPhrase)));
}

// One enciphered block holding only a length field, keyed through the block
// interface with the pass phrase's UTF-16LE bytes.
QString SingleBlockLine(std::int32_t lengthField, const QString& passPhrase)
{
    Bytes block(32, 0);
    for (int i = 0; i < 4; ++i)
        block[i] = std::uint8_t(std::uint32_t(lengthField) >> (8 * i));
    Bytes key = Utf16Le(passPhrase);
    key.resize(32, 0);
    qav::RijndaelCipher cipher;
    cipher.ExpandKey(8, 8, key);
    cipher.Encrypt(block);
    return Hex(block);
}

// Produced with libmcrypt's rijndael-256 in ECB mode (an implementation
// independent of this program's) from the frame of the UTF-16LE text below,
// keyed with the UTF-16LE bytes of the first 16 characters of the default
// pass phrase. It pins the format of existing question files.
const char kLibmcryptLine[] =
    "733E254CE5096CF7272BA657FA8D65322075D0F19E51D7F45BF3CD67C24B832FE4BC554735FFAC715066E799E0C4753D70FF4D67DF89F75A"
    "66B66294E1FA673D117691A93A792644A2A9AA4CF0F39666321CD50B7F660A661F0EB9A520A4661F";
const char16_t kLibmcryptText[] = u"<b>Which port does HTTPS use?</b> \u2014 443 \u00e9\u00e8 \U0001F600";

TEST(CipherText, BytesFromHexReadsTwoDigitsPerByteInEitherCase)
{
    const std::pair<const char*, Bytes> cases[] = {
        {"00", {0x00}},
        {"ff", {0xFF}},
        {"FF", {0xFF}},
        {"0123456789abcdef", {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}},
        {"0123456789ABCDEF", {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}},
        {"7f80aB", {0x7F, 0x80, 0xAB}},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(qav::BytesFromHex(QString::fromLatin1(text)), bytes) << text;
}

TEST(CipherText, MalformedHexTextIsRejectedWithItsReason)
{
    struct Case {
        QString text;
        int number;
        const char* reason;
    };
    const Case cases[] = {
        {QString(), EINVAL, "empty"},
        {QStringLiteral(""), EINVAL, "empty"},
        {QStringLiteral("0"), EBADMSG, "odd number"},
        {QStringLiteral("abcde"), EBADMSG, "odd number"},
        {QStringLiteral("0g"), EBADMSG, "not a hexadecimal digit at position 2"},
        {QStringLiteral("12 34"), EBADMSG, "not a hexadecimal digit at position 3"},
        {QStringLiteral("1234\r"), EBADMSG, "not a hexadecimal digit at position 5"},
        {QStringLiteral("0x12"), EBADMSG, "not a hexadecimal digit at position 2"},
        {QStringLiteral("#1234"), EBADMSG, "not a hexadecimal digit at position 1"},
        {QStringLiteral("\uFF11\uFF12"), EBADMSG, "not a hexadecimal digit at position 1"},  // full-width digits
        {QString(QChar(u'1')) + QChar(char16_t(0x0131)), EBADMSG, "not a hexadecimal digit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Failure failure = FailureOf([&] { qav::BytesFromHex(c.text); });
        EXPECT_EQ(failure.number, c.number);
        EXPECT_TRUE(failure.description.contains(QLatin1String(c.reason))) << failure.description.toStdString();
    }
}

// Lines are decoded many digits at a time with a per-digit rest: every length
// up to 100 digits decodes right, and a bad character at any place of a long
// line is found and named, whether it is in a full step or in the rest.
TEST(CipherText, LongHexTextIsDecodedAndCheckedAtEveryPosition)
{
    const char digits[] = "0123456789abcdefABCDEF";
    QString text;
    Bytes expected;
    for (int i = 0; i < 100; ++i)
        text += QChar(char16_t(digits[(i * 7) % 22]));
    for (int i = 0; i + 1 < 100; i += 2)
        expected.push_back(std::uint8_t(QStringView(text).mid(i, 2).toUInt(nullptr, 16)));

    for (qsizetype length = 2; length <= 100; length += 2) {
        const QString part = text.left(length);
        const Bytes want(expected.begin(), expected.begin() + length / 2);
        EXPECT_EQ(qav::BytesFromHex(part), want) << length;
        Bytes latin1Out(std::size_t(length / 2));
        EXPECT_TRUE(qav::DecodeHex(QByteArrayView(part.toLatin1()), latin1Out.data()));
        EXPECT_EQ(latin1Out, want) << length;
    }

    const char16_t badCharacters[] = {u'g', u'G', u'/', u':', u'@', u'`', u' ', 0x00, 0xFF, 0x0130, 0x0166, 0x8030, 0xFF10};
    for (qsizetype position = 0; position < text.size(); ++position) {
        for (const char16_t bad : badCharacters) {
            QString broken = text;
            broken[position] = QChar(bad);
            SCOPED_TRACE(testing::Message() << "position " << position << ", U+" << std::hex << unsigned(bad));
            const Failure failure = FailureOf([&] { qav::BytesFromHex(broken); });
            EXPECT_EQ(failure.number, EBADMSG);
            EXPECT_TRUE(failure.description.contains(QStringLiteral("at position %1:").arg(position + 1)))
                << failure.description.toStdString();
            Bytes out(text.size() / 2);
            EXPECT_FALSE(qav::DecodeHex(QStringView(broken), out.data()));
            if (bad < 0x100) {
                EXPECT_FALSE(qav::DecodeHex(QByteArrayView(broken.toLatin1()), out.data()));
            }
        }
    }
}

// DecryptString decodes and deciphers in buffers of its own; with the
// caller's cipher it goes through DecryptData. Both agree, on the AES
// instructions and on the tables, for short and unusually long lines.
TEST(CipherText, DecryptStringAgreesWithTheCallersCipherOnBothEngines)
{
    const QString phrase = qav::DefaultPassPhrase();
    const QString texts[] = {
        QStringLiteral("a"),
        QStringLiteral("<b>Which TCP port does HTTPS use by default?</b><br>a) 21 b) 80 c) 443"),
        QString(700, QChar(u'\u00e9')),  // a frame larger than the on-stack buffer
    };
    for (const QString& text : texts) {
        const QString line = qav::EncryptString(text, phrase);
        SCOPED_TRACE(text.size());
        EXPECT_EQ(qav::DecryptString(line, phrase), text);
        qav::RijndaelCipher portable(qav::RijndaelCipher::Preparation::Cached, qav::RijndaelCipher::Engine::Portable);
        EXPECT_EQ(qav::DecryptString(line, phrase, portable), text);
        EXPECT_EQ(LineOf(Utf16Le(text), phrase).toUpper(), line);
    }
}

TEST(CipherText, HexFromBytesIsUpperCaseAndInvertsBytesFromHex)
{
    const Bytes bytes{0x00, 0x0A, 0xA0, 0x7F, 0x80, 0xFF, 0xC3};
    EXPECT_EQ(qav::HexFromBytes(bytes), QStringLiteral("000AA07F80FFC3"));
    EXPECT_EQ(qav::BytesFromHex(qav::HexFromBytes(bytes)), bytes);
    EXPECT_TRUE(qav::HexFromBytes({}).isEmpty());
}

TEST(CipherText, DecryptsALineWrittenByAnotherImplementation)
{
    const QString line = QString::fromLatin1(kLibmcryptLine);
    EXPECT_EQ(qav::DecryptString(line, qav::DefaultPassPhrase()), QString::fromUtf16(kLibmcryptText));
    EXPECT_EQ(qav::DecryptString(line.toLower(), qav::DefaultPassPhrase()), QString::fromUtf16(kLibmcryptText));
}

TEST(CipherText, EncryptStringAndDecryptStringRoundTrip)
{
    const QString texts[] = {
        QStringLiteral("x"),
        QStringLiteral("Qav Demo Practice Exam"),
        QString::fromUtf16(u"Gr\u00fc\u00dfe \u2014 \u65e5\u672c\u8a9e \U0001F600 \u00bfqu\u00e9?"),
        QStringLiteral("<p>First line</p>\r\n<p>Second\tline</p>"),
        QString(500, QChar(u'\u00e9')),
        QString(QChar(u'\uFEFF')) + QStringLiteral("leading byte order mark kept"),
    };
    for (const QString& text : texts) {
        const QString line = qav::EncryptString(text, qav::DefaultPassPhrase());
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(line, line.toUpper());
        EXPECT_EQ(line.size() % 64, 0);
        EXPECT_EQ(qav::DecryptString(line, qav::DefaultPassPhrase()), text);
        EXPECT_EQ(line, LineOf(Utf16Le(text), qav::DefaultPassPhrase()).toUpper());
    }
}

// The key is the pass phrase's UTF-16LE code units, 32 bytes of them.
TEST(CipherText, OnlyTheFirst16PassPhraseCharactersCount)
{
    const QString text = QStringLiteral("same text");
    const QString phrase = qav::DefaultPassPhrase();
    const QString line = qav::EncryptString(text, phrase);
    EXPECT_EQ(qav::EncryptString(text, phrase.left(16)), line);
    EXPECT_EQ(qav::EncryptString(text, phrase.left(16) + QStringLiteral("anything")), line);
    EXPECT_NE(qav::EncryptString(text, phrase.left(15)), line);
    EXPECT_NE(qav::EncryptString(text, phrase.left(15) + QChar(u'\u012A')), line);  // same low byte as '*'
}

TEST(CipherText, ClearBytesAreReadAsUtf16LittleEndian)
{
    const QString phrase = QStringLiteral("phrase");
    struct Case {
        Bytes clear;
        QString text;
    };
    const Case cases[] = {
        {{0x41, 0x00, 0x42, 0x00}, QStringLiteral("AB")},
        {{0x41, 0x00, 0x42}, QStringLiteral("A")},  // odd trailing byte ignored
        {{0x41}, QString()},
        {{0x3D, 0xD8, 0x00, 0xDE}, QString::fromUtf16(u"\U0001F600")},
        {{0x00, 0xD8}, QString(QChar(char16_t(0xD800)))},  // code units as they are
    };
    for (const Case& c : cases)
        EXPECT_EQ(qav::DecryptString(LineOf(c.clear, phrase), phrase), c.text) << Hex(c.clear).toStdString();
}

TEST(CipherText, CipherFailuresReachTheCaller)
{
    const QString phrase = qav::DefaultPassPhrase();
    const QString good = qav::EncryptString(QStringLiteral("text"), phrase);
    struct Case {
        const char* name;
        std::function<QString()> call;
        int number;  // 0: empty text, nothing thrown
    };
    const Case cases[] = {
        {"empty cipher text", [&] { return qav::DecryptString(QString(), phrase); }, EINVAL},
        {"bad digit", [&] { return qav::DecryptString(QString(good).replace(10, 1, u'G'), phrase); }, EBADMSG},
        {"not whole blocks", [&] { return qav::DecryptString(good.left(good.size() - 2), phrase); }, 0},
        {"length field beyond the frame", [&] { return qav::DecryptString(SingleBlockLine(29, phrase), phrase); }, 0},
        {"length field zero", [&] { return qav::DecryptString(SingleBlockLine(0, phrase), phrase); }, EBADMSG},
        {"length field negative", [&] { return qav::DecryptString(SingleBlockLine(-2, phrase), phrase); }, EBADMSG},
        {"empty clear text", [&] { return qav::EncryptString(QString(), phrase); }, EINVAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString result = QStringLiteral("unset");
        EXPECT_EQ(FailureOf([&] { result = c.call(); }).number, c.number);
        if (c.number == 0) {
            EXPECT_TRUE(result.isEmpty());
        }
    }
}

}  // namespace
