#pragma once
// The cipher of the question files: the Rijndael block cipher with blocks and
// keys of 4, 6 or 8 words (128, 192 or 256 bits), and on top of it the message
// framing in which every enciphered line of a question file is stored.
//
// Block interface: BuildTables, then ExpandKey, then any number of Encrypt / Decrypt.
// For a 128-bit block this is AES (FIPS-197); for the 256-bit block of the
// framing it is Rijndael as submitted, which AES does not cover.
//
// Framing (EncryptData / DecryptData): a 256-bit block and a 256-bit key made
// of the first 32 bytes of the pass phrase, zero-padded. The frame is the
// message length as a 4-byte little-endian signed integer, the message, and
// zero fill up to a multiple of 32 bytes; each 32-byte block is enciphered by
// itself (ECB: no initial value, no chaining).
//
// Absent arrays: the framing operations take a ByteInput, an optional byte
// view. std::nullopt is an array that was never given a size and yields an
// empty result; an engaged but empty view is an array of length zero, which
// is an error for the message. A std::vector<std::uint8_t> converts implicitly.
//
// Errors are qav::QavError with errno numbers: EINVAL for unsupported sizes,
// a short key or block, a block operation without a key, and an empty message;
// EBADMSG for a deciphered frame whose length field is zero or negative;
// EOVERFLOW for a message too long for the 32-bit length field.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace qav {

struct RijndaelTables;
struct RijndaelKeySchedule;

using Bytes = std::vector<std::uint8_t>;
using ByteInput = std::optional<std::span<const std::uint8_t>>;

class RijndaelCipher {
public:
    // Where EncryptData / DecryptData take their tables and key schedule from.
    // The tables depend only on constants and the schedule only on the pass
    // phrase, so both preparations give the same bytes.
    enum class Preparation {
        // Tables built once per process; the schedule of the last pass phrase
        // is kept per thread and reused while the pass phrase stays the same.
        Cached,
        // BuildTables and ExpandKey on every call, tables and schedule built afresh.
        Rebuild,
    };

    // Which code runs the rounds of 4- and 8-word blocks. Both give the same
    // bytes; 6-word blocks always use the table code.
    enum class Engine {
        // The processor's AES instructions when it has them (AES-NI with
        // SSSE3 and SSE4.1), otherwise the table code.
        Automatic,
        // Always the table code, the reference that the other is held to.
        Portable,
    };

    // The object starts out with the process-wide tables, so ExpandKey may be
    // called without BuildTables; calling BuildTables builds the object its own.
    explicit RijndaelCipher(Preparation preparation = Preparation::Cached, Engine engine = Engine::Automatic);
    virtual ~RijndaelCipher();

    // Builds the S-boxes, the GF(2^8) power and log tables, the round
    // constants and the two round tables into this object.
    virtual void BuildTables();

    // Sets block length nb and key length nk (in 32-bit words, each 4, 6 or 8)
    // and expands key, which must hold at least 4 * nk bytes. Other sizes
    // throw EINVAL and leave the object as it was.
    virtual void ExpandKey(std::int32_t nb, std::int32_t nk, std::span<const std::uint8_t> key);

    // Enciphers / deciphers bytes 0 to 4 * nb - 1 of buff in place with the
    // key last given to ExpandKey. A shorter buff, or no key yet, throws EINVAL.
    virtual void Encrypt(std::span<std::uint8_t> buff) const;
    virtual void Decrypt(std::span<std::uint8_t> buff) const;

    // The enciphered frame of message (never empty unless an input is absent).
    // An empty message throws EINVAL. Leaves the object keyed with password.
    virtual Bytes EncryptData(ByteInput message, ByteInput password);

    // The message of the frame in; empty when an input is absent, when in is
    // not whole 32-byte blocks or when its length field exceeds the frame.
    // Throws EINVAL for an empty in and EBADMSG for a length field of zero or
    // less. A wrong password is not detected as such. Leaves the object keyed
    // with password.
    virtual Bytes DecryptData(ByteInput in, ByteInput password);

    // DecryptData for a caller that owns the frame and wants no copies: frame
    // is deciphered in place and the message is returned as the part of it
    // after the length field. Gives an empty span where DecryptData gives an
    // empty result (frame not whole 32-byte blocks, length field beyond the
    // frame) and throws what it throws.
    std::span<const std::uint8_t> DecryptFrame(std::span<std::uint8_t> frame, std::span<const std::uint8_t> password);

    // Throws what DecryptFrame would throw for frame, and nothing where it
    // would not, without deciphering more than the first block: the length
    // field is all that can fail, and each block is enciphered by itself. For
    // a reader that needs the clear text of only some lines of a file yet
    // must refuse the file where reading it all would.
    void CheckFrame(std::span<const std::uint8_t> frame, std::span<const std::uint8_t> password);

    // Whether this object runs 4- and 8-word blocks on AES instructions.
    bool UsesAesInstructions() const { return hardware_; }

    // Whether this processor has the AES instructions the Automatic engine uses.
    static bool AesInstructionsAvailable();

private:
    void Prepare(std::span<const std::uint8_t> password);
    void CheckBlock(std::span<const std::uint8_t> buff) const;
    template <bool Inverse>
    void Transform(std::uint8_t* blocks, std::size_t count) const;

    Preparation preparation_;
    bool hardware_;
    // Both are immutable once built; BuildTables and ExpandKey replace them, so
    // objects and the per-thread cache can share them.
    std::shared_ptr<const RijndaelTables> tables_;
    std::shared_ptr<const RijndaelKeySchedule> key_;
};

}  // namespace qav
