#include "app/ui/CatalogueMenus.h"

#include "common/ProgramData.h"
#include "questionbank/ui/BankOpener.h"

#include <QAction>
#include <QMenu>

namespace qav {
namespace {

// A title is shown as it stands; "&" would otherwise mark a menu shortcut.
QString MenuCaption(const QString& title)
{
    return QString(title).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void ShowEntry(QAction* entry, const QString& title)
{
    entry->setText(MenuCaption(title));
    entry->setVisible(true);
}

template <size_t N>
void AddEntries(QMenu* menu, std::array<QAction*, N>& entries, const QString& firstCaption, const char* name)
{
    for (size_t i = 0; i < N; ++i) {
        entries[i] = menu->addAction(i == 0 ? firstCaption : QString());
        entries[i]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        entries[i]->setVisible(i == 0);
    }
}

}  // namespace

CatalogueMenus::CatalogueMenus(CatalogueLists& lists, ProgramData& data, BankOpener& opener, Menus menus,
                               Choices choices, QObject* parent)
    : QObject(parent), lists_(lists), data_(data), opener_(opener)
{
    AddEntries(menus.selectQuiz, selectQuiz, QStringLiteral("Domain Quiz 1"), "Review1");
    AddEntries(menus.selectExam, selectExam, QStringLiteral("Exam 1"), "Chapter1");
    AddEntries(menus.loadQuiz, loadQuiz, QStringLiteral("Domain Quiz 1"), "r01");
    AddEntries(menus.loadExam, loadExam, QStringLiteral("Exam 1"), "ch01");
    for (const BankKind kind : {BankKind::Exam, BankKind::Quiz}) {
        for (int i = 0; i < MenuEntries(kind); ++i) {
            connect(SelectEntry(kind, i), &QAction::triggered, this, [select = choices.select, kind, i] {
                select(kind, i);
            });
            connect(LoadEntry(kind, i), &QAction::triggered, this, [load = choices.load, kind, i] { load(kind, i); });
        }
    }
}

QAction* CatalogueMenus::SelectEntry(BankKind kind, int index) const
{
    if (index >= MenuEntries(kind))
        return nullptr;
    return kind == BankKind::Exam ? selectExam[static_cast<size_t>(index)] : selectQuiz[static_cast<size_t>(index)];
}

QAction* CatalogueMenus::LoadEntry(BankKind kind, int index) const
{
    if (index >= MenuEntries(kind))
        return nullptr;
    return kind == BankKind::Exam ? loadExam[static_cast<size_t>(index)] : loadQuiz[static_cast<size_t>(index)];
}

void CatalogueMenus::Rebuild()
{
    data_.Trap(kMainWindowLogName, QStringLiteral("GetFolderList()"), true, QString(), [&] {
        lists_ = ScanCatalogue(data_.Platform().ProgramFolder() + QStringLiteral("/Questions/"),
                               [this](const QString& path) { return opener_.ReadTitle(path); });
        for (const BankKind kind : {BankKind::Exam, BankKind::Quiz}) {
            for (int i = 0; i < lists_.Count(kind); ++i) {
                // Banks beyond the menu's entries stay in the list but get no entry.
                if (QAction* select = SelectEntry(kind, i)) {
                    const QString& title = lists_.List(kind)[static_cast<size_t>(i)].Title;
                    ShowEntry(select, title);
                    ShowEntry(LoadEntry(kind, i), title);
                }
            }
        }
    });
}

void CatalogueMenus::RefreshLoadEntries()
{
    loadExam[0]->setEnabled(false);
    loadQuiz[0]->setEnabled(false);
    data_.Trap(kMainWindowLogName, QStringLiteral("Enable_Mnu_Items()"), true, QString(), [&] {
        for (const BankKind kind : {BankKind::Exam, BankKind::Quiz}) {
            const auto hasProgress = EnsureProgressFiles(lists_, kind, data_.Paths().UserFolder);
            for (int i = 0; i < lists_.Count(kind); ++i) {
                QAction* load = LoadEntry(kind, i);
                if (!load)
                    continue;
                const bool saved = hasProgress[static_cast<size_t>(i)];
                load->setEnabled(saved);
                if (saved)
                    ShowEntry(load, lists_.List(kind)[static_cast<size_t>(i)].Title);
            }
        }
    });
}

}  // namespace qav
