// Any bytes as a pass phrase and a frame for DecryptData: it may only refuse
// them with a QavError. The first byte splits the input: its low six bits are
// the pass phrase's length (taken from the bytes after it), the rest is the
// frame; bit 7 set gives no pass phrase at all. The in-place DecryptFrame and
// the portable table code must give the same message.
#include "common/QavError.h"
#include "questionbank/RijndaelCipher.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

namespace {

std::optional<qav::Bytes> Decrypt(qav::RijndaelCipher& cipher, qav::ByteInput frame, qav::ByteInput password)
{
    try {
        return cipher.DecryptData(frame, password);
    } catch (const qav::QavError&) {
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t passLength = std::min<std::size_t>(data[0] & 0x3F, size - 1);
    const std::span<const std::uint8_t> pass(data + 1, passLength);
    const std::span<const std::uint8_t> frame(data + 1 + passLength, size - 1 - passLength);
    const qav::ByteInput password = (data[0] & 0x80) ? qav::ByteInput{} : qav::ByteInput{pass};

    qav::RijndaelCipher cipher;
    const std::optional<qav::Bytes> message = Decrypt(cipher, frame, password);

    qav::RijndaelCipher portable(qav::RijndaelCipher::Preparation::Rebuild, qav::RijndaelCipher::Engine::Portable);
    if (Decrypt(portable, frame, password) != message)
        std::abort();

    if (password) {
        std::vector<std::uint8_t> copy(frame.begin(), frame.end());
        std::optional<qav::Bytes> inPlace;
        try {
            const std::span<const std::uint8_t> m = qav::RijndaelCipher().DecryptFrame(copy, pass);
            inPlace = qav::Bytes(m.begin(), m.end());
        } catch (const qav::QavError&) {
        }
        if (inPlace != message)
            std::abort();
    }
    return 0;
}
