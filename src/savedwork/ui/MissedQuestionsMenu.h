#pragma once
// "Practise Missed Questions": one entry per listed bank with saved scores,
// under the bank's title and how many of its questions are missed ("Title (7
// missed)"); "No scores available" when none has any.
#include "savedwork/MissedQuestions.h"

#include <QObject>
#include <vector>

class QAction;
class QMenu;

namespace qav {

class MissedQuestionsMenu : public QObject {
    Q_OBJECT
public:
    MissedQuestionsMenu(QMenu& menu, QObject* parent);

    void Rebuild(const CatalogueLists& lists, const std::vector<BankToPractise>& banks);

    const std::vector<QAction*>& Entries() const { return entries_; }
    QAction* NoneEntry() const { return none_; }

signals:
    // An entry was chosen: its bank.
    void bankChosen(BankKind kind, int index);

private:
    QMenu& menu_;
    QAction* none_ = nullptr;
    std::vector<QAction*> entries_;
};

}  // namespace qav
