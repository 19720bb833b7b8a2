#pragma once
// The text side of the question files' cipher: a line's cipher text is the
// hexadecimal text of one RijndaelCipher frame, and its clear bytes are UTF-16LE
// text. The key is the pass phrase's UTF-16LE code units, so with a 32-byte
// key only the first 16 characters of the pass phrase take effect.
//
// Failures are qav::QavError: malformed hex text (EINVAL when empty, EBADMSG
// otherwise) and whatever RijndaelCipher::DecryptData / EncryptData raise.
#include "questionbank/RijndaelCipher.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <span>
#include <vector>

namespace qav {

// Two hex digits per byte, first byte first, either case, nothing else.
std::vector<std::uint8_t> BytesFromHex(QStringView hexText);

// The decoding of BytesFromHex for callers with a buffer of their own: the
// hexText.size() / 2 bytes of an even number of digits go to out. False, with
// out partly written, when the text is empty, odd or holds anything but hex
// digits; BytesFromHex then says why.
bool DecodeHex(QStringView hexText, std::uint8_t* out);
bool DecodeHex(QByteArrayView hexText, std::uint8_t* out);  // Latin-1 text

// Clear bytes as text: UTF-16LE code units as they are, no BOM handling or
// validation; an odd trailing byte is not a character.
QString TextFromUtf16Le(std::span<const std::uint8_t> clear);

// Upper-case hex text, two digits per byte.
QString HexFromBytes(std::span<const std::uint8_t> bytes);

// The clear text of one line's cipher text, with a fresh cipher object as the
// loader uses for every line. A frame that is not whole 32-byte blocks or whose
// length field is too large gives empty text.
QString DecryptString(const QString& hexText, const QString& passPhrase);

// The same with the caller's cipher object (for instance one that rebuilds its
// tables and key on every call).
QString DecryptString(const QString& hexText, const QString& passPhrase, RijndaelCipher& cipher);

// The cipher text of clearText, the inverse of DecryptString; how question
// files are written. An empty clearText cannot be framed and throws EINVAL.
QString EncryptString(const QString& clearText, const QString& passPhrase);

// The pass phrase of the question files. It is the default of an installation
// setting, not a secret: a constant of the file format that keeps the banks
// from being read as plain text, and every bank is written with it.
QString DefaultPassPhrase();

}  // namespace qav
