#pragma once
// The session's one cache of what the saved scores are worked out against:
// the answer key of every bank with scores, which the practise counts, the
// progress reports and whatever else scores saved runs share, and the
// percentage of every score file a report read. Each is kept under the
// identity of its file (device, inode, size, modification and change times),
// which any write, replacement, move or rotation of the file changes; so a
// report or a count over files that did not change reads none of them again,
// and one after a change reads just the files that changed.
//
// What it keeps: a bank's answer key as long as its file keeps its identity
// and the latest progress report, the latest round of practise counts or the
// latest readiness estimate (or one under way) asked for it; a score file's percentage as long as its file
// and its bank's key stay the same and the latest report asked for it. The
// rest is forgotten when a report or a round of counts ends, so the cache
// never holds more than the banks with scores and those the readiness
// estimate counts (the domain quizzes and the exams).
#include "questionbank/QuestionBank.h"

#include <QString>

#include <cstdint>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace qav {

// The identity of the file at a path as the system tells it, the path not
// followed when it is a link; nothing when nothing is there.
struct FileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t ModifiedNs = 0;
    std::int64_t ChangedNs = 0;

    static std::optional<FileIdentity> Of(const QString& path);
    // The identity of the file at path as text, for the stamps that tell a
    // changed file; "-" when nothing is at the name.
    static QString TextOf(const QString& path);
    bool operator==(const FileIdentity&) const = default;
};

class ProgressCache {
public:
    // An answer key as the cache hands it out: the bank, and a number that
    // stays the same exactly as long as the key is the one loaded then.
    struct AnswerKey {
        std::shared_ptr<const QuestionBank> Bank;
        std::uint64_t Serial = 0;
    };

    // Who asks for answer keys: a progress report, the practise counts (and
    // a practise run's own question of what is missed), or the readiness
    // estimate.
    enum class Pass { Report, Counts, Readiness };
    static constexpr size_t kPasses = 3;

    // The answer key of the bank file at path (LoadAnswerKeyFile), read only
    // when the file is not the one read last time. Null when the file cannot
    // be read; that is not kept, so the next one to ask tries again.
    AnswerKey KeyOf(const QString& bankPath, const QString& passPhrase, Pass pass = Pass::Report);

    // The percentage kept for the score file at path when it had identity
    // and was scored against the answer key numbered keySerial.
    std::optional<int> PercentOf(const QString& scorePath, const FileIdentity& identity, std::uint64_t keySerial);
    void KeepPercent(const QString& scorePath, const FileIdentity& identity, std::uint64_t keySerial, int percent);

    // A report, a round of practise counts or a readiness estimate begins
    // and ends: at its end, what neither it nor the latest of the other kinds
    // asked for is forgotten.
    void Begin(Pass pass);
    void End(Pass pass);
    void BeginReport() { Begin(Pass::Report); }
    void EndReport() { End(Pass::Report); }

    // The answer keys kept now.
    int KeysKept() const { return int(keys_.size()); }

    // The bank files read since the cache was made.
    int BanksRead() const { return banksRead_; }

private:
    struct KeptKey {
        FileIdentity Identity;
        QString PassPhrase;
        AnswerKey Key;
    };
    struct KeptPercent {
        FileIdentity Identity;
        std::uint64_t KeySerial = 0;
        int Percent = 0;
    };

    std::map<QString, KeptKey> keys_;
    std::map<QString, KeptPercent> percents_;
    // The bank files asked for by the pass of each kind under way, and by the
    // latest one of each kind that ended.
    std::array<std::set<QString>, kPasses> askingKeys_;
    std::array<std::set<QString>, kPasses> askedKeys_;
    std::set<QString> usedPercents_;
    std::uint64_t lastSerial_ = 0;
    int banksRead_ = 0;
};

}  // namespace qav
