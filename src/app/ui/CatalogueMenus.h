#pragma once
// The catalogue in the File menu: the select entries of every listed exam and
// quiz, and the load entries, enabled where a bank has saved progress.
#include "questionbank/Catalogue.h"

#include <QObject>
#include <array>
#include <functional>

class QAction;
class QMenu;

namespace qav {

class BankOpener;
class ErrorLog;
struct DataPaths;

class CatalogueMenus : public QObject {
    Q_OBJECT
public:
    struct Menus {
        QMenu* selectQuiz;
        QMenu* selectExam;
        QMenu* loadQuiz;
        QMenu* loadExam;
    };
    struct Choices {
        // A select entry: the bank of that kind and index is to be loaded afresh.
        std::function<void(BankKind, int)> select;
        // A load entry: the bank is to be loaded with its saved progress.
        std::function<void(BankKind, int)> load;
    };

    CatalogueMenus(CatalogueLists& lists, ErrorLog& log, const DataPaths& paths, BankOpener& opener, Menus menus,
                   Choices choices, QObject* parent);

    // Lists the Questions folder afresh and shows every listed bank under its
    // title. Entries past the listed banks keep the state they had.
    void Rebuild();
    // Enables the load entries of the banks with saved progress (creating the
    // missing empty progress files).
    void RefreshLoadEntries();

    // Entry i of each menu; null until a bank first needed it (entry 0 always exists).
    std::array<QAction*, kExamMenuEntries> selectExam{};  // Chapter1
    std::array<QAction*, kQuizMenuEntries> selectQuiz{};  // Review1
    std::array<QAction*, kExamMenuEntries> loadExam{};    // ch01
    std::array<QAction*, kQuizMenuEntries> loadQuiz{};    // r01

private:
    // The entry, made on first use; null past the menu's last entry.
    QAction* SelectEntry(BankKind kind, int index);
    QAction* LoadEntry(BankKind kind, int index);
    QAction* MakeEntry(BankKind kind, bool load, int index);

    Menus menus_{};
    Choices choices_;

    CatalogueLists& lists_;
    ErrorLog& log_;
    const DataPaths& paths_;
    BankOpener& opener_;
};

}  // namespace qav
