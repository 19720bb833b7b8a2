#include "questionbank/CipherText.h"

#include "common/QavError.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qav {

namespace {

constexpr int kNotHex = -1;

// Value of a hex digit of either case, kNotHex for anything else.
constexpr int HexDigit(char16_t c)
{
    const unsigned digit = unsigned(c) - u'0';
    const unsigned letter = (unsigned(c) | 0x20u) - u'a';
    return digit <= 9 ? int(digit) : letter <= 5 ? int(letter) + 10 : kNotHex;
}

// The same for Latin-1 characters as a table, for the digits the vector code
// leaves over at the end of a line.
constexpr std::array<std::int8_t, 256> MakeHexDigits()
{
    std::array<std::int8_t, 256> digits{};
    for (int c = 0; c < 256; ++c)
        digits[std::size_t(c)] = std::int8_t(HexDigit(char16_t(c)));
    return digits;
}
constexpr std::array<std::int8_t, 256> kHexDigits = MakeHexDigits();

int HexDigitOf(char16_t c)
{
    return c < 256 ? kHexDigits[c] : kNotHex;
}

int HexDigitOf(char c)
{
    return kHexDigits[static_cast<unsigned char>(c)];
}

#if defined(__SSE2__)
// Sixteen Latin-1 characters: their digit values, and in good 0xFF for every
// one that is a hex digit. SSE2 is part of every x86-64 processor.
inline __m128i HexValues(__m128i c, __m128i& good)
{
    const __m128i digit = _mm_sub_epi8(c, _mm_set1_epi8('0'));
    const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(digit, _mm_set1_epi8(9)), digit);
    const __m128i letter = _mm_sub_epi8(_mm_or_si128(c, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
    const __m128i isLetter = _mm_cmpeq_epi8(_mm_min_epu8(letter, _mm_set1_epi8(5)), letter);
    good = _mm_and_si128(good, _mm_or_si128(isDigit, isLetter));
    return _mm_or_si128(_mm_and_si128(isDigit, digit),
        _mm_and_si128(isLetter, _mm_add_epi8(letter, _mm_set1_epi8(10))));
}

// Eight bytes from the sixteen digit values, high digit first, in the low
// halves of the 16-bit lanes.
inline __m128i JoinDigits(__m128i values)
{
    return _mm_or_si128(_mm_and_si128(_mm_slli_epi16(values, 4), _mm_set1_epi16(0x00F0)), _mm_srli_epi16(values, 8));
}

// Sixteen characters of UTF-16 as Latin-1; a code unit above 0xFF saturates
// to 0x00 or 0xFF, neither a hex digit, so it still fails.
inline __m128i Load16(const char16_t* text)
{
    return _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text)),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 8)));
}

inline __m128i Load16(const char* text)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
}
#endif

// A whole line's digits at a time: 32 digits per step with SSE2, then the
// rest through the table. Sound text is the rule, so nothing stops early.
template <class Char>
bool Decode(const Char* text, qsizetype size, std::uint8_t* out)
{
    if (size == 0 || size % 2 != 0)
        return false;
    const std::size_t n = std::size_t(size / 2);
    std::size_t i = 0;
    bool sound = true;
#if defined(__SSE2__)
    __m128i good = _mm_set1_epi8(-1);
    for (; i + 16 <= n; i += 16) {
        const __m128i first = JoinDigits(HexValues(Load16(text + 2 * i), good));
        const __m128i second = JoinDigits(HexValues(Load16(text + 2 * i + 16), good));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(first, second));
    }
    sound = _mm_movemask_epi8(good) == 0xFFFF;
#endif
    int bad = 0;  // negative once a character is no digit
    for (; i < n; ++i) {
        const int high = HexDigitOf(text[2 * i]);
        const int low = HexDigitOf(text[2 * i + 1]);
        bad |= high | low;
        out[i] = std::uint8_t((high & 0x0F) << 4 | (low & 0x0F));
    }
    return sound && bad >= 0;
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

// Throws BytesFromHex's reason for text that DecodeHex refused.
[[noreturn]] void ThrowMalformedHex(QStringView hexText)
{
    (void)BytesFromHex(hexText);
    throw QavError(EBADMSG, QStringLiteral("Cipher text is not hexadecimal text"));
}

}  // namespace

QString TextFromUtf16Le(std::span<const std::uint8_t> clear)
{
    QString text(qsizetype(clear.size() / 2), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    if constexpr (std::endian::native == std::endian::little) {
        if (!text.isEmpty())
            std::memcpy(out, clear.data(), std::size_t(text.size()) * 2);
    } else {
        for (std::size_t i = 0; i + 1 < clear.size(); i += 2)
            *out++ = char16_t(clear[i] | clear[i + 1] << 8);
    }
    return text;
}


bool DecodeHex(QStringView hexText, std::uint8_t* out)
{
    return Decode(hexText.utf16(), hexText.size(), out);
}

bool DecodeHex(QByteArrayView hexText, std::uint8_t* out)
{
    return Decode(hexText.data(), hexText.size(), out);
}

std::vector<std::uint8_t> BytesFromHex(QStringView hexText)
{
    if (hexText.isEmpty())
        throw QavError(EINVAL, QStringLiteral("Cipher text is empty"));

    // One pass for sound text; only when it fails is the text scanned again
    // to say where.
    std::vector<std::uint8_t> bytes(std::size_t(hexText.size() / 2));
    if (DecodeHex(hexText, bytes.data()))
        return bytes;

    const QChar* text = hexText.data();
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

// The common case, a line of the loader's kind: the frame is decoded into a
// buffer on the stack (the heap only for unusually long lines) and deciphered
// there, so the text is the only allocation.
QString DecryptString(const QString& hexText, const QString& passPhrase)
{
    constexpr std::size_t kLocalBytes = 1024;
    const std::size_t n = std::size_t(hexText.size() / 2);
    std::array<std::uint8_t, kLocalBytes> local;
    std::vector<std::uint8_t> heap;
    std::uint8_t* bytes = local.data();
    if (n > kLocalBytes) {
        heap.resize(n);
        bytes = heap.data();
    }
    if (!DecodeHex(hexText, bytes))
        ThrowMalformedHex(hexText);
    const KeyBytes key = Utf16LeKey(passPhrase);
    RijndaelCipher cipher;
    return TextFromUtf16Le(
        cipher.DecryptFrame(std::span(bytes, n), std::span<const std::uint8_t>(key.bytes.data(), key.size)));
}

QString DecryptString(const QString& hexText, const QString& passPhrase, RijndaelCipher& cipher)
{
    const std::vector<std::uint8_t> cipherBytes = BytesFromHex(hexText);
    const KeyBytes key = Utf16LeKey(passPhrase);
    return TextFromUtf16Le(cipher.DecryptData(cipherBytes, std::span<const std::uint8_t>(key.bytes.data(), key.size)));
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
    RijndaelCipher cipher;
    return HexFromBytes(cipher.EncryptData(clear, std::span<const std::uint8_t>(key.bytes.data(), key.size)));
}

QString DefaultPassPhrase()
{
    return QStringLiteral("R#4tuv&Gm2!pWk9*bNe%");
}

}  // namespace qav
