#pragma once
// "Practise Missed Questions": one entry per listed bank with saved scores,
// under the bank's title; "No scores available" when none has any.
#include "savedwork/ScoreHistory.h"

#include <QObject>
#include <functional>
#include <vector>

class QAction;
class QMenu;

namespace qav {

class MissedQuestionsMenu : public QObject {
    Q_OBJECT
public:
    // chosen receives the chosen bank.
    MissedQuestionsMenu(QMenu& menu, std::function<void(BankKind, int)> chosen, QObject* parent);

    void Rebuild(const CatalogueLists& lists, const std::vector<ListedBank>& banks);

    const std::vector<QAction*>& Entries() const { return entries_; }
    QAction* NoneEntry() const { return none_; }

private:
    QMenu& menu_;
    std::function<void(BankKind, int)> chosen_;
    QAction* none_ = nullptr;
    std::vector<QAction*> entries_;
};

}  // namespace qav
