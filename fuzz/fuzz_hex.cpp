// One line's cipher text: any text may only be refused with a QavError, and
// what is enciphered deciphers back unchanged. The first byte chooses:
//   0: the rest is the hex text of a line, as it stands in a file;
//   1: the rest is the cipher bytes (so the frame's length field and blocks
//      take every value, not only those behind well-formed hex);
//   2: the rest is clear text (Latin-1) to encipher and decipher again.
#include "common/QavError.h"
#include "questionbank/CipherText.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString pass = qav::DefaultPassPhrase();
    if (size == 0)
        return 0;
    const QByteArrayView rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    try {
        switch (data[0] % 3) {
        case 0:
            (void)qav::DecryptString(QString::fromLatin1(rest), pass);
            break;
        case 1:
            (void)qav::DecryptString(qav::HexFromBytes(std::span(data + 1, size - 1)), pass);
            break;
        default: {
            const QString clear = QString::fromLatin1(rest);
            if (clear.isEmpty())
                break;
            if (qav::DecryptString(qav::EncryptString(clear, pass), pass) != clear)
                std::abort();
        }
        }
    } catch (const qav::QavError&) {
    }
    return 0;
}
