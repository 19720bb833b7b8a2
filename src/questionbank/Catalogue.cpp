/*
 * Lists the Questions folder by name and sorts each file into the exam list, the quiz list or
 * both, by markers in its title, keeping each file's index in the listing.
 */
#include "questionbank/Catalogue.h"

#include "questionbank/TitleMarkers.h"

#include <QDir>

namespace qav {

const CatalogueEntry* CatalogueLists::Entry(BankKind kind, int index) const
{
    // An index past Count gives null, even where the fixed array holds a default entry.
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
    // A trailing slash is added only when missing, so folder + file is always a path.
    const QString folder = questionsFolder.endsWith(QLatin1Char('/')) ? questionsFolder
                                                                         : questionsFolder + QLatin1Char('/');
    const QStringList files = QuestionFiles(folder);
    for (int index = 0; index < files.size(); ++index) {
        const QString& file = files[index];
        // Titles stop being read once both lists are full; while one still has room, files are
        // still read for it.
        if (lists.ExamCount >= kCatalogueSlots && lists.QuizCount >= kCatalogueSlots)
            break;
        const QString title = readTitle(folder + file);
        // The two checks are independent, so one title can fill a slot in both lists. FileIndex
        // counts every file, listed or not: the third file is 2.
        if (lists.ExamCount < kCatalogueSlots && IsExamTitle(title))
            lists.ExamList[static_cast<size_t>(lists.ExamCount++)] = {file, title, index};
        if (lists.QuizCount < kCatalogueSlots && IsQuizTitle(title))
            lists.QuizList[static_cast<size_t>(lists.QuizCount++)] = {file, title, index};
    }
    return lists;
}

}  // namespace qav
