// RijndaelCipher: published known answers for every block and key size, the frame
// layout checked through the block interface, and the framing's failure rules.
#include "common/QavError.h"
#include "questionbank/RijndaelCipher.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>

namespace {

using qav::Bytes;
using qav::RijndaelCipher;

// Each pair of hex digits becomes one byte, in order, parsed by std::stoi in base 16, so "0a1f"
// gives 10 then 31; a trailing unpaired digit is never read because the loop needs two characters
// left.
Bytes FromHex(std::string_view hex)
{
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(std::uint8_t(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

// Byte i is first + i, wrapped modulo 256 by the uint8_t cast, so Sequence(3, 254) gives 254, 255,
// 0.
Bytes Sequence(std::size_t n, std::uint8_t first = 0)
{
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = std::uint8_t(first + i);
    return bytes;
}

// The characters are copied as raw bytes with no terminator, so Text("pw") is two bytes long.
Bytes Text(std::string_view s)
{
    return Bytes(s.begin(), s.end());
}

// The errno number of the QavError that f throws; 0 when it throws nothing.
int ErrorOf(const std::function<void()>& f)
{
    // Only QavError is caught; any other exception leaves this helper and fails the running test.
    // A caught error must also carry a non-empty description, or the test fails even when the
    // number matches.
    try {
        f();
    } catch (const qav::QavError& e) {
        EXPECT_FALSE(e.info().Description.isEmpty());
        return e.info().Number;
    }
    return 0;
}

// The framing's key: the first 32 password bytes, zero-padded.
Bytes FrameKey(const Bytes& password)
{
    // The key starts as 32 zero bytes and at most 32 password bytes overwrite its front: a 3-byte
    // password leaves bytes 3 to 31 at zero, and a 40-byte password loses its last 8 bytes.
    Bytes key(32, 0);
    std::copy_n(password.begin(), std::min<std::size_t>(password.size(), 32), key.begin());
    return key;
}

// A frame built through the block interface only: length field, payload,
// zero fill, each 32-byte block enciphered by itself.
Bytes MakeFrame(std::int32_t lengthField, const Bytes& payload, std::size_t blocks, const Bytes& password)
{
    Bytes frame(32 * blocks, 0);
    // The field is cast to unsigned before shifting, so -1 becomes 0xFFFFFFFF and each shift is
    // well defined; bytes are stored lowest first, so 300 is written as 0x2C, 0x01, 0, 0.
    const auto field = std::uint32_t(lengthField);
    for (int i = 0; i < 4; ++i)
        frame[i] = std::uint8_t(field >> (8 * i));
    // The caller must keep the payload within 32 * blocks - 4 bytes; 28 bytes fill one block
    // exactly.
    std::copy(payload.begin(), payload.end(), frame.begin() + 4);
    RijndaelCipher cipher;
    // Block and key are both 8 words, i.e. 32 bytes, which matches the 32-byte key that FrameKey
    // returns.
    cipher.ExpandKey(8, 8, FrameKey(password));
    // Each 32-byte block is enciphered alone with no chaining, so these frames only decrypt
    // through the framing if it also keeps the blocks independent.
    for (std::size_t at = 0; at < frame.size(); at += 32)
        cipher.Encrypt(std::span(frame).subspan(at, 32));
    return frame;
}

// ---------------------------------------------------------------------------
// Block cipher: known answers

struct KnownAnswer {
    const char* name;
    // Block length in 32-bit words: a vector's block is 4 * nb bytes, so nb 6 means 24 bytes.
    std::int32_t nb;
    // Key length in 32-bit words; the key string must hold 4 * nk bytes, e.g. 64 hex digits for nk
    // 8.
    std::int32_t nk;
    const char* key;
    const char* plain;
    const char* cipher;
};

// Test names and failure messages show a vector by its name.
void PrintTo(const KnownAnswer& v, std::ostream* os)
{
    *os << v.name;
}

// FIPS-197 Appendix C.1 to C.3 (AES-128/192/256).
// Brian Gladman's Rijndael vector set for the other block sizes, as reproduced
// in Bouncy Castle's RijndaelTest (org.bouncycastle.crypto.test).
// NESSIE "Rijndael-256-256.unverified.test-vectors", Set 1 vector #0 and Set 2
// vector #0 (Bouncy Castle's NESSIE set).
const KnownAnswer kKnownAnswers[] = {
    {"Fips197_C1_Block4_Key4", 4, 4, "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
        "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"Fips197_C2_Block4_Key6", 4, 6, "000102030405060708090a0b0c0d0e0f1011121314151617",
        "00112233445566778899aabbccddeeff", "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {"Fips197_C3_Block4_Key8", 4, 8, "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
        "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
    {"Gladman_Block6_Key4", 6, 4, "2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e03707344a4093822299f31d",
        "b24d275489e82bb8f7375e0d5fcdb1f481757c538b65148a"},
    {"Gladman_Block6_Key6", 6, 6, "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da5",
        "3243f6a8885a308d313198a2e03707344a4093822299f31d", "725ae43b5f3161de806a7c93e0bca93c967ec1ae1b71e1cf"},
    {"Gladman_Block6_Key8", 6, 8, "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
        "3243f6a8885a308d313198a2e03707344a4093822299f31d", "0ebacf199e3315c2e34b24fcc7c46ef4388aa475d66c194c"},
    {"Gladman_Block8_Key4", 8, 4, "2b7e151628aed2a6abf7158809cf4f3c",
        "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
        "7d15479076b69a46ffb3b3beae97ad8313f622f67fedb487de9f06b9ed9c8f19"},
    {"Gladman_Block8_Key6", 8, 6, "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da5",
        "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
        "5d7101727bb25781bf6715b0e6955282b9610e23a43c2eb062699f0ebf5887b2"},
    {"Gladman_Block8_Key8", 8, 8, "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
        "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
        "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
    {"Nessie_Set1_0_Block8_Key8", 8, 8, "8000000000000000000000000000000000000000000000000000000000000000",
        "0000000000000000000000000000000000000000000000000000000000000000",
        "e62abce069837b65309be4eda2c0e149fe56c07b7082d3287f592c4a4927a277"},
    {"Nessie_Set2_0_Block8_Key8", 8, 8, "0000000000000000000000000000000000000000000000000000000000000000",
        "8000000000000000000000000000000000000000000000000000000000000000",
        "159a08e46e616e6e9978502010daff922eb362e77dcaaf02eaeb7354eb8b8dba"},
};

// Carries no state; each test instance reads its vector through GetParam.
class RijndaelKnownAnswer : public testing::TestWithParam<KnownAnswer> {};

// Both with the process-wide tables and with tables rebuilt by BuildTables, on
// the AES instructions (where the processor has them) and on the tables; the
// bytes after the block are left alone.
TEST_P(RijndaelKnownAnswer, EncryptAndDecryptMatchPublishedVector)
{
    const KnownAnswer& v = GetParam();
    const Bytes plain = FromHex(v.plain);
    const Bytes expected = FromHex(v.cipher);
    // These three bytes follow the block in the buffer; they must come back unchanged, which shows
    // that Encrypt and Decrypt touch only the first 4 * nb bytes of a longer buffer.
    const Bytes tail{0xA5, 0x5A, 0xC3};

    // The four pairs cover each engine with and without BuildTables; every pair must produce the
    // same published bytes.
    const std::pair<RijndaelCipher::Engine, bool> variants[] = {{RijndaelCipher::Engine::Automatic, false},
        {RijndaelCipher::Engine::Automatic, true}, {RijndaelCipher::Engine::Portable, false}, {RijndaelCipher::Engine::Portable, true}};
    for (const auto& [engine, ownTables] : variants) {
        SCOPED_TRACE(ownTables ? "after BuildTables" : "process-wide tables");
        SCOPED_TRACE(engine == RijndaelCipher::Engine::Portable ? "portable engine" : "automatic engine");
        // The test calls BuildTables before ExpandKey, so the key schedule is expanded with the
        // rebuilt tables.
        RijndaelCipher cipher(RijndaelCipher::Preparation::Cached, engine);
        if (ownTables)
            cipher.BuildTables();
        cipher.ExpandKey(v.nb, v.nk, FromHex(v.key));

        Bytes buff = plain;
        buff.insert(buff.end(), tail.begin(), tail.end());
        cipher.Encrypt(buff);
        // Only the first 4 * nb bytes are the cipher block, e.g. 24 of the 27 buffer bytes when nb
        // is 6.
        EXPECT_EQ(Bytes(buff.begin(), buff.begin() + expected.size()), expected);
        EXPECT_EQ(Bytes(buff.begin() + expected.size(), buff.end()), tail);

        cipher.Decrypt(buff);
        EXPECT_EQ(Bytes(buff.begin(), buff.begin() + plain.size()), plain);
        EXPECT_EQ(Bytes(buff.begin() + plain.size(), buff.end()), tail);
    }
}

// The fourth argument names each instance after its vector, so a failure reads as
// Published/RijndaelKnownAnswer.EncryptAndDecryptMatchPublishedVector/Gladman_Block6_Key4.
INSTANTIATE_TEST_SUITE_P(Published, RijndaelKnownAnswer, testing::ValuesIn(kKnownAnswers),
    [](const testing::TestParamInfo<KnownAnswer>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Block cipher: AES instructions against the tables

Bytes RandomBytes(std::mt19937& generator, std::size_t n)
{
    // Each byte keeps the low 8 bits of one generator output.
    Bytes bytes(n);
    for (auto& b : bytes)
        b = std::uint8_t(generator());
    return bytes;
}

TEST(RijndaelEngine, PortableEngineNeverUsesAesInstructions)
{
    EXPECT_FALSE(RijndaelCipher(RijndaelCipher::Preparation::Cached, RijndaelCipher::Engine::Portable).UsesAesInstructions());
    EXPECT_FALSE(RijndaelCipher(RijndaelCipher::Preparation::Rebuild, RijndaelCipher::Engine::Portable).UsesAesInstructions());
    // A default-constructed cipher must use the instructions exactly when the processor offers
    // them.
    EXPECT_EQ(RijndaelCipher().UsesAesInstructions(), RijndaelCipher::AesInstructionsAvailable());
}

// Random keys and blocks of every size, both directions, block by block.
TEST(RijndaelEngine, AesInstructionsGiveTheBytesOfTheTables)
{
    if (!RijndaelCipher::AesInstructionsAvailable())
        GTEST_SKIP() << "this processor has no AES instructions";
    // A fixed seed makes every run draw the same keys and blocks, so any failure can be
    // reproduced.
    std::mt19937 generator(20240611);
    for (const std::int32_t nb : {4, 6, 8}) {
        for (const std::int32_t nk : {4, 6, 8}) {
            // Nine size pairs times 40 keys times 4 blocks give 1440 blocks compared in each
            // direction.
            for (int keyIndex = 0; keyIndex < 40; ++keyIndex) {
                SCOPED_TRACE(testing::Message() << "nb " << nb << ", nk " << nk << ", key " << keyIndex);
                // The key is 4 * nk bytes long: 16, 24 or 32.
                const Bytes key = RandomBytes(generator, std::size_t(4 * nk));
                RijndaelCipher hardware;
                RijndaelCipher portable(RijndaelCipher::Preparation::Cached, RijndaelCipher::Engine::Portable);
                hardware.ExpandKey(nb, nk, key);
                portable.ExpandKey(nb, nk, key);
                for (int blockIndex = 0; blockIndex < 4; ++blockIndex) {
                    const Bytes plain = RandomBytes(generator, std::size_t(4 * nb));
                    Bytes viaHardware = plain, viaTables = plain;
                    hardware.Encrypt(viaHardware);
                    portable.Encrypt(viaTables);
                    // ASSERT_EQ ends the test at the first mismatch instead of going on to decrypt
                    // a wrong cipher text and reporting every later block.
                    ASSERT_EQ(viaHardware, viaTables);
                    hardware.Decrypt(viaHardware);
                    EXPECT_EQ(viaHardware, plain);
                    // Decryption of arbitrary blocks, not only of own cipher text.
                    Bytes other = RandomBytes(generator, std::size_t(4 * nb));
                    Bytes otherTables = other;
                    hardware.Decrypt(other);
                    portable.Decrypt(otherTables);
                    ASSERT_EQ(other, otherTables);
                }
            }
        }
    }
}

// The framing hands runs of blocks to the AES instructions, which take them
// up to four at a time: frames of 1 to 9 blocks against the tables, both directions.
TEST(RijndaelEngine, FramesOfEveryBlockCountMatchTheTables)
{
    if (!RijndaelCipher::AesInstructionsAvailable())
        GTEST_SKIP() << "this processor has no AES instructions";
    std::mt19937 generator(777);
    for (std::size_t blocks = 1; blocks <= 9; ++blocks) {
        SCOPED_TRACE(testing::Message() << blocks << " blocks");
        const Bytes password = RandomBytes(generator, 32);
        // The message is 32 * blocks - 4 bytes, so with the 4-byte length field it fills the frame
        // with no zero fill; for 3 blocks that is a 92-byte message in a 96-byte frame.
        const Bytes message = RandomBytes(generator, 32 * blocks - 4);
        RijndaelCipher hardware;
        // The tables side uses Rebuild while the hardware side uses the default, so the comparison
        // also crosses preparation modes.
        RijndaelCipher portable(RijndaelCipher::Preparation::Rebuild, RijndaelCipher::Engine::Portable);
        const Bytes frame = portable.EncryptData(message, password);
        EXPECT_EQ(hardware.EncryptData(message, password), frame);
        EXPECT_EQ(hardware.DecryptData(frame, password), message);
        // Deciphered in place: the message is the part after the length field.
        Bytes inPlace = frame;
        const std::span<const std::uint8_t> view = hardware.DecryptFrame(inPlace, password);
        // DecryptFrame returns a view into inPlace itself, so the view is only usable while
        // inPlace is alive and not resized.
        EXPECT_EQ(view.data(), inPlace.data() + 4);
        EXPECT_EQ(Bytes(view.begin(), view.end()), message);
    }
}

// ---------------------------------------------------------------------------
// Block cipher: misuse

TEST(RijndaelBlock, UnsupportedSizesAreRejectedAndKeepTheKey)
{
    struct Case {
        std::int32_t nb, nk;
        std::size_t keyBytes;
    };
    // Each case has nb or nk outside 4, 6 and 8, or fewer than 4 * nk key bytes: {8, 8, 31} is one
    // byte short of 32, and {4, 4, 0} has no key at all.
    const Case cases[] = {
        {5, 4, 32}, {4, 5, 32}, {0, 4, 32}, {4, 0, 32}, {-4, 4, 32}, {16, 8, 64}, {8, 7, 32}, {7, 8, 32},
        {8, 8, 31}, {4, 6, 23}, {4, 4, 0},
    };
    const KnownAnswer& fips = kKnownAnswers[0];
    RijndaelCipher cipher;
    // Keying the cipher before the rejected calls lets the final encryption prove that each failed
    // ExpandKey left this earlier schedule in place.
    cipher.ExpandKey(fips.nb, fips.nk, FromHex(fips.key));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "nb " << c.nb << ", nk " << c.nk << ", key bytes " << c.keyBytes);
        EXPECT_EQ(ErrorOf([&] { cipher.ExpandKey(c.nb, c.nk, Bytes(c.keyBytes, 1)); }), EINVAL);
    }
    Bytes block = FromHex(fips.plain);
    cipher.Encrypt(block);
    EXPECT_EQ(block, FromHex(fips.cipher));
}

TEST(RijndaelBlock, BlockOperationsNeedAKeyAndAWholeBlock)
{
    RijndaelCipher unkeyed;
    Bytes block(32, 0);
    // With no ExpandKey call there is no schedule, so both directions throw EINVAL before touching
    // the block.
    EXPECT_EQ(ErrorOf([&] { unkeyed.Encrypt(block); }), EINVAL);
    EXPECT_EQ(ErrorOf([&] { unkeyed.Decrypt(block); }), EINVAL);

    RijndaelCipher cipher;
    cipher.ExpandKey(8, 8, Bytes(32, 0));
    // 31 bytes is one short of the 32-byte block that nb 8 needs; longer buffers are accepted, as
    // the known-answer test's tail shows.
    Bytes shortBlock(31, 0);
    EXPECT_EQ(ErrorOf([&] { cipher.Encrypt(shortBlock); }), EINVAL);
    EXPECT_EQ(ErrorOf([&] { cipher.Decrypt(shortBlock); }), EINVAL);
}

// ---------------------------------------------------------------------------
// Framing

TEST(RijndaelFrame, FrameLengthIsLengthFieldAndMessageRoundedUpToBlocks)
{
    // Each pair is (message length, frame length), where frame length is 32 * ceil((message + 4) /
    // 32): 28 plus 4 fills one block, 29 plus 4 is 33 and needs two blocks (64), and 61 plus 4 is
    // 65 and needs three (96).
    const std::pair<std::size_t, std::size_t> cases[] = {{1, 32}, {27, 32}, {28, 32}, {29, 64}, {60, 64}, {61, 96}};
    RijndaelCipher cipher;
    for (const auto& [messageLength, frameLength] : cases)
        EXPECT_EQ(cipher.EncryptData(Sequence(messageLength), Text("pw")).size(), frameLength)
            << "message of " << messageLength << " bytes";
}

// Deciphering each block with the block interface shows the layout: length
// little-endian, message, zero fill, blocks enciphered independently.
TEST(RijndaelFrame, FrameHoldsLittleEndianLengthMessageAndZeroFill)
{
    // The pass phrase is longer than 32 bytes, so FrameKey cuts it; decryption with that key
    // succeeding shows the framing also keys with only the first 32 bytes.
    const Bytes password = Text("a pass phrase longer than thirty-two bytes");
    const Bytes message = Sequence(300, 7);
    RijndaelCipher framer;
    Bytes frame = framer.EncryptData(message, password);
    // 300 message bytes plus the 4-byte field make 304, which rounds up to 10 blocks, i.e. 320
    // bytes.
    ASSERT_EQ(frame.size(), 320u);

    RijndaelCipher blocks;
    blocks.ExpandKey(8, 8, FrameKey(password));
    for (std::size_t at = 0; at < frame.size(); at += 32)
        blocks.Decrypt(std::span(frame).subspan(at, 32));

    // 0x2C + 0x01 * 256 gives 300, lowest byte first.
    Bytes expected{0x2C, 0x01, 0x00, 0x00};  // 300
    expected.insert(expected.end(), message.begin(), message.end());
    expected.resize(320, 0);
    EXPECT_EQ(frame, expected);
}

TEST(RijndaelFrame, EqualBlocksEncipherEqually)
{
    // Frame blocks 1 and 2 hold message bytes 28..59 and 60..91.
    Bytes message = Sequence(92);
    std::copy(message.begin() + 28, message.begin() + 60, message.begin() + 60);
    RijndaelCipher cipher;
    const Bytes frame = cipher.EncryptData(message, Text("pw"));
    ASSERT_EQ(frame.size(), 96u);
    // Equal plaintext blocks giving equal cipher blocks shows that no chaining or block position
    // enters the encryption.
    EXPECT_TRUE(std::equal(frame.begin() + 32, frame.begin() + 64, frame.begin() + 64));
    // Block 0 holds the length field and message bytes 0 to 27, not a copy of block 1, so its
    // cipher text must differ.
    EXPECT_FALSE(std::equal(frame.begin(), frame.begin() + 32, frame.begin() + 32));
}

TEST(RijndaelFrame, RoundTripsEveryLengthFromOneTo70)
{
    const Bytes password = Text("R#4tuv&Gm2!pWk9*");
    RijndaelCipher cipher;
    for (std::size_t length = 1; length <= 70; ++length) {
        // The start byte length * 37 wraps modulo 256, so nearby lengths carry different content;
        // lengths 1 to 70 cross the 28/29 and 60/61 block boundaries.
        const Bytes message = Sequence(length, std::uint8_t(length * 37));
        EXPECT_EQ(cipher.DecryptData(cipher.EncryptData(message, password), password), message)
            << "message of " << length << " bytes";
    }
}

TEST(RijndaelFrame, OnlyTheFirst32PasswordBytesCount)
{
    const Bytes base = Sequence(32, 1);
    Bytes longer = base;
    longer.insert(longer.end(), {'x', 'y', 'z'});
    Bytes shortPadded = Text("abc");
    shortPadded.resize(32, 0);
    Bytes shortPaddedLonger = shortPadded;
    shortPaddedLonger.push_back('!');
    Bytes lastByteDiffers = base;
    // Only the lowest bit of the last counted byte is flipped, so even a one-bit change at index
    // 31 must change the key.
    lastByteDiffers[31] ^= 1;

    struct Case {
        const char* name;
        Bytes a, b;
        bool same;
    };
    const Case cases[] = {
        {"bytes after the 32nd", base, longer, true},
        {"short password is zero-padded", Text("abc"), shortPadded, true},
        {"zero padding then more", Text("abc"), shortPaddedLonger, true},
        {"empty password is 32 zero bytes", Bytes{}, Bytes(32, 0), true},
        {"32nd byte differs", base, lastByteDiffers, false},
    };
    const Bytes message = Sequence(45);
    RijndaelCipher cipher;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes frameA = cipher.EncryptData(message, c.a);
        // Frames of the same message are compared byte for byte; identical frames mean both
        // passwords led to the same key.
        EXPECT_EQ(frameA == cipher.EncryptData(message, c.b), c.same);
        if (c.same) {
            // For a matching pair, the frame made with one password must decrypt with the other.
            EXPECT_EQ(cipher.DecryptData(frameA, c.b), message);
        }
    }
}

TEST(RijndaelFrame, LengthFieldUpToTheFrameIsAccepted)
{
    const Bytes password = Text("pw");
    const Bytes payload = Sequence(28, 100);
    RijndaelCipher cipher;
    // A length field of 28 equals the whole payload room of one block and is accepted.
    EXPECT_EQ(cipher.DecryptData(MakeFrame(28, payload, 1, password), password), payload);
    // The fill after the message is not examined.
    EXPECT_EQ(cipher.DecryptData(MakeFrame(3, payload, 1, password), password), Bytes(payload.begin(), payload.begin() + 3));
}

TEST(RijndaelFrame, FailuresGiveEmptyResultOrError)
{
    const Bytes password = Text("pw");
    const Bytes empty;
    const Bytes message = Text("message");
    const Bytes frame = RijndaelCipher().EncryptData(message, password);
    const Bytes block31(31, 0x11), block33(33, 0x11);
    // 29 exceeds the 28 bytes of room in one block, and 61 exceeds the 60 bytes of room in two
    // blocks.
    const Bytes tooLong = MakeFrame(29, {}, 1, password);
    const Bytes tooLong2 = MakeFrame(61, {}, 2, password);
    const Bytes maxField = MakeFrame(INT32_MAX, {}, 1, password);
    // A zero or negative field is reported as EBADMSG, while the too-long fields above only give
    // an empty result.
    const Bytes zeroField = MakeFrame(0, Sequence(5), 1, password);
    const Bytes negativeField = MakeFrame(-1, Sequence(5), 1, password);
    const Bytes minField = MakeFrame(INT32_MIN, {}, 2, password);

    enum Op { Encrypt, Decrypt };
    struct Case {
        const char* name;
        Op op;
        // std::nullopt is the absent input; an empty Bytes is a present but empty one, and the
        // table treats the two differently.
        qav::ByteInput input;
        qav::ByteInput password;
        int error;  // 0: no error, empty result
    };
    // The rules these cases encode: an absent message or password gives an empty result with no
    // error, even beside an empty partner; a present but empty message or input throws EINVAL;
    // input that is not a whole number of 32-byte blocks, or a length field above the frame's
    // room, gives an empty result; and a length field of zero or below throws EBADMSG.
    const Case cases[] = {
        {"encrypt: absent message", Encrypt, std::nullopt, password, 0},
        {"encrypt: absent password", Encrypt, message, std::nullopt, 0},
        {"encrypt: absent password, empty message", Encrypt, empty, std::nullopt, 0},
        {"encrypt: empty message", Encrypt, empty, password, EINVAL},
        {"encrypt: empty message, empty password", Encrypt, empty, empty, EINVAL},
        {"decrypt: absent input", Decrypt, std::nullopt, password, 0},
        {"decrypt: absent password", Decrypt, frame, std::nullopt, 0},
        {"decrypt: absent password, empty input", Decrypt, empty, std::nullopt, 0},
        {"decrypt: empty input", Decrypt, empty, password, EINVAL},
        {"decrypt: 31 bytes", Decrypt, block31, password, 0},
        {"decrypt: 33 bytes", Decrypt, block33, password, 0},
        {"decrypt: length 29 in one block", Decrypt, tooLong, password, 0},
        {"decrypt: length 61 in two blocks", Decrypt, tooLong2, password, 0},
        {"decrypt: length INT32_MAX", Decrypt, maxField, password, 0},
        {"decrypt: length 0", Decrypt, zeroField, password, EBADMSG},
        {"decrypt: length -1", Decrypt, negativeField, password, EBADMSG},
        {"decrypt: length INT32_MIN", Decrypt, minField, password, EBADMSG},
    };
    for (const auto preparation : {RijndaelCipher::Preparation::Cached, RijndaelCipher::Preparation::Rebuild}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name
                                            << (preparation == RijndaelCipher::Preparation::Cached ? " (cached)" : " (rebuilt)"));
            RijndaelCipher cipher(preparation);
            // Starting from a non-empty value means an empty result can only come from the call
            // assigning one.
            Bytes result{0xEE};
            const int error = ErrorOf([&] {
                result = c.op == Encrypt ? cipher.EncryptData(c.input, c.password) : cipher.DecryptData(c.input, c.password);
            });
            EXPECT_EQ(error, c.error);
            // When an error is expected, the throw skips the assignment, so the result is not
            // checked.
            if (c.error == 0) {
                EXPECT_TRUE(result.empty());
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Cached preparation against the per-call rebuild

TEST(RijndaelPreparation, CachedAndRebuiltGiveIdenticalBytes)
{
    // "first" comes back after other passwords and the whole list runs twice, so each object meets
    // passwords it has framed with before; the empty and 40-byte passwords exercise zero padding
    // and truncation.
    const Bytes passwords[] = {Text("first"), Text("second"), Bytes{}, Sequence(40), Text("first")};
    RijndaelCipher cachedObject;
    RijndaelCipher rebuiltObject(RijndaelCipher::Preparation::Rebuild);
    for (int round = 0; round < 2; ++round) {
        for (const Bytes& password : passwords) {
            // Length 1 leaves fill, 28 fills one block exactly, 29 spills into a second, and 200
            // spans seven blocks.
            for (const std::size_t length : {1u, 28u, 29u, 200u}) {
                const Bytes message = Sequence(length, std::uint8_t(password.size() + length));
                const Bytes frame = rebuiltObject.EncryptData(message, password);
                EXPECT_EQ(cachedObject.EncryptData(message, password), frame);
                // A fresh object has no history, so its bytes are compared with those of the two
                // reused objects.
                EXPECT_EQ(RijndaelCipher().EncryptData(message, password), frame);
                EXPECT_EQ(cachedObject.DecryptData(frame, password), message);
                EXPECT_EQ(RijndaelCipher().DecryptData(frame, password), message);
                EXPECT_EQ(rebuiltObject.DecryptData(frame, password), message);
            }
        }
    }
}

// Whichever way the schedule was found, the object ends up keyed with the
// password of its last framing call.
TEST(RijndaelPreparation, FramingLeavesTheObjectKeyedWithItsPassword)
{
    // The repeated "beta" checks keying with an unchanged password, and "alpha" at the end checks
    // a switch back.
    const Bytes passwords[] = {Text("alpha"), Text("beta"), Text("beta"), Text("alpha")};
    const Bytes message = Text("message");
    for (const auto preparation : {RijndaelCipher::Preparation::Cached, RijndaelCipher::Preparation::Rebuild}) {
        RijndaelCipher cipher(preparation);
        int call = 0;
        for (const Bytes& password : passwords) {
            // ++call % 2 is 1 on calls 1 and 3, so those encrypt; calls 2 and 4 decrypt a frame
            // made by a separate object.
            if (++call % 2)
                cipher.EncryptData(message, password);
            else
                cipher.DecryptData(RijndaelCipher().EncryptData(message, password), password);
            RijndaelCipher reference;
            reference.ExpandKey(8, 8, FrameKey(password));
            // One 32-byte block goes through the reference, keyed as MakeFrame keys, and through
            // cipher with whatever key its framing call left behind; equal outputs mean the same
            // key schedule.
            Bytes expected = Sequence(32), actual = Sequence(32);
            reference.Encrypt(expected);
            cipher.Encrypt(actual);
            EXPECT_EQ(actual, expected);
        }
    }
}

}  // namespace
