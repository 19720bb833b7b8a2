#include "questionbank/Catalogue.h"

#include "common/FolderLock.h"
#include "common/SafeFile.h"
#include "questionbank/TitleMarkers.h"

#include <QDir>

namespace qav {

const CatalogueEntry* CatalogueLists::Entry(BankKind kind, int index) const
{
    if (index < 0 || index >= Count(kind))
        return nullptr;
    return &List(kind)[static_cast<size_t>(index)];
}

QStringList QuestionFiles(const QString& questionsFolder)
{
    return QDir(questionsFolder).entryList(QDir::Files, QDir::Name);
}

CatalogueLists ScanCatalogue(const QString& questionsFolder, const TitleReader& readTitle)
{
    CatalogueLists lists;
    const QString folder = questionsFolder.endsWith(QLatin1Char('/')) ? questionsFolder
                                                                         : questionsFolder + QLatin1Char('/');
    const QStringList files = QuestionFiles(folder);
    for (int index = 0; index < files.size(); ++index) {
        const QString& file = files[index];
        if (lists.ExamCount >= kCatalogueSlots && lists.QuizCount >= kCatalogueSlots)
            break;
        const QString title = readTitle(folder + file);
        if (lists.ExamCount < kCatalogueSlots && IsExamTitle(title))
            lists.ExamList[static_cast<size_t>(lists.ExamCount++)] = {file, title, index};
        if (lists.QuizCount < kCatalogueSlots && IsQuizTitle(title))
            lists.QuizList[static_cast<size_t>(lists.QuizCount++)] = {file, title, index};
    }
    return lists;
}

QString ProgressFilePath(const QString& userFolder, const QString& bankFileName)
{
    return userFolder + QLatin1Char('/') + bankFileName + QStringLiteral(".usr");
}

bool EnsureProgressFile(const QString& path)
{
    // One byte tells whether anything was saved.
    safefile::ReadResult read = safefile::ReadRegularFile(path, 1);
    if (read.error == ENOENT) {
        // No progress saved yet: leave an empty progress file for this bank.
        safefile::CreateEmptyExclusively(path);
        read = safefile::ReadRegularFile(path, 1);
    }
    return read.error == 0 && !read.bytes.isEmpty();
}

std::array<bool, kCatalogueSlots> EnsureProgressFiles(const CatalogueLists& lists, BankKind kind,
                                                      const QString& userFolder)
{
    // The progress files as one program left them.
    const FolderLock lock = FolderLock::ForReading(userFolder);
    std::array<bool, kCatalogueSlots> hasProgress{};
    for (int i = 0; i < lists.Count(kind); ++i)
        hasProgress[static_cast<size_t>(i)] =
            EnsureProgressFile(ProgressFilePath(userFolder, lists.List(kind)[static_cast<size_t>(i)].FileName));
    return hasProgress;
}

}  // namespace qav
