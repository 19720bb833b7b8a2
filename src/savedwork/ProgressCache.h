#pragma once
// What working out the progress keeps between one report and the next, for a
// session that shows the progress again and again: the answer key of every
// bank it scored, and the percentage of every score file it read. Each is kept
// under the identity of its file (device, inode, size, modification and
// change times), which any write, replacement, move or rotation of the file
// changes; so a report over files that did not change reads none of them
// again, and one after a change reads just the files that changed. What a
// report no longer uses is forgotten at its end, so the cache never holds
// more than one report's banks.
#include "questionbank/QuestionBank.h"

#include <QString>

#include <cstdint>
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

    // The answer key of the bank file at path (LoadAnswerKeyFile), read only
    // when the file is not the one read last time. Null when the file cannot
    // be read; that is not kept, so the next report tries again.
    AnswerKey KeyOf(const QString& bankPath, const QString& passPhrase);

    // The percentage kept for the score file at path when it had identity
    // and was scored against the answer key numbered keySerial.
    std::optional<int> PercentOf(const QString& scorePath, const FileIdentity& identity, std::uint64_t keySerial);
    void KeepPercent(const QString& scorePath, const FileIdentity& identity, std::uint64_t keySerial, int percent);

    // A report begins and ends: what was not asked for in between is
    // forgotten at the end.
    void BeginReport();
    void EndReport();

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
    std::set<QString> usedKeys_;
    std::set<QString> usedPercents_;
    std::uint64_t lastSerial_ = 0;
    int banksRead_ = 0;
};

}  // namespace qav
