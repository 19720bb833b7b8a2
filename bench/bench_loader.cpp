// Loading a full bank of 1000 questions, against the least work any loader
// must do: read the file and decipher every line's bytes once. The loader's
// line table, joins and records should add at most a quarter of that again
// (BM_LoadBank at most 1.25 times BM_ReadAndDecipherOnce). The answer key
// alone, which scoring needs, should cost well under that.
//
// To count instructions rather than time (stable on a busy machine), run it
// under valgrind --tool=callgrind with
//   --toggle-collect='qav::LoadQuestionFile*'
//   --toggle-collect='(anonymous namespace)::ReadAndDecipherOnce*'
// and --benchmark_filter='BM_LoadBank$|BM_ReadAndDecipherOnce'
// --benchmark_min_time=0.01, and compare the inclusive counts of the two.
#include "questionbank/RijndaelCipher.h"
#include "questionbank/CipherText.h"
#include "questionbank/QuestionFileLoader.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

const QString& Pass()
{
    static const QString pass = qav::DefaultPassPhrase();
    return pass;
}

// A bank shaped like the real ones: two-line questions with four choices,
// two-line explanations, one-letter answers.
struct BankFile {
    QTemporaryDir dir;
    QString path;
};

const BankFile& FullBank()
{
    static const std::unique_ptr<BankFile> bank = [] {
        auto b = std::make_unique<BankFile>();
        b->path = b->dir.filePath(QStringLiteral("full.qst"));
        QByteArray bytes;
        const auto line = [&](bool marked, const QString& clear) {
            if (marked)
                bytes += '#';
            bytes += qav::EncryptString(clear, Pass()).toLatin1() + "\r\n";
        };
        line(false, QStringLiteral("QAV Demo Benchmark Exam"));
        for (int i = 1; i <= 3; ++i)
            line(false, QStringLiteral("Introduction paragraph %1 with a few words of <b>HTML</b>.").arg(i));
        for (int q = 1; q <= qav::kMaxQuestions; ++q) {
            line(true, QStringLiteral("Question %1: a scenario described in a sentence of ordinary length, which").arg(q));
            line(false, QStringLiteral("goes on over a second line before it asks which choice is best?"));
            for (int c = 0; c < 4; ++c)
                line(false, QStringLiteral("<br>%1. A choice of moderate length for question %2").arg(QChar(u'a' + c)).arg(q));
            line(true, QStringLiteral("The explanation of question %1 says why the answer is right and").arg(q));
            line(false, QStringLiteral("why the other three choices are not, in a second line."));
            line(true, QString(QChar(u'a' + q % 4)));
        }
        QFile file(b->path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
        return b;
    }();
    return *bank;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

std::array<std::uint8_t, 32> KeyBytes()
{
    std::array<std::uint8_t, 32> key{};
    for (int i = 0; i < 16; ++i) {
        key[size_t(2 * i)] = std::uint8_t(Pass()[i].unicode());
        key[size_t(2 * i + 1)] = std::uint8_t(Pass()[i].unicode() >> 8);
    }
    return key;
}

// The whole loader: file, line table, deciphering, header, roles, records.
void BM_LoadBank(benchmark::State& state)
{
    const QString& path = FullBank().path;
    for (auto _ : state) {
        const qav::LoadedBank loaded = qav::LoadQuestionFile(path, Pass());
        benchmark::DoNotOptimize(loaded);
        if (loaded.Bank.Count() != qav::kMaxQuestions || loaded.Report.Corrupt)
            state.SkipWithError("bank did not load");
    }
}
BENCHMARK(BM_LoadBank)->Unit(benchmark::kMillisecond);

// The answer key alone, as scoring saved runs needs it: the answer lines
// deciphered, every other line only checked (hex decoded, first block).
void BM_LoadAnswerKey(benchmark::State& state)
{
    const QString& path = FullBank().path;
    for (auto _ : state) {
        const qav::LoadedBank loaded = qav::LoadAnswerKeyFile(path, Pass());
        benchmark::DoNotOptimize(loaded);
        if (loaded.Bank.Count() != qav::kMaxQuestions || loaded.Report.Corrupt)
            state.SkipWithError("bank did not load");
    }
}
BENCHMARK(BM_LoadAnswerKey)->Unit(benchmark::kMillisecond);

// The yardstick: read the file and decipher each line's bytes once, no text,
// with the cheapest calls there are (hex decoded into one buffer and
// deciphered in place). Returns the clear bytes.
[[gnu::noinline]] std::size_t ReadAndDecipherOnce(const QString& path, const std::array<std::uint8_t, 32>& key,
                                                  qav::RijndaelCipher& cipher, std::vector<std::uint8_t>& buffer)
{
    const QByteArray bytes = ReadAll(path);
    std::size_t clearBytes = 0;
    for (const QByteArray& raw : bytes.split('\n')) {
        QByteArrayView hex(raw);
        if (hex.endsWith('\r'))
            hex.chop(1);
        if (hex.startsWith('#'))
            hex = hex.sliced(1);
        if (hex.isEmpty())
            continue;
        buffer.resize(size_t(hex.size() / 2));
        if (!qav::DecodeHex(hex, buffer.data()))
            std::abort();
        clearBytes += cipher.DecryptFrame(buffer, key).size();
    }
    return clearBytes;
}

void BM_ReadAndDecipherOnce(benchmark::State& state)
{
    const QString& path = FullBank().path;
    const std::array<std::uint8_t, 32> key = KeyBytes();
    qav::RijndaelCipher cipher;
    std::vector<std::uint8_t> buffer;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadAndDecipherOnce(path, key, cipher, buffer));
}
BENCHMARK(BM_ReadAndDecipherOnce)->Unit(benchmark::kMillisecond);

// Deciphering every line with a fresh cipher that rebuilds its tables and key
// schedule, as a cipher object per line without any caching would.
void BM_ReadAndDecipherRebuildingPerLine(benchmark::State& state)
{
    const QString& path = FullBank().path;
    for (auto _ : state) {
        const QByteArray bytes = ReadAll(path);
        qsizetype chars = 0;
        for (const QByteArray& raw : bytes.split('\n')) {
            QByteArray hex = raw.trimmed();
            if (hex.startsWith('#'))
                hex.remove(0, 1);
            if (hex.isEmpty())
                continue;
            qav::RijndaelCipher cipher(qav::RijndaelCipher::Preparation::Rebuild);
            chars += qav::DecryptString(QString::fromLatin1(hex), Pass(), cipher).size();
        }
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_ReadAndDecipherRebuildingPerLine)->Unit(benchmark::kMillisecond);

// The menus read every bank's title, several times per refresh.
void BM_GetTitle(benchmark::State& state)
{
    const QString& path = FullBank().path;
    for (auto _ : state)
        benchmark::DoNotOptimize(qav::GetTitle(path, Pass()));
}
BENCHMARK(BM_GetTitle)->Unit(benchmark::kMicrosecond);

}  // namespace
