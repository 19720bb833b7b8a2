#pragma once
// The catalogue of question banks behind the File menu: every file of the
// Questions folder, classified by the markers in its title. Entry i of ExamList
// belongs to the i-th exam entry of the select and load menus, entry i of
// QuizList to the i-th quiz entry.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace qav {

inline constexpr int kCatalogueSlots = 46;
inline constexpr int kExamMenuEntries = 31;
inline constexpr int kQuizMenuEntries = 11;

enum class BankKind { Exam, Quiz };

struct CatalogueEntry {
    QString FileName;  // inside the Questions folder, no path
    QString Title;
    int FileIndex = -1;  // where the file stands in the folder listing
};

using CatalogueList = std::array<CatalogueEntry, kCatalogueSlots>;

struct CatalogueLists {
    CatalogueList ExamList{};
    CatalogueList QuizList{};
    int ExamCount = 0;
    int QuizCount = 0;

    const CatalogueList& List(BankKind kind) const { return kind == BankKind::Exam ? ExamList : QuizList; }
    int Count(BankKind kind) const { return kind == BankKind::Exam ? ExamCount : QuizCount; }
    // The entry behind index of a kind's menus, or null when none is listed there.
    const CatalogueEntry* Entry(BankKind kind, int index) const;
};

// How many entries a kind's select and load menus have. Banks listed beyond
// them stay in the lists without a menu entry.
inline constexpr int MenuEntries(BankKind kind)
{
    return kind == BankKind::Exam ? kExamMenuEntries : kQuizMenuEntries;
}

// The files of the Questions folder, hidden ones left out, sorted by name so
// that every walk of one refresh meets them in the same order.
QStringList QuestionFiles(const QString& questionsFolder);

// A bank's title. A title that cannot be read ends the program (the reader
// reports it), so a reader that returns has read one.
using TitleReader = std::function<QString(const QString& path)>;

// Lists the banks of questionsFolder: a title carrying the exam marker is an
// exam, one carrying the quiz marker a quiz (a title may be both, or neither
// and then not listed), each kind up to kCatalogueSlots entries in listing
// order.
CatalogueLists ScanCatalogue(const QString& questionsFolder, const TitleReader& readTitle);

}  // namespace qav
