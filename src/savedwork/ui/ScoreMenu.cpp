#include "savedwork/ui/ScoreMenu.h"

#include "common/ui/MenuText.h"

#include <QAction>
#include <QMenu>

namespace qav {

ScoreMenu::ScoreMenu(QMenu& menu, QObject* parent) : QObject(parent), menu_(menu)
{
    QAction* none = AddEntry();
    none->setText(tr("No scores available"));
    menu_.addAction(none);
}

QAction* ScoreMenu::AddEntry()
{
    // Not in the menu until a score fills it: a hidden entry would still be
    // listed to screen readers.
    auto* entry = new QAction(this);
    entry->setObjectName(QStringLiteral("mnuScore01_%1").arg(entries_.size()));
    connect(entry, &QAction::triggered, this, [this, entry] {
        // The path travels with the entry, as the menu shows it.
        emit scoreChosen(entry->data().toString());
    });
    entries_.push_back(entry);
    return entry;
}

void ScoreMenu::Rebuild(const std::vector<ScoreEntry>& entries)
{
    entries_[0]->setEnabled(false);
    while (entries_.size() > 1) {
        delete entries_.back();
        entries_.pop_back();
    }
    // Each score fills the last entry, entry 0 first, and adds a hidden one
    // behind it. Entry 0 keeps its caption while no score fills it.
    for (const ScoreEntry& score : entries) {
        QAction* last = entries_.back();
        last->setText(MenuCaption(ScoreCaption(score)));
        last->setData(score.Path);
        last->setVisible(true);
        last->setEnabled(true);
        if (!menu_.actions().contains(last))
            menu_.addAction(last);
        AddEntry()->setVisible(false);
    }
}

}  // namespace qav
