#pragma once
// The catalogue in the File menu: the select entries of every listed exam and
// quiz, and the load entries, enabled where a bank has saved progress.
#include "questionbank/Catalogue.h"

#include <QObject>
#include <array>
#include <span>

class QAction;
class QMenu;

namespace qav {

class CatalogueMenus : public QObject {
    Q_OBJECT
public:
    struct Menus {
        QMenu* selectQuiz;
        QMenu* selectExam;
        QMenu* loadQuiz;
        QMenu* loadExam;
    };

    CatalogueMenus(Menus menus, QObject* parent);

    // Shows every listed bank under its title. Entries past the listed banks
    // keep the state they had.
    void Rebuild(const CatalogueLists& lists);
    // Enables the load entries of the banks with saved progress.
    void ShowLoadEntries(const CatalogueLists& lists, const std::array<bool, kCatalogueSlots>& examProgress,
                         const std::array<bool, kCatalogueSlots>& quizProgress);

    // Entry i of the select or load menu of a kind; null until a bank first
    // needed it (entry 0 always exists).
    std::span<QAction* const> SelectEntries(BankKind kind) const;
    std::span<QAction* const> LoadEntries(BankKind kind) const;

signals:
    // A select entry: the bank of that kind and index is to be loaded afresh.
    void selectChosen(BankKind kind, int index);
    // A load entry: the bank is to be loaded with its saved progress.
    void loadChosen(BankKind kind, int index);

private:
    // The entry, made on first use; null past the menu's last entry.
    QAction* SelectEntry(BankKind kind, int index);
    QAction* LoadEntry(BankKind kind, int index);
    QAction* MakeEntry(BankKind kind, bool load, int index);

    Menus menus_{};
    // Object names: Chapter1_<i>, Review1_<i>, ch01_<i>, r01_<i>.
    std::array<QAction*, kExamMenuEntries> selectExam_{};
    std::array<QAction*, kQuizMenuEntries> selectQuiz_{};
    std::array<QAction*, kExamMenuEntries> loadExam_{};
    std::array<QAction*, kQuizMenuEntries> loadQuiz_{};
};

}  // namespace qav
