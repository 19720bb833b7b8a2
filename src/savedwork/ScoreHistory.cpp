#include "savedwork/ScoreHistory.h"

#include "common/DateText.h"
#include "common/ProgramData.h"
#include "common/SafeFile.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace qav {

QString ScoreFilePath(const QString& progressFile, int slot)
{
    return progressFile + QStringLiteral(".score") + QString::number(slot);
}

std::vector<QFileInfo> KeptScoreFiles(const QString& progressFile)
{
    std::vector<QFileInfo> files;
    for (int n = 1; n <= kScoreSlots; ++n) {
        QFileInfo file(ScoreFilePath(progressFile, n));
        if (file.isFile())
            files.push_back(std::move(file));
    }
    return files;
}

QString NextScoreFile(ProgramData& data, const QString& progressFile)
{
    const auto slot = [&](int n) { return ScoreFilePath(progressFile, n); };
    if (!data.FileExists(slot(kScoreSlots))) {
        for (int n = kScoreSlots - 1; n >= 1; --n)
            if (data.FileExists(slot(n)))
                return slot(n + 1);
        return slot(1);
    }
    // A missing slot below the fifth is nothing to lose: its failed delete or
    // move is logged and the rotation goes on. A slot that exists and cannot
    // be moved down stops it, or the next move would overwrite it.
    data.DeleteFile(slot(1));
    for (int n = 2; n <= kScoreSlots; ++n) {
        const bool existed = data.FileExists(slot(n));
        data.MoveFile(slot(n), slot(n - 1));
        if (existed && data.FileExists(slot(n)))
            throw QavError(EIO, QStringLiteral("Score file %1 could not be moved down").arg(slot(n)));
    }
    return slot(kScoreSlots);
}

QString StoreScore(ProgramData& data, const QString& progressFile, const QByteArray& text)
{
    const QString staged = progressFile + QStringLiteral(".score.new");
    if (const int err = safefile::ReplaceAtomically(staged, text); err != 0)
        ThrowSystemError(err);
    const QString slot = NextScoreFile(data, progressFile);
    if (::rename(staged.toLocal8Bit().constData(), slot.toLocal8Bit().constData()) != 0)
        ThrowSystemError(errno);
    return slot;
}

std::vector<ListedBank> BanksInListingOrder(const CatalogueLists& lists)
{
    std::vector<ListedBank> banks;
    for (const BankKind kind : {BankKind::Exam, BankKind::Quiz})
        for (int i = 0; i < lists.Count(kind); ++i)
            banks.push_back({kind, i});
    const auto fileIndex = [&](const ListedBank& b) { return lists.List(b.Kind)[size_t(b.Index)].FileIndex; };
    std::stable_sort(banks.begin(), banks.end(), [&](const ListedBank& a, const ListedBank& b) {
        if (fileIndex(a) != fileIndex(b))
            return fileIndex(a) < fileIndex(b);
        return a.Kind == BankKind::Exam && b.Kind == BankKind::Quiz;
    });
    return banks;
}

std::vector<ScoreEntry> ScoreEntries(const CatalogueLists& lists, const QString& userFolder)
{
    std::vector<ScoreEntry> entries;
    for (const ListedBank& bank : BanksInListingOrder(lists)) {
        const CatalogueEntry& entry = lists.List(bank.Kind)[size_t(bank.Index)];
        for (const QFileInfo& file : KeptScoreFiles(ProgressFilePath(userFolder, entry.FileName)))
            entries.push_back({entry.Title, file.filePath(), file.lastModified()});
    }
    return entries;
}

QString ScoreCaption(const ScoreEntry& entry)
{
    return entry.Title + QStringLiteral(" (Saved on: ") + GeneralDateTime(entry.SavedAt) + QLatin1Char(')');
}

std::optional<ListedBank> BankOfScoreFile(const CatalogueLists& lists, const QString& scoreFilePath)
{
    const QString name = ProgramData::FileNameFromPath(scoreFilePath);
    // Only the end of the name tells the slot: a bank's own name may hold
    // ".usr.scoreN" too.
    QString bankFile;
    for (int n = 1; n <= kScoreSlots; ++n) {
        const QString suffix = QStringLiteral(".usr.score") + QString::number(n);
        if (name.endsWith(suffix))
            bankFile = name.chopped(suffix.size());
    }
    if (bankFile.isEmpty())
        return std::nullopt;
    for (const BankKind kind : {BankKind::Exam, BankKind::Quiz}) {
        std::optional<ListedBank> found;
        for (int i = 0; i < lists.Count(kind); ++i)
            if (lists.List(kind)[size_t(i)].FileName == bankFile)
                found = ListedBank{kind, i};
        if (found)
            return found;
    }
    return std::nullopt;
}

}  // namespace qav
