#pragma once
// Rijndael blocks of 4 and 8 words on the processor's AES instructions, for
// RijndaelCipher. The round keys are RijndaelCipher's own schedules: 32-bit words whose
// bytes are stored little-endian, so that byte 4c + r of a round key is row r
// of column c, the byte order the AES instructions use. Encryption takes the
// cipher's schedule, decryption the equivalent inverse cipher's (the middle
// round keys through InvMixColumns), which is what the AES decryption
// instructions expect.
//
// Only to be called when Available() is true; the code is compiled for those
// instructions function by function, so the rest of the program needs no
// special compiler flags and still runs on processors without them.
#include <cstddef>
#include <cstdint>

namespace qav::rijndael_aesni {

// Whether this processor has AES-NI, SSSE3 and SSE4.1 (checked once).
bool Available();

// count consecutive blocks of nb words (4 or 8) in place, each by itself,
// with nr rounds (10, 12 or 14) of roundKeys (nb * (nr + 1) words).
void Encrypt(const std::uint32_t* roundKeys, int nb, int nr, std::uint8_t* blocks, std::size_t count);
void Decrypt(const std::uint32_t* inverseRoundKeys, int nb, int nr, std::uint8_t* blocks, std::size_t count);

}  // namespace qav::rijndael_aesni
