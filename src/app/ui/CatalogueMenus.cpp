/*
 * Keeps the four catalogue submenus' entries in four fixed arrays and creates each entry lazily.
 * Every entry gets a stable object name and a trigger that emits selectChosen or loadChosen with
 * its kind and index. Rebuild titles and shows the select and load entries of every listed bank.
 * ShowLoadEntries enables a load entry only where the progress flags mark a saved run. Entries are
 * never removed, so a shorter list leaves the later entries as they were.
 */
#include "app/ui/CatalogueMenus.h"

#include "common/ui/MenuText.h"

#include <QAction>
#include <QMenu>

namespace qav {
namespace {

void ShowEntry(QAction* entry, const QString& title)
{
    entry->setText(MenuCaption(title));
    entry->setVisible(true);
}

}  // namespace

CatalogueMenus::CatalogueMenus(Menus menus, QObject* parent) : QObject(parent), menus_(menus)
{
    // Only entry 0 of each menu exists from the start; the others are made
    // when a bank first needs them, so no empty hidden entry is ever listed
    // (screen readers list a menu's hidden entries too).
    for (const BankKind kind : {BankKind::Exam, BankKind::Quiz}) {
        const QString caption = kind == BankKind::Exam ? tr("Exam 1") : tr("Domain Quiz 1");
        MakeEntry(kind, false, 0)->setText(caption);
        MakeEntry(kind, true, 0)->setText(caption);
    }
}

QAction* CatalogueMenus::MakeEntry(BankKind kind, bool load, int index)
{
    const bool exam = kind == BankKind::Exam;
    // slot is a reference into the array, so the assignment below stores the new entry there, and
    // later calls return it instead of adding a second one.
    QAction*& slot = load ? (exam ? loadExam_[size_t(index)] : loadQuiz_[size_t(index)])
                          : (exam ? selectExam_[size_t(index)] : selectQuiz_[size_t(index)]);
    if (slot)
        return slot;
    QMenu* menu = load ? (exam ? menus_.loadExam : menus_.loadQuiz) : (exam ? menus_.selectExam : menus_.selectQuiz);
    slot = menu->addAction(QString());
    const char* name = load ? (exam ? "ch01" : "r01") : (exam ? "Chapter1" : "Review1");
    // For example, select entry 3 of the exam menu is named "Chapter1_3", and load entry 0 of the
    // quiz menu is named "r01_0".
    slot->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index));
    // kind, load and index are captured by value, so each entry reports the bank it was made for.
    connect(slot, &QAction::triggered, this, [this, load, kind, index] {
        if (load)
            emit loadChosen(kind, index);
        else
            emit selectChosen(kind, index);
    });
    return slot;
}

std::span<QAction* const> CatalogueMenus::SelectEntries(BankKind kind) const
{
    return kind == BankKind::Exam ? std::span<QAction* const>(selectExam_) : std::span<QAction* const>(selectQuiz_);
}

std::span<QAction* const> CatalogueMenus::LoadEntries(BankKind kind) const
{
    return kind == BankKind::Exam ? std::span<QAction* const>(loadExam_) : std::span<QAction* const>(loadQuiz_);
}

QAction* CatalogueMenus::SelectEntry(BankKind kind, int index)
{
    // Past the menu's entry count, the caller gets null and no entry is made.
    return index < MenuEntries(kind) ? MakeEntry(kind, false, index) : nullptr;
}

QAction* CatalogueMenus::LoadEntry(BankKind kind, int index)
{
    return index < MenuEntries(kind) ? MakeEntry(kind, true, index) : nullptr;
}

void CatalogueMenus::Rebuild(const CatalogueLists& lists)
{
    for (const BankKind kind : {BankKind::Exam, BankKind::Quiz}) {
        for (int i = 0; i < lists.Count(kind); ++i) {
            // Banks beyond the menu's entries stay in the list but get no entry.
            if (QAction* select = SelectEntry(kind, i)) {
                const QString& title = lists.List(kind)[static_cast<size_t>(i)].Title;
                ShowEntry(select, title);
                ShowEntry(LoadEntry(kind, i), title);
            }
        }
    }
}

void CatalogueMenus::ShowLoadEntries(const CatalogueLists& lists, const std::array<bool, kCatalogueSlots>& examProgress,
                                     const std::array<bool, kCatalogueSlots>& quizProgress)
{
    // Entry 0 of each load menu is disabled first, since it exists from the start even when no
    // bank is listed.
    loadExam_[0]->setEnabled(false);
    loadQuiz_[0]->setEnabled(false);
    for (const BankKind kind : {BankKind::Exam, BankKind::Quiz}) {
        const auto& hasProgress = kind == BankKind::Exam ? examProgress : quizProgress;
        for (int i = 0; i < lists.Count(kind); ++i) {
            QAction* load = LoadEntry(kind, i);
            if (!load)
                continue;
            // A bank without saved progress keeps its entry, but disabled; a bank with saved
            // progress also gets its title and becomes visible.
            const bool saved = hasProgress[static_cast<size_t>(i)];
            load->setEnabled(saved);
            if (saved)
                ShowEntry(load, lists.List(kind)[static_cast<size_t>(i)].Title);
        }
    }
}

}  // namespace qav
