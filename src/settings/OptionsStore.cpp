#include "settings/OptionsStore.h"

#include "common/ErrorLog.h"
#include "common/FolderLock.h"
#include "common/SafeFile.h"
#include "settings/OptionsFile.h"

#include <algorithm>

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

}  // namespace

ReadOptionsResult ReadOptionsRestoringDefaults(const QString& userFolder, const std::function<void()>& tellCorrupt)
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

int SaveOptions(const QString& userFolder, const OptionValues& options)
{
    const std::optional<ErrorInfo> failure =
        FailureOf([&] { ReplaceUnderFolderLock(OptionsFilePath(userFolder), FormatOptionsText(options)); });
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
    return chosen;
}

}  // namespace qav
