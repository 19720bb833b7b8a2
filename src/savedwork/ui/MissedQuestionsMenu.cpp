#include "savedwork/ui/MissedQuestionsMenu.h"

#include "common/ui/MenuText.h"

#include <QAction>
#include <QMenu>

namespace qav {

MissedQuestionsMenu::MissedQuestionsMenu(QMenu& menu, QObject* parent) : QObject(parent), menu_(menu)
{
    none_ = menu_.addAction(tr("No scores available"));
    none_->setObjectName(QStringLiteral("practiseMissedNone"));
    none_->setEnabled(false);
}

void MissedQuestionsMenu::Rebuild(const CatalogueLists& lists, const std::vector<BankToPractise>& banks)
{
    for (QAction* entry : entries_)
        delete entry;
    entries_.clear();
    for (const auto& [bank, missed] : banks) {
        const CatalogueEntry* listed = lists.Entry(bank.Kind, bank.Index);
        if (!listed)
            continue;
        QAction* entry = menu_.addAction(MenuCaption(PractiseCaption(listed->Title, missed)));
        entry->setObjectName(QStringLiteral("practiseMissed_%1").arg(entries_.size()));
        // The bank travels with the entry, as the menu shows it.
        connect(entry, &QAction::triggered, this, [this, kind = bank.Kind, index = bank.Index] { emit bankChosen(kind, index); });
        entries_.push_back(entry);
    }
    // Out of the menu rather than hidden: a hidden entry is still listed to
    // screen readers.
    if (entries_.empty())
        menu_.addAction(none_);
    else
        menu_.removeAction(none_);
}

}  // namespace qav
