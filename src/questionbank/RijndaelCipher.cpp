#include "questionbank/RijndaelCipher.h"

#include "common/QavError.h"
#include "questionbank/RijndaelAesNi.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

namespace qav {

// Block and key bytes map to words little-endian: byte 4c + r of a block is
// row r of column c, the least significant byte of word c being row 0.
struct RijndaelTables {
    std::array<std::uint8_t, 256> expTable{};  // powers of the generator 03
    std::array<std::uint8_t, 256> logTable{};  // their logarithms (log 0 unused)
    std::array<std::uint8_t, 256> sbox{};
    std::array<std::uint8_t, 256> invSbox{};
    // One table per direction; rows 1 to 3 use it rotated by 8, 16, 24 bits.
    // encTable[v] holds 02.S(v), S(v), S(v), 03.S(v) from the low byte up,
    // decTable[v] holds 0E.T(v), 09.T(v), 0D.T(v), 0B.T(v), T the inverse S-box.
    std::array<std::uint32_t, 256> encTable{};
    std::array<std::uint32_t, 256> decTable{};
    std::array<std::uint8_t, 30> roundConst{};  // 02^i: enough for 4-word keys and 8-word blocks
};

struct RijndaelKeySchedule {
    std::int32_t Nb = 0;
    std::int32_t Nk = 0;
    std::int32_t Nr = 0;
    // 120 words = 15 round keys of 8 words, the largest case. decRoundKeys is
    // the schedule of the equivalent inverse cipher (FIPS-197, 5.3.5).
    std::array<std::uint32_t, 120> encRoundKeys{};
    std::array<std::uint32_t, 120> decRoundKeys{};
};

namespace {

// Coefficients of the inverse column mixing, row 3 to row 0.
constexpr std::array<std::uint8_t, 4> kInvMixCoeff{0x0B, 0x0D, 0x09, 0x0E};

constexpr std::size_t kFrameBlock = 32;  // the framing's block: 8 words
constexpr std::int32_t kFrameWords = 8;
constexpr std::size_t kFrameKey = 32;    // and its key: 8 words

std::uint32_t Pack(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3)
{
    return std::uint32_t(b0) | std::uint32_t(b1) << 8 | std::uint32_t(b2) << 16 | std::uint32_t(b3) << 24;
}

std::uint32_t Pack(const std::uint8_t* b)
{
    return Pack(b[0], b[1], b[2], b[3]);
}

void Unpack(std::uint32_t w, std::uint8_t* b)
{
    b[0] = std::uint8_t(w);
    b[1] = std::uint8_t(w >> 8);
    b[2] = std::uint8_t(w >> 16);
    b[3] = std::uint8_t(w >> 24);
}

std::uint8_t Byte(std::uint32_t w, int row)
{
    return std::uint8_t(w >> (8 * row));
}

// Doubling in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
std::uint8_t Xtime(std::uint8_t a)
{
    return std::uint8_t((a << 1) ^ ((a & 0x80) ? 0x1B : 0x00));
}

std::uint8_t Mul(const RijndaelTables& t, std::uint8_t x, std::uint8_t y)
{
    if (x == 0 || y == 0)
        return 0;
    return t.expTable[(t.logTable[x] + t.logTable[y]) % 255];
}

std::uint32_t SubWord(const RijndaelTables& t, std::uint32_t w)
{
    return Pack(t.sbox[Byte(w, 0)], t.sbox[Byte(w, 1)], t.sbox[Byte(w, 2)], t.sbox[Byte(w, 3)]);
}

// GF(2^8) dot product of the bytes of two words.
std::uint8_t Product(const RijndaelTables& t, std::uint32_t x, std::uint32_t y)
{
    return Mul(t, Byte(x, 0), Byte(y, 0)) ^ Mul(t, Byte(x, 1), Byte(y, 1)) ^ Mul(t, Byte(x, 2), Byte(y, 2))
        ^ Mul(t, Byte(x, 3), Byte(y, 3));
}

// InvMixColumns of one column.
std::uint32_t InvMixCol(const RijndaelTables& t, std::uint32_t x)
{
    std::uint32_t m = Pack(kInvMixCoeff.data());
    std::uint8_t b[4];
    for (int row = 3; row >= 0; --row) {
        b[row] = Product(t, m, x);
        m = std::rotl(m, 24);
    }
    return Pack(b);
}

// Multiplicative inverse in GF(2^8) (0 for 0), then the affine transformation.
std::uint8_t SboxValue(const RijndaelTables& t, std::uint8_t x)
{
    const std::uint8_t inv = x ? t.expTable[255 - t.logTable[x]] : 0;
    return std::uint8_t(inv ^ std::rotl(inv, 1) ^ std::rotl(inv, 2) ^ std::rotl(inv, 3) ^ std::rotl(inv, 4) ^ 0x63);
}

std::shared_ptr<const RijndaelTables> BuildTables()
{
    auto t = std::make_shared<RijndaelTables>();
    std::uint8_t power = 1;
    for (int i = 0; i < 255; ++i) {
        t->expTable[i] = power;
        t->logTable[power] = std::uint8_t(i);
        power ^= Xtime(power);  // times 03
    }
    t->expTable[255] = 1;
    for (int v = 0; v < 256; ++v) {
        const std::uint8_t s = SboxValue(*t, std::uint8_t(v));
        t->sbox[v] = s;
        t->invSbox[s] = std::uint8_t(v);
    }
    std::uint8_t rc = 1;
    for (auto& r : t->roundConst) {
        r = rc;
        rc = Xtime(rc);
    }
    for (int v = 0; v < 256; ++v) {
        const std::uint8_t s = t->sbox[v];
        t->encTable[v] = Pack(Xtime(s), s, s, std::uint8_t(Xtime(s) ^ s));
        const std::uint8_t i = t->invSbox[v];
        t->decTable[v] = Pack(Mul(*t, 0x0E, i), Mul(*t, 0x09, i), Mul(*t, 0x0D, i), Mul(*t, 0x0B, i));
    }
    return t;
}

const std::shared_ptr<const RijndaelTables>& SharedTables()
{
    static const std::shared_ptr<const RijndaelTables> tables = BuildTables();
    return tables;
}

std::shared_ptr<const RijndaelKeySchedule> ExpandKey(const RijndaelTables& t, std::int32_t nb, std::int32_t nk,
    std::span<const std::uint8_t> key)
{
    const auto supported = [](std::int32_t n) { return n == 4 || n == 6 || n == 8; };
    if (!supported(nb) || !supported(nk))
        throw QavError(EINVAL, QStringLiteral("Rijndael supports blocks and keys of 4, 6 or 8 words, not %1 and %2")
                                   .arg(nb)
                                   .arg(nk));
    if (key.size() < std::size_t(4 * nk))
        throw QavError(EINVAL, QStringLiteral("Rijndael key of %1 words needs %2 bytes, got %3")
                                   .arg(nk)
                                   .arg(4 * nk)
                                   .arg(key.size()));

    auto ks = std::make_shared<RijndaelKeySchedule>();
    ks->Nb = nb;
    ks->Nk = nk;
    ks->Nr = 6 + std::max(nb, nk);
    const int n = nb * (ks->Nr + 1);
    std::uint32_t* w = ks->encRoundKeys.data();
    for (int i = 0; i < nk; ++i)
        w[i] = Pack(&key[4 * i]);
    for (int j = nk, k = 0; j < n; j += nk, ++k) {
        w[j] = w[j - nk] ^ SubWord(t, std::rotl(w[j - 1], 24)) ^ t.roundConst[k];
        if (nk <= 6) {
            for (int i = 1; i < nk && i + j < n; ++i)
                w[i + j] = w[i + j - nk] ^ w[i + j - 1];
        } else {
            for (int i = 1; i < 4 && i + j < n; ++i)
                w[i + j] = w[i + j - nk] ^ w[i + j - 1];
            if (j + 4 < n)
                w[j + 4] = w[j + 4 - nk] ^ SubWord(t, w[j + 3]);
            for (int i = 5; i < nk && i + j < n; ++i)
                w[i + j] = w[i + j - nk] ^ w[i + j - 1];
        }
    }

    // Equivalent inverse cipher: round keys in reverse order, the inner ones
    // through InvMixColumns so that decryption has the shape of encryption.
    std::uint32_t* d = ks->decRoundKeys.data();
    for (int j = 0; j < nb; ++j)
        d[j] = w[n - nb + j];
    for (int i = nb; i < n - nb; i += nb)
        for (int j = 0; j < nb; ++j)
            d[n - nb - i + j] = InvMixCol(t, w[i + j]);
    for (int j = n - nb; j < n; ++j)
        d[j] = w[j - n + nb];
    return ks;
}

// ShiftRows as a column index: row `row` of output column j comes from this
// column of the input. Offsets are (1, 2, 3), or (1, 3, 4) for 8-word blocks.
template <int NB>
constexpr int SourceColumn(bool inverse, int j, int row)
{
    const int offset = (row == 1 || NB < 8) ? row : row + 1;
    return inverse ? (NB + j - offset) % NB : (j + offset) % NB;
}

template <int NB, class F>
inline void ForEachColumn(F&& f)
{
    [&]<int... J>(std::integer_sequence<int, J...>) {
        (f(std::integral_constant<int, J>{}), ...);
    }(std::make_integer_sequence<int, NB>{});
}

// One block in place. The block length is a template parameter so that the
// columns and ShiftRows offsets unroll into straight code; the round form is
// the same for both directions, the inverse using the equivalent-cipher keys.
template <int NB, bool Inverse>
void TransformBlock(const RijndaelTables& t, const RijndaelKeySchedule& ks, std::uint8_t* buff)
{
    const std::uint32_t* table = Inverse ? t.decTable.data() : t.encTable.data();
    const std::uint8_t* sbox = Inverse ? t.invSbox.data() : t.sbox.data();
    const std::uint32_t* rk = Inverse ? ks.decRoundKeys.data() : ks.encRoundKeys.data();

    std::uint32_t a[NB];
    std::uint32_t b[NB];
    ForEachColumn<NB>([&](auto j) { a[j] = Pack(buff + 4 * j) ^ rk[j]; });
    rk += NB;
    for (int round = 1; round < ks.Nr; ++round, rk += NB) {
        ForEachColumn<NB>([&](auto j) {
            constexpr int c = decltype(j)::value;
            constexpr int s1 = SourceColumn<NB>(Inverse, c, 1);
            constexpr int s2 = SourceColumn<NB>(Inverse, c, 2);
            constexpr int s3 = SourceColumn<NB>(Inverse, c, 3);
            b[j] = rk[j] ^ table[a[j] & 0xFF] ^ std::rotl(table[(a[s1] >> 8) & 0xFF], 8)
                ^ std::rotl(table[(a[s2] >> 16) & 0xFF], 16) ^ std::rotl(table[a[s3] >> 24], 24);
        });
        std::copy(b, b + NB, a);
    }
    ForEachColumn<NB>([&](auto j) {
        constexpr int c = decltype(j)::value;
        constexpr int s1 = SourceColumn<NB>(Inverse, c, 1);
        constexpr int s2 = SourceColumn<NB>(Inverse, c, 2);
        constexpr int s3 = SourceColumn<NB>(Inverse, c, 3);
        Unpack(rk[j] ^ Pack(sbox[a[j] & 0xFF], sbox[(a[s1] >> 8) & 0xFF], sbox[(a[s2] >> 16) & 0xFF], sbox[a[s3] >> 24]),
            buff + 4 * j);
    });
}

template <bool Inverse>
void TransformBlock(const RijndaelTables& t, const RijndaelKeySchedule& ks, std::uint8_t* buff)
{
    switch (ks.Nb) {
    case 4: TransformBlock<4, Inverse>(t, ks, buff); break;
    case 6: TransformBlock<6, Inverse>(t, ks, buff); break;
    default: TransformBlock<8, Inverse>(t, ks, buff); break;
    }
}

// The schedule of the pass phrase last used on this thread. The loader makes a
// fresh object for every line, all with the same pass phrase, so a per-object
// schedule would never be reused; per thread it needs no lock.
struct LastFrameKey {
    std::array<std::uint8_t, kFrameKey> key{};
    std::shared_ptr<const RijndaelKeySchedule> schedule;
};
thread_local LastFrameKey lastFrameKey;

}  // namespace

RijndaelCipher::RijndaelCipher(Preparation preparation, Engine engine)
    : preparation_(preparation)
    , hardware_(engine == Engine::Automatic && rijndael_aesni::Available())
    , tables_(SharedTables())
{
}

bool RijndaelCipher::AesInstructionsAvailable()
{
    return rijndael_aesni::Available();
}

// count blocks of the key's size in place. The AES instructions compute the
// same rounds as the tables from the same schedules (the inverse direction
// with the equivalent inverse cipher's), so only speed depends on the choice.
template <bool Inverse>
void RijndaelCipher::Transform(std::uint8_t* blocks, std::size_t count) const
{
    const RijndaelKeySchedule& ks = *key_;
    if (hardware_ && ks.Nb != 6) {
        if constexpr (Inverse)
            rijndael_aesni::Decrypt(ks.decRoundKeys.data(), ks.Nb, ks.Nr, blocks, count);
        else
            rijndael_aesni::Encrypt(ks.encRoundKeys.data(), ks.Nb, ks.Nr, blocks, count);
        return;
    }
    const std::size_t blockBytes = std::size_t(4 * ks.Nb);
    for (; count > 0; --count, blocks += blockBytes)
        TransformBlock<Inverse>(*tables_, ks, blocks);
}

RijndaelCipher::~RijndaelCipher() = default;

void RijndaelCipher::BuildTables()
{
    tables_ = qav::BuildTables();
}

void RijndaelCipher::ExpandKey(std::int32_t nb, std::int32_t nk, std::span<const std::uint8_t> key)
{
    key_ = qav::ExpandKey(*tables_, nb, nk, key);
}

void RijndaelCipher::CheckBlock(std::span<const std::uint8_t> buff) const
{
    if (!key_)
        throw QavError(EINVAL, QStringLiteral("Rijndael block operation before ExpandKey has set a key"));
    if (buff.size() < std::size_t(4 * key_->Nb))
        throw QavError(EINVAL, QStringLiteral("Rijndael block of %1 words needs %2 bytes, got %3")
                                   .arg(key_->Nb)
                                   .arg(4 * key_->Nb)
                                   .arg(buff.size()));
}

void RijndaelCipher::Encrypt(std::span<std::uint8_t> buff) const
{
    CheckBlock(buff);
    Transform<false>(buff.data(), 1);
}

void RijndaelCipher::Decrypt(std::span<std::uint8_t> buff) const
{
    CheckBlock(buff);
    Transform<true>(buff.data(), 1);
}

// Keys the object for the framing: 8-word block, 8-word key from the first 32
// password bytes, zero-padded.
void RijndaelCipher::Prepare(std::span<const std::uint8_t> password)
{
    std::array<std::uint8_t, kFrameKey> key{};
    std::copy_n(password.begin(), std::min(password.size(), key.size()), key.begin());

    if (preparation_ == Preparation::Rebuild) {
        BuildTables();
        ExpandKey(kFrameWords, kFrameWords, key);
        return;
    }
    if (tables_ != SharedTables())
        tables_ = SharedTables();
    LastFrameKey& last = lastFrameKey;
    if (last.schedule && last.key == key) {
        key_ = last.schedule;
        return;
    }
    key_ = qav::ExpandKey(*tables_, kFrameWords, kFrameWords, key);
    last.key = key;
    last.schedule = key_;
}

Bytes RijndaelCipher::EncryptData(ByteInput message, ByteInput password)
{
    if (!message || !password)
        return {};
    Prepare(*password);

    const std::size_t length = message->size();
    if (length == 0)
        throw QavError(EINVAL, QStringLiteral("Cannot encipher an empty message: a frame holds at least one byte"));
    if (length > std::size_t(INT32_MAX) - 4)
        throw QavError(EOVERFLOW, QStringLiteral("Message of %1 bytes is too long for the frame's length field")
                                      .arg(length));

    Bytes frame((length + 4 + kFrameBlock - 1) / kFrameBlock * kFrameBlock, 0);
    Unpack(std::uint32_t(length), frame.data());
    std::memcpy(frame.data() + 4, message->data(), length);
    Transform<false>(frame.data(), frame.size() / kFrameBlock);
    return frame;
}

Bytes RijndaelCipher::DecryptData(ByteInput in, ByteInput password)
{
    if (!in || !password)
        return {};
    if (in->size() % kFrameBlock != 0)
        return {};
    Bytes out(in->begin(), in->end());
    const std::size_t messageLength = DecryptFrame(out, *password).size();
    if (messageLength == 0)
        return {};
    out.erase(out.begin(), out.begin() + 4);
    out.resize(messageLength);
    return out;
}

namespace {

[[noreturn]] void EmptyFrame()
{
    throw QavError(EINVAL, QStringLiteral("Cannot decipher an empty frame: it has no length field"));
}

// Whether a frame of length bytes whose deciphered length field reads
// messageLength holds its message; a field of zero or less throws.
bool HoldsMessage(std::int32_t messageLength, std::size_t length)
{
    if (std::int64_t(messageLength) > std::int64_t(length) - 4)
        return false;
    if (messageLength <= 0)
        throw QavError(EBADMSG, QStringLiteral("Deciphered frame has the length field %1; a message has at least one byte")
                                    .arg(messageLength));
    return true;
}

}  // namespace

std::span<const std::uint8_t> RijndaelCipher::DecryptFrame(std::span<std::uint8_t> frame,
    std::span<const std::uint8_t> password)
{
    const std::size_t length = frame.size();
    if (length % kFrameBlock != 0)
        return {};
    Prepare(password);
    if (length == 0)
        EmptyFrame();

    Transform<true>(frame.data(), length / kFrameBlock);

    const auto messageLength = std::int32_t(Pack(frame.data()));
    if (!HoldsMessage(messageLength, length))
        return {};
    return frame.subspan(4, std::size_t(messageLength));
}

void RijndaelCipher::CheckFrame(std::span<const std::uint8_t> frame, std::span<const std::uint8_t> password)
{
    const std::size_t length = frame.size();
    if (length % kFrameBlock != 0)
        return;
    Prepare(password);
    if (length == 0)
        EmptyFrame();
    std::array<std::uint8_t, kFrameBlock> first;
    std::copy_n(frame.begin(), kFrameBlock, first.begin());
    Transform<true>(first.data(), 1);
    (void)HoldsMessage(std::int32_t(Pack(first.data())), length);
}

}  // namespace qav
