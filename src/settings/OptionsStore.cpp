#include "settings/OptionsStore.h"

#include "common/ErrorLog.h"
#include "common/FolderLock.h"
#include "common/SafeFile.h"
#include "settings/OptionsFile.h"
#include "settings/PassMarkFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

namespace qav {
namespace {

// The entries of the file at path, or the errno that kept it from being read
// (0 when it read but is not an options file).
std::optional<OptionValues> ReadOptionsFile(const QString& path, int* error)
{
    // One byte past the limit is enough to recognise a file that is too large.
    const safefile::ReadResult read = safefile::ReadRegularFile(path, kMaxOptionsFileBytes + 1);
    *error = read.error;
    if (read.error != 0)
        return std::nullopt;
    return ParseOptionsText(read.bytes);
}

// option.usr's values, restoring the default file when it cannot be read.
ReadOptionsResult ReadOptionsOfFile(const QString& userFolder, const std::function<void()>& tellCorrupt)
{
    const QString path = OptionsFilePath(userFolder);
    int error = 0;
    if (const std::optional<OptionValues> options = ReadOptionsFile(path, &error))
        return {*options, 0};

    tellCorrupt();
    const OptionValues defaults = *ParseOptionsText(kDefaultOptionsText.toByteArray());
    // Looked at again in turn with the other programs on this data tree: one
    // may have written the options while the message was open.
    const FolderLock lock = FolderLock::TryForChange(userFolder);
    if (!lock.Held())
        return {defaults, lock.Failure().Number};
    if (const std::optional<OptionValues> written = ReadOptionsFile(path, &error))
        return {*written, 0};
    // The User folder is shared by every user of the machine: the file is
    // replaced, never written through a link someone left at its name.
    if (const int err = safefile::ReplaceAtomically(path, kDefaultOptionsText.toByteArray()); err != 0)
        return {defaults, err};

    // Read the restored file back once. Should it still not read (replaced again
    // in between, or unreadable), restoring once more would only loop.
    const std::optional<OptionValues> restored = ReadOptionsFile(path, &error);
    if (!restored)
        return {defaults, error != 0 ? error : EIO};
    return {*restored, 0};
}

}  // namespace

ReadOptionsResult ReadOptionsRestoringDefaults(const QString& userFolder, const std::function<void()>& tellCorrupt)
{
    ReadOptionsResult read = ReadOptionsOfFile(userFolder, tellCorrupt);
    // The pass mark's file is read leniently and never restored: whatever
    // is wrong with it, the default holds until the options window saves one.
    read.Values.PassMarkPercent = ReadPassMark(userFolder);
    return read;
}

int SaveOptions(const QString& userFolder, const OptionValues& options)
{
    // Both files change under one turn of the folder lock, the pass mark's
    // first: when option.usr cannot be written after it, the pass mark's old
    // file is put back, so a failed save changes neither.
    const QString passMarkPath = PassMarkFilePath(userFolder);
    const std::optional<ErrorInfo> failure = FailureOf([&] {
        const FolderLock lock = FolderLock::ForChange(userFolder);
        const safefile::ReadResult old = safefile::ReadRegularFile(passMarkPath, kMaxPassMarkFileBytes + 1);
        ReplaceUnderFolderLock(passMarkPath, FormatPassMarkText(options.PassMarkPercent));
        try {
            ReplaceUnderFolderLock(OptionsFilePath(userFolder), FormatOptionsText(options));
        } catch (...) {
            if (old.error == 0)
                safefile::ReplaceAtomically(passMarkPath, old.bytes);
            else if (old.error == ENOENT)
                QFile::remove(passMarkPath);
            throw;
        }
    });
    return failure ? failure->Number : 0;
}

int ListPositionOf(qint16 value, const OptionList& list)
{
    return std::clamp<int>(value, 0, list.highest);
}

OptionValues ChosenOptions(const std::array<QString, 4>& listTexts, const OptionValues& shownAtOpening)
{
    OptionValues chosen;
    for (size_t i = 0; i < kOptionLists.size(); ++i) {
        const OptionList& list = kOptionLists[i];
        bool ok = false;
        const int value = listTexts[i].toInt(&ok);
        chosen.*list.value = static_cast<qint16>(ok && value >= 0 && value <= list.highest
                                                     ? value
                                                     : ListPositionOf(shownAtOpening.*list.value, list));
    }
    chosen.PassMarkPercent = shownAtOpening.PassMarkPercent;
    return chosen;
}

}  // namespace qav
