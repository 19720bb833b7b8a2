#include "savedwork/ScoreHistory.h"

#include "common/DateText.h"
#include "common/ErrorLog.h"
#include "common/FileRoutines.h"
#include "common/FolderLock.h"
#include "common/SafeFile.h"
#include "savedwork/PracticeRecord.h"
#include "savedwork/ProgressFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qav {

QString ScoreFilePath(const QString& progressFile, int slot)
{
    return progressFile + QStringLiteral(".score") + QString::number(slot);
}

std::vector<QFileInfo> KeptScoreFiles(const QString& progressFile)
{
    const FolderLock lock = FolderLock::ForReading(QFileInfo(progressFile).absolutePath());
    std::vector<QFileInfo> files;
    for (int n = 1; n <= kScoreSlots; ++n) {
        const QString path = ScoreFilePath(progressFile, n);
        if (safefile::NotARegularFile(path) == 0)
            files.emplace_back(path);
    }
    return files;
}

namespace {

enum class SlotHolds { Nothing, Score, Other };

// What stands at a slot. Anything but a regular file is never followed: it is
// logged, as a failed file routine is, and counts as no score. A link, pipe or
// empty folder there is taken out of the way so that a score can take the
// name; whatever else cannot be moved aside keeps its slot out of use.
SlotHolds InspectSlot(FileRoutines& files, const QString& path)
{
    switch (files.Inspect(path)) {
    case FileRoutines::Entry::RegularFile:
        return SlotHolds::Score;
    case FileRoutines::Entry::Nothing:
        return SlotHolds::Nothing;
    case FileRoutines::Entry::Other:
        break;
    }
    const QByteArray native = path.toLocal8Bit();
    if (::unlink(native.constData()) == 0 || ::rmdir(native.constData()) == 0)
        return SlotHolds::Nothing;
    return SlotHolds::Other;
}

// A score is dated by its file, a practise answer by the record; the missed
// questions take whichever is dated later as the newer. The staged score is
// stored after every answer the bank's practice record holds, so it is dated
// after them, whatever the clock says: when the newest of them is no earlier
// than the file's own time (the clock ran ahead when it was practised), the
// file is dated 1 ms after it. Should that fail, the score keeps its time.
void DateAfterPractice(const QString& stagedPath, const QString& progressFile)
{
    const std::optional<QDateTime> practised =
        NewestAnswerTime(ReadPracticeFile(PracticeFilePath(progressFile)).Record);
    if (!practised)
        return;
    const QByteArray native = QFile::encodeName(stagedPath);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0)
        return;
    const qint64 stagedMs = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1'000'000;
    if (practised->toMSecsSinceEpoch() < stagedMs)
        return;
    const qint64 ms = practised->toMSecsSinceEpoch() + 1;
    const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(ms / 1000), long(ms % 1000) * 1'000'000}};
    ::utimensat(AT_FDCWD, native.constData(), times, AT_SYMLINK_NOFOLLOW);
}

}  // namespace

QString NextScoreFile(FileRoutines& files, const QString& progressFile)
{
    const FolderLock lock = FolderLock::ForChange(QFileInfo(progressFile).absolutePath());
    // The slots a score can use, oldest first, and what each holds.
    std::vector<int> usable;
    std::vector<bool> holdsScore;
    for (int n = 1; n <= kScoreSlots; ++n) {
        const SlotHolds holds = InspectSlot(files, ScoreFilePath(progressFile, n));
        if (holds == SlotHolds::Other)
            continue;
        usable.push_back(n);
        holdsScore.push_back(holds == SlotHolds::Score);
    }
    if (usable.empty())
        throw QavError(EEXIST, QStringLiteral("No score slot of %1 can hold a file").arg(progressFile));
    const auto slot = [&](size_t i) { return ScoreFilePath(progressFile, usable[i]); };
    const size_t top = usable.size() - 1;

    // Room above the newest score: the next slot up. A gap below it stays.
    size_t highest = usable.size();
    for (size_t i = 0; i < usable.size(); ++i)
        if (holdsScore[i])
            highest = i;
    if (highest == usable.size())
        return slot(0);
    if (highest < top)
        return slot(highest + 1);

    // The top slot is taken: the scores above the lowest free slot move down
    // one, closing that gap. Only when every slot holds a score does the
    // oldest go to make the gap.
    size_t gap = 0;
    while (gap < usable.size() && holdsScore[gap])
        ++gap;
    if (gap == usable.size()) {
        gap = 0;
        files.DeleteFile(slot(0));
        holdsScore[0] = false;
    }
    for (size_t i = gap + 1; i <= top; ++i) {
        if (!holdsScore[i])
            continue;
        files.MoveFile(slot(i), slot(i - 1));
        // A score that stayed would be overwritten by the next move down.
        if (safefile::NotARegularFile(slot(i)) == 0)
            throw QavError(EIO, QStringLiteral("Score file %1 could not be moved down").arg(slot(i)));
        holdsScore[i - 1] = true;
        holdsScore[i] = false;
    }
    return slot(top);
}

QString StoreScore(FileRoutines& files, const QString& progressFile, const QByteArray& text)
{
    // Leftovers of earlier saves of this bank's scores that were cut short.
    const QString staging = progressFile + QStringLiteral(".score");
    safefile::RemoveLeftovers(staging);
    const safefile::StagedFile staged = safefile::Stage(staging, text);
    if (staged.error != 0)
        ThrowSystemError(staged.error);
    try {
        // Only making room and the rename into place wait for another
        // program's change of the slots.
        const FolderLock lock = FolderLock::ForChange(QFileInfo(progressFile).absolutePath());
        DateAfterPractice(staged.path, progressFile);
        const QString slot = NextScoreFile(files, progressFile);
        if (const int err = safefile::Commit(staged, slot); err != 0)
            ThrowSystemError(err);
        return slot;
    } catch (...) {
        ::unlink(staged.path.toLocal8Bit().constData());
        throw;
    }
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
    const FolderLock lock = FolderLock::ForReading(userFolder);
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
    return QCoreApplication::translate("qav::ScoreHistory", "%1 (Saved on: %2)")
        .arg(entry.Title, GeneralDateTime(entry.SavedAt));
}

std::optional<ListedBank> BankOfScoreFile(const CatalogueLists& lists, const QString& scoreFilePath)
{
    const QString name = FileRoutines::FileNameFromPath(scoreFilePath);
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
