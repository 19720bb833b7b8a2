/*
 * Keeps answer keys and score percentages by path, each valid only while the file's lstat identity
 * stays the same. KeyOf notes every bank path under the pass that asks for it, reloads a key only
 * when the identity or the pass phrase differs, and gives each load a new serial. PercentOf and
 * KeepPercent tie a percentage to a score file's identity and to that serial, so a reloaded key
 * makes every percentage scored against it stop matching. Begin empties a pass's asking set, and
 * End moves that set to the asked one, then drops what no pass still names.
 */
#include "savedwork/ProgressCache.h"

#include "common/QavError.h"
#include "questionbank/QuestionFileLoader.h"

#include <QFile>

#include <sys/stat.h>

namespace qav {

QString FileIdentity::TextOf(const QString& path)
{
    const std::optional<FileIdentity> id = Of(path);
    return id ? QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(id->Device)
                    .arg(id->Inode)
                    .arg(id->Size)
                    .arg(id->ModifiedNs)
                    .arg(id->ChangedNs)
              : QStringLiteral("-");
}

std::optional<FileIdentity> FileIdentity::Of(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    constexpr std::int64_t kNs = 1'000'000'000;
    // Each time becomes nanoseconds since the epoch, for example 2 s and 5 ns give 2000000005, so
    // a change within one second still differs.
    return FileIdentity{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::int64_t(st.st_size),
                        std::int64_t(st.st_mtim.tv_sec) * kNs + st.st_mtim.tv_nsec,
                        std::int64_t(st.st_ctim.tv_sec) * kNs + st.st_ctim.tv_nsec};
}

ProgressCache::AnswerKey ProgressCache::KeyOf(const QString& bankPath, const QString& passPhrase, Pass pass)
{
    // Noted before any early return, so End keeps this bank's key for this pass even when it is
    // served from the cache.
    askingKeys_[size_t(pass)].insert(bankPath);
    // Taken before the file is read: a file that changes meanwhile is read
    // again next time, since its identity has changed by then.
    const std::optional<FileIdentity> identity = FileIdentity::Of(bankPath);
    const auto kept = keys_.find(bankPath);
    // A path with nothing there has no identity, so its kept key is never served and is erased
    // just below.
    if (identity && kept != keys_.end() && kept->second.Identity == *identity && kept->second.PassPhrase == passPhrase)
        return kept->second.Key;
    if (kept != keys_.end())
        keys_.erase(kept);

    ++banksRead_;
    std::shared_ptr<const QuestionBank> bank;
    try {
        // A load that throws QavError returns an empty key (null bank, serial 0), and nothing is
        // kept; banksRead_ has already counted the attempt.
        bank = std::make_shared<const QuestionBank>(LoadAnswerKeyFile(bankPath, passPhrase).Bank);
    } catch (const QavError&) {
        return {};
    }
    // A fresh serial per load means percentages kept under the previous load's serial no longer
    // match in PercentOf.
    const AnswerKey key{std::move(bank), ++lastSerial_};
    if (identity)
        keys_[bankPath] = {*identity, passPhrase, key};
    return key;
}

std::optional<int> ProgressCache::PercentOf(const QString& scorePath, const FileIdentity& identity,
                                            std::uint64_t keySerial)
{
    usedPercents_.insert(scorePath);
    const auto kept = percents_.find(scorePath);
    // All three must match: same path, same file identity and the same loaded key.
    if (kept == percents_.end() || !(kept->second.Identity == identity) || kept->second.KeySerial != keySerial)
        return std::nullopt;
    return kept->second.Percent;
}

void ProgressCache::KeepPercent(const QString& scorePath, const FileIdentity& identity, std::uint64_t keySerial,
                                int percent)
{
    usedPercents_.insert(scorePath);
    percents_[scorePath] = {identity, keySerial, percent};
}

void ProgressCache::Begin(Pass pass)
{
    askingKeys_[size_t(pass)].clear();
    if (pass == Pass::Report)
        usedPercents_.clear();
}

void ProgressCache::End(Pass pass)
{
    askedKeys_[size_t(pass)] = std::move(askingKeys_[size_t(pass)]);
    askingKeys_[size_t(pass)].clear();
    // A key survives while the running pass or the latest finished pass of any kind asked for its
    // bank.
    std::erase_if(keys_, [this](const auto& kept) {
        for (size_t p = 0; p < kPasses; ++p)
            if (askedKeys_[p].count(kept.first) || askingKeys_[p].count(kept.first))
                return false;
        return true;
    });
    if (pass == Pass::Report) {
        // Percentages are pruned only when a report ends, keeping those that report read or
        // stored.
        std::erase_if(percents_, [this](const auto& kept) { return !usedPercents_.count(kept.first); });
        usedPercents_.clear();
    }
}

}  // namespace qav
