// The question-bank cipher. Loading a bank deciphers every line with a fresh
// RijndaelCipher object, so the cost per line and the cost of preparing tables and
// key matter as much as block throughput. libmcrypt's rijndael-256 (ECB, the
// same 256-bit block and key) is the yardstick for the block rate. The block
// benchmarks run on the AES instructions when the processor has them; the
// _Portable one shows the table code that other processors run.
#include "questionbank/RijndaelCipher.h"
#include "questionbank/CipherText.h"

#include <benchmark/benchmark.h>

#ifdef QAV_BENCH_WITH_MCRYPT
#include <mcrypt.h>
#endif

#include <cstdint>
#include <random>
#include <span>

namespace {

using qav::Bytes;
using qav::RijndaelCipher;

// A question line of ordinary length: 70 characters, a 160-byte frame,
// 320 hex digits.
const QString& TypicalLine()
{
    static const QString line = qav::EncryptString(
        QStringLiteral("<b>Which TCP port does HTTPS use by default?</b><br>a) 21 b) 80 c) 443"),
        qav::DefaultPassPhrase());
    return line;
}

constexpr std::size_t kBlockBytes = 64 * 1024;

Bytes RandomBytes(std::size_t n)
{
    std::mt19937 generator(20261212);
    Bytes bytes(n);
    for (auto& b : bytes)
        b = std::uint8_t(generator());
    return bytes;
}

// The framing's key from the default pass phrase: its first 16 characters as
// UTF-16LE.
Bytes FrameKey()
{
    const QString phrase = qav::DefaultPassPhrase();
    Bytes key(32, 0);
    for (int i = 0; i < 16 && i < phrase.size(); ++i) {
        key[2 * i] = std::uint8_t(phrase[i].unicode());
        key[2 * i + 1] = std::uint8_t(phrase[i].unicode() >> 8);
    }
    return key;
}

void DecryptBlocks(const RijndaelCipher& cipher, Bytes& data)
{
    for (std::size_t at = 0; at < data.size(); at += 32)
        cipher.Decrypt(std::span(data).subspan(at, 32));
}

// As the loader does it: tables shared, key schedule reused across lines.
void BM_DecryptString_Line(benchmark::State& state)
{
    const QString& line = TypicalLine();
    const QString phrase = qav::DefaultPassPhrase();
    for (auto _ : state)
        benchmark::DoNotOptimize(qav::DecryptString(line, phrase));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecryptString_Line);

// Tables and key schedule built afresh for every line.
void BM_DecryptString_Line_RebuiltPerCall(benchmark::State& state)
{
    const QString& line = TypicalLine();
    const QString phrase = qav::DefaultPassPhrase();
    for (auto _ : state) {
        RijndaelCipher cipher(RijndaelCipher::Preparation::Rebuild);
        benchmark::DoNotOptimize(qav::DecryptString(line, phrase, cipher));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecryptString_Line_RebuiltPerCall);

// RijndaelCipher::Decrypt one 256-bit block at a time on the given engine.
void DecryptBlocksOn(benchmark::State& state, RijndaelCipher::Engine engine)
{
    RijndaelCipher cipher(RijndaelCipher::Preparation::Cached, engine);
    cipher.ExpandKey(8, 8, FrameKey());
    Bytes data = RandomBytes(kBlockBytes);
    for (auto _ : state) {
        DecryptBlocks(cipher, data);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kBlockBytes));
}

// On the AES instructions where the processor has them.
void BM_Decrypt_Blocks(benchmark::State& state)
{
    DecryptBlocksOn(state, RijndaelCipher::Engine::Automatic);
}
BENCHMARK(BM_Decrypt_Blocks);

// The same on the table code, which processors without AES instructions run.
void BM_Decrypt_Blocks_Portable(benchmark::State& state)
{
    DecryptBlocksOn(state, RijndaelCipher::Engine::Portable);
}
BENCHMARK(BM_Decrypt_Blocks_Portable);

// A whole 64 KiB frame through DecryptData, copies included.
void BM_DecryptData_Frame(benchmark::State& state)
{
    const Bytes key = FrameKey();
    const Bytes frame = RijndaelCipher().EncryptData(RandomBytes(kBlockBytes - 4), key);
    RijndaelCipher cipher;
    for (auto _ : state)
        benchmark::DoNotOptimize(cipher.DecryptData(frame, key));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(frame.size()));
}
BENCHMARK(BM_DecryptData_Frame);

#ifdef QAV_BENCH_WITH_MCRYPT
// libmcrypt's rijndael-256 in ECB mode over the same bytes with the same key.
void BM_Mcrypt_Decrypt_Blocks(benchmark::State& state)
{
    char algorithm[] = "rijndael-256";
    char mode[] = "ecb";
    MCRYPT td = mcrypt_module_open(algorithm, nullptr, mode, nullptr);
    if (td == MCRYPT_FAILED) {
        state.SkipWithError("libmcrypt has no rijndael-256 in ECB mode");
        return;
    }
    Bytes key = FrameKey();
    if (mcrypt_generic_init(td, key.data(), int(key.size()), nullptr) < 0) {
        mcrypt_module_close(td);
        state.SkipWithError("libmcrypt refused the key");
        return;
    }
    Bytes data = RandomBytes(kBlockBytes);

    // Both must compute the same thing for the comparison to mean anything.
    Bytes ours = data;
    RijndaelCipher cipher;
    cipher.ExpandKey(8, 8, key);
    DecryptBlocks(cipher, ours);
    Bytes theirs = data;
    mdecrypt_generic(td, theirs.data(), int(theirs.size()));
    if (ours != theirs) {
        mcrypt_generic_deinit(td);
        mcrypt_module_close(td);
        state.SkipWithError("libmcrypt and RijndaelCipher disagree");
        return;
    }

    for (auto _ : state) {
        mdecrypt_generic(td, data.data(), int(data.size()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kBlockBytes));
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
}
BENCHMARK(BM_Mcrypt_Decrypt_Blocks);
#endif

}  // namespace
