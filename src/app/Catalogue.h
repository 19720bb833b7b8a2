#pragma once
// The catalogue of question banks behind the File menu: entry i of ExamList
// belongs to exam menu entry i, entry i of QuizList to quiz menu entry i.
#include <QString>
#include <array>

namespace qav {

inline constexpr int kCatalogueSlots = 46;
inline constexpr int kExamMenuEntries = 31;
inline constexpr int kQuizMenuEntries = 11;

struct CatalogueEntry {
    QString FileName;  // inside the Questions folder, no path
    QString Title;
};

struct CatalogueLists {
    std::array<CatalogueEntry, kCatalogueSlots> ExamList{};
    std::array<CatalogueEntry, kCatalogueSlots> QuizList{};
    int ExamCount = 0;
    int QuizCount = 0;
    bool ProgressFileHasData = false;
};

}  // namespace qav
