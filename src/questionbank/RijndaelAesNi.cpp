#include "questionbank/RijndaelAesNi.h"

#include <array>
#include <cstdlib>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define QAV_RIJNDAEL_AESNI 1
#include <immintrin.h>
#else
#define QAV_RIJNDAEL_AESNI 0
#endif

namespace qav::rijndael_aesni {

#if QAV_RIJNDAEL_AESNI

// Compiled for the AES instructions whatever the global flags say; only
// reached after Available() has said yes.
#define QAV_AESNI_TARGET __attribute__((target("aes,sse4.1,ssse3")))

namespace {

// An 8-word block is kept as two halves of four columns, a (columns 0 to 3)
// and b (columns 4 to 7), and each round runs the AES round instruction on
// each half. That instruction begins with AES's ShiftRows, which moves row r
// r columns within its half; Rijndael's 8-word ShiftRows moves rows 1 to 3 by
// 1, 3 and 4 columns across the whole block. So before each round the bytes
// are rearranged such that AES's ShiftRows of each rearranged half gives the
// corresponding half of Rijndael's ShiftRows: first a byte blend takes every
// byte the first half will need from a or b (the byte at the same place of
// the other half goes to the second half), then a byte shuffle puts the bytes
// where AES's ShiftRows will pick them up. Both halves need the same shuffle,
// because the second half's sources are the first half's moved by 4 columns.
// SubBytes works byte by byte, so it does not mind the order of the two.
struct HalfPermutation {
    alignas(16) std::array<std::uint8_t, 16> blend{};    // 0x80: take the byte from b
    alignas(16) std::array<std::uint8_t, 16> shuffle{};  // source byte of each byte
};

constexpr HalfPermutation MakeHalfPermutation(bool inverse)
{
    constexpr int kOffset[4] = {0, 1, 3, 4};  // Rijndael's ShiftRows for 8-word blocks
    HalfPermutation p;
    for (int k = 0; k < 4; ++k) {
        for (int r = 0; r < 4; ++r) {
            // AES's (Inv)ShiftRows puts column k of row r into column j ...
            const int j = inverse ? (k + r) % 4 : (k - r + 4) % 4;
            // ... where Rijndael's wants column s of the whole block.
            const int s = inverse ? (j - kOffset[r] + 8) % 8 : (j + kOffset[r]) % 8;
            p.shuffle[4 * k + r] = std::uint8_t(4 * (s % 4) + r);
            p.blend[4 * (s % 4) + r] = s >= 4 ? 0x80 : 0x00;
        }
    }
    return p;
}

constexpr HalfPermutation kEncPermutation = MakeHalfPermutation(false);
constexpr HalfPermutation kDecPermutation = MakeHalfPermutation(true);

QAV_AESNI_TARGET inline __m128i Load(const void* p)
{
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

QAV_AESNI_TARGET inline void Store(void* p, __m128i v)
{
    _mm_storeu_si128(static_cast<__m128i*>(p), v);
}

// Round key `round`, quarter `quarter` (4 words each).
QAV_AESNI_TARGET inline __m128i Key(const std::uint32_t* rk, int nb, int round, int quarter)
{
    return Load(rk + nb * round + 4 * quarter);
}

template <bool Inverse>
QAV_AESNI_TARGET inline __m128i Round(__m128i s, __m128i k)
{
    if constexpr (Inverse)
        return _mm_aesdec_si128(s, k);
    else
        return _mm_aesenc_si128(s, k);
}

template <bool Inverse>
QAV_AESNI_TARGET inline __m128i LastRound(__m128i s, __m128i k)
{
    if constexpr (Inverse)
        return _mm_aesdeclast_si128(s, k);
    else
        return _mm_aesenclast_si128(s, k);
}

// N 4-word blocks side by side, so that the rounds of different blocks
// overlap in the processor.
template <bool Inverse, int N>
QAV_AESNI_TARGET inline void Blocks4(const std::uint32_t* rk, int nr, std::uint8_t* p)
{
    __m128i s[N];
    const __m128i k0 = Key(rk, 4, 0, 0);
    for (int i = 0; i < N; ++i)
        s[i] = _mm_xor_si128(Load(p + 16 * i), k0);
    for (int round = 1; round < nr; ++round) {
        const __m128i k = Key(rk, 4, round, 0);
        for (int i = 0; i < N; ++i)
            s[i] = Round<Inverse>(s[i], k);
    }
    const __m128i k = Key(rk, 4, nr, 0);
    for (int i = 0; i < N; ++i)
        Store(p + 16 * i, LastRound<Inverse>(s[i], k));
}

// N 8-word blocks side by side, each as two halves.
template <bool Inverse, int N>
QAV_AESNI_TARGET inline void Blocks8(const std::uint32_t* rk, int nr, std::uint8_t* p)
{
    const HalfPermutation& perm = Inverse ? kDecPermutation : kEncPermutation;
    const __m128i blend = Load(perm.blend.data());
    const __m128i shuffle = Load(perm.shuffle.data());
    __m128i a[N];
    __m128i b[N];
    {
        const __m128i ka = Key(rk, 8, 0, 0);
        const __m128i kb = Key(rk, 8, 0, 1);
        for (int i = 0; i < N; ++i) {
            a[i] = _mm_xor_si128(Load(p + 32 * i), ka);
            b[i] = _mm_xor_si128(Load(p + 32 * i + 16), kb);
        }
    }
    for (int round = 1; round <= nr; ++round) {
        const __m128i ka = Key(rk, 8, round, 0);
        const __m128i kb = Key(rk, 8, round, 1);
        for (int i = 0; i < N; ++i) {
            const __m128i first = _mm_shuffle_epi8(_mm_blendv_epi8(a[i], b[i], blend), shuffle);
            const __m128i second = _mm_shuffle_epi8(_mm_blendv_epi8(b[i], a[i], blend), shuffle);
            if (round < nr) {
                a[i] = Round<Inverse>(first, ka);
                b[i] = Round<Inverse>(second, kb);
            } else {
                a[i] = LastRound<Inverse>(first, ka);
                b[i] = LastRound<Inverse>(second, kb);
            }
        }
    }
    for (int i = 0; i < N; ++i) {
        Store(p + 32 * i, a[i]);
        Store(p + 32 * i + 16, b[i]);
    }
}

template <bool Inverse>
QAV_AESNI_TARGET void Transform(const std::uint32_t* rk, int nb, int nr, std::uint8_t* p, std::size_t count)
{
    if (nb == 4) {
        for (; count > 0; --count, p += 16)
            Blocks4<Inverse, 1>(rk, nr, p);
    } else if (nb == 8) {
        // A question line is a few blocks: all of them go side by side, so a
        // line costs little more than the rounds of one block.
        for (; count >= 4; count -= 4, p += 128)
            Blocks8<Inverse, 4>(rk, nr, p);
        switch (count) {
        case 3: Blocks8<Inverse, 3>(rk, nr, p); break;
        case 2: Blocks8<Inverse, 2>(rk, nr, p); break;
        case 1: Blocks8<Inverse, 1>(rk, nr, p); break;
        default: break;
        }
    } else {
        std::abort();  // RijndaelCipher keeps 6-word blocks on its own code
    }
}

bool Detect()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("aes") && __builtin_cpu_supports("sse4.1") && __builtin_cpu_supports("ssse3");
}

}  // namespace

bool Available()
{
    static const bool available = Detect();
    return available;
}

void Encrypt(const std::uint32_t* roundKeys, int nb, int nr, std::uint8_t* blocks, std::size_t count)
{
    Transform<false>(roundKeys, nb, nr, blocks, count);
}

void Decrypt(const std::uint32_t* inverseRoundKeys, int nb, int nr, std::uint8_t* blocks, std::size_t count)
{
    Transform<true>(inverseRoundKeys, nb, nr, blocks, count);
}

#else  // no AES instructions on this architecture

bool Available()
{
    return false;
}

void Encrypt(const std::uint32_t*, int, int, std::uint8_t*, std::size_t)
{
    std::abort();
}

void Decrypt(const std::uint32_t*, int, int, std::uint8_t*, std::size_t)
{
    std::abort();
}

#endif

}  // namespace qav::rijndael_aesni
