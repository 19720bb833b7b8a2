#include "questionbank/CipherText.h"

#include "common/QavError.h"

#include <algorithm>
#include <array>
#include <cerrno>

namespace qav {

namespace {

constexpr int kNotHex = -1;

// Value of a hex digit of either case, kNotHex for anything else; without a
// table so that the loop over a line stays free of branches.
int HexDigit(char16_t c)
{
    const unsigned digit = unsigned(c) - u'0';
    const unsigned letter = (unsigned(c) | 0x20u) - u'a';
    return digit <= 9 ? int(digit) : letter <= 5 ? int(letter) + 10 : kNotHex;
}

// The cipher keeps only the first 32 key bytes, so the first 16 characters
// give the same key as the whole pass phrase.
constexpr qsizetype kKeyChars = 16;

struct KeyBytes {
    std::array<std::uint8_t, 2 * kKeyChars> bytes{};
    std::size_t size = 0;
};

KeyBytes Utf16LeKey(const QString& passPhrase)
{
    KeyBytes key;
    const qsizetype n = std::min(passPhrase.size(), kKeyChars);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t unit = passPhrase[i].unicode();
        key.bytes[key.size++] = std::uint8_t(unit);
        key.bytes[key.size++] = std::uint8_t(unit >> 8);
    }
    return key;
}

}  // namespace

std::vector<std::uint8_t> BytesFromHex(QStringView hexText)
{
    if (hexText.isEmpty())
        throw QavError(EINVAL, QStringLiteral("Cipher text is empty"));

    // One pass for sound text; a bad digit makes its byte negative, and only
    // then is the text scanned again to say where.
    std::vector<std::uint8_t> bytes(std::size_t(hexText.size() / 2));
    const QChar* text = hexText.data();
    int bad = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexDigit(text[2 * i].unicode());
        const int low = HexDigit(text[2 * i + 1].unicode());
        bad |= high | low;
        bytes[i] = std::uint8_t(high << 4 | low);
    }
    if (bad >= 0 && hexText.size() % 2 == 0)
        return bytes;

    for (qsizetype i = 0; i < hexText.size(); ++i) {
        if (HexDigit(text[i].unicode()) == kNotHex)
            throw QavError(EBADMSG, QStringLiteral("Cipher text has a character that is not a hexadecimal digit "
                                                   "at position %1: U+%2")
                                        .arg(i + 1)
                                        .arg(int(text[i].unicode()), 4, 16, QLatin1Char('0')));
    }
    throw QavError(EBADMSG, QStringLiteral("Cipher text has an odd number of hexadecimal digits (%1)")
                                .arg(hexText.size()));
}

QString HexFromBytes(std::span<const std::uint8_t> bytes)
{
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    QString text(qsizetype(2 * bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const std::uint8_t b : bytes) {
        *out++ = QChar(kDigits[b >> 4]);
        *out++ = QChar(kDigits[b & 0x0F]);
    }
    return text;
}

QString DecryptString(const QString& hexText, const QString& passPhrase)
{
    CRijndael cipher;
    return DecryptString(hexText, passPhrase, cipher);
}

QString DecryptString(const QString& hexText, const QString& passPhrase, CRijndael& cipher)
{
    const std::vector<std::uint8_t> cipherBytes = BytesFromHex(hexText);
    const KeyBytes key = Utf16LeKey(passPhrase);
    const Bytes clear = cipher.DecryptData(cipherBytes, std::span<const std::uint8_t>(key.bytes.data(), key.size));

    // UTF-16LE code units as they are, no BOM handling or validation; an odd
    // trailing byte is not a character.
    QString text(qsizetype(clear.size() / 2), Qt::Uninitialized);
    QChar* out = text.data();
    for (std::size_t i = 0; i + 1 < clear.size(); i += 2)
        *out++ = QChar(char16_t(clear[i] | clear[i + 1] << 8));
    return text;
}

QString EncryptString(const QString& clearText, const QString& passPhrase)
{
    std::vector<std::uint8_t> clear;
    clear.reserve(std::size_t(2 * clearText.size()));
    for (const QChar c : clearText) {
        clear.push_back(std::uint8_t(c.unicode()));
        clear.push_back(std::uint8_t(c.unicode() >> 8));
    }
    const KeyBytes key = Utf16LeKey(passPhrase);
    CRijndael cipher;
    return HexFromBytes(cipher.EncryptData(clear, std::span<const std::uint8_t>(key.bytes.data(), key.size)));
}

QString DefaultPassPhrase()
{
    return QStringLiteral("R#4tuv&Gm2!pWk9*bNe%");
}

}  // namespace qav
