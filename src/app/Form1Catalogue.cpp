// The catalogue of question banks behind the File menu: which banks are exams
// and which are domain quizzes, which have saved progress, and what choosing
// one does.
#include "app/Form1.h"

#include "questionbank/TitleMarkers.h"
#include "settings/OptionsFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <functional>

namespace qav {
namespace {

// One listing order for both walks of a refresh: sorted by name, so that index
// i names the same file in GetFolderList and in Enable_Mnu_Items.
QStringList QuestionFiles(const QString& folderspec)
{
    return QDir(folderspec).entryList(QDir::Files, QDir::Name);
}

// A title is shown as it stands; "&" would otherwise mark a menu shortcut.
QString MenuCaption(const QString& title)
{
    return QString(title).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Entry i of a select or load menu, or null past the menu's last entry.
QAction* MenuEntry(QAction* const* entries, Form1::BankKind kind, int i)
{
    return i < (kind == Form1::BankKind::Exam ? kExamMenuEntries : kQuizMenuEntries) ? entries[i] : nullptr;
}

void ShowEntry(QAction* entry, const QString& title)
{
    entry->setText(MenuCaption(title));
    entry->setVisible(true);
}

}  // namespace

void Form1::Create_Menu()
{
    Trap("Create_Menu()", [&] { GetFolderList(state_.Platform.ProgramFolder() + QStringLiteral("/Questions/")); });
}

std::pair<int, int> Form1::WalkQuestionFiles(const QString& folderspec,
                                             const std::function<void(BankKind, int, const QString&, const QString&)>& visit)
{
    // Exams and quizzes are counted separately; a title with both markers is
    // visited once as each. Both walks of a refresh count alike, so index i is
    // the same file in each.
    int e = 0;
    int d = 0;
    for (const QString& file : QuestionFiles(folderspec)) {
        if (e >= kCatalogueSlots && d >= kCatalogueSlots)
            break;
        const QString title = GetTitle(folderspec + file);
        if (state_.Program_Data.Ended)
            break;
        if (e < kCatalogueSlots && IsExamTitle(title))
            visit(BankKind::Exam, e++, file, title);
        if (d < kCatalogueSlots && IsQuizTitle(title))
            visit(BankKind::Quiz, d++, file, title);
    }
    return {e, d};
}

void Form1::GetFolderList(const QString& folderspec)
{
    Trap("GetFolderList()", [&] {
        CatalogueLists& lists = state_.Catalogue;
        lists.ExamList.fill({});
        lists.QuizList.fill({});
        const auto [exams, quizzes] =
            WalkQuestionFiles(folderspec, [&](BankKind kind, int i, const QString& file, const QString& title) {
                (kind == BankKind::Exam ? lists.ExamList : lists.QuizList)[static_cast<size_t>(i)] = {file, title};
                // Banks beyond the menu's entries stay in the list but get no entry.
                if (QAction* select = MenuEntry(kind == BankKind::Exam ? Chapter1.data() : Review1.data(), kind, i)) {
                    ShowEntry(select, title);
                    ShowEntry(MenuEntry(kind == BankKind::Exam ? ch01.data() : r01.data(), kind, i), title);
                }
            });
        lists.ExamCount = exams;
        lists.QuizCount = quizzes;
    });
}

void Form1::Adjust_Menu()
{
    Trap("Adjust_Menu()", [&] {
        ch01[0]->setEnabled(false);
        r01[0]->setEnabled(false);
        mnuScore01[0]->setEnabled(false);
        Enable_Mnu_Items();
    });
}

void Form1::Enable_Mnu_Items()
{
    Trap("Enable_Mnu_Items()", [&] {
        const QString folderspec = state_.Platform.ProgramFolder() + QStringLiteral("/Questions/");
        const QString userFolder = state_.Paths.DataRoot + QStringLiteral("/User/");
        const CatalogueLists& lists = state_.Catalogue;
        WalkQuestionFiles(folderspec, [&](BankKind kind, int i, const QString& file, const QString&) {
            Check_File(userFolder + file + QStringLiteral(".usr"));
            QAction* load = MenuEntry(kind == BankKind::Exam ? ch01.data() : r01.data(), kind, i);
            if (!load)
                return;
            const bool hasData = state_.Catalogue.ProgressFileHasData;
            load->setEnabled(hasData);
            if (hasData)
                ShowEntry(load, (kind == BankKind::Exam ? lists.ExamList : lists.QuizList)[static_cast<size_t>(i)].Title);
        });
    });
}

void Form1::Check_File(const QString& file_to_check)
{
    state_.Catalogue.ProgressFileHasData = false;
    QFile file(file_to_check);
    if (!file.open(QIODevice::ReadOnly)) {
        // No progress saved yet: leave an empty progress file for this bank.
        QFile create(file_to_check);
        if (create.open(QIODevice::WriteOnly))
            create.close();
        if (!file.open(QIODevice::ReadOnly))
            return;
    }
    char c;
    state_.Catalogue.ProgressFileHasData = file.read(&c, 1) == 1;
}

void Form1::Chapter1_Click(int Index)
{
    LoadChosenBank(state_.Catalogue.ExamList, state_.Catalogue.ExamCount, Index, "Chapter1_Click()",
                   QStringLiteral("End Exam"), QStringLiteral("Start Exam"));
}

void Form1::Review1_Click(int Index)
{
    LoadChosenBank(state_.Catalogue.QuizList, state_.Catalogue.QuizCount, Index, "Review1_Click()",
                   QStringLiteral("End Domain Quiz"), QStringLiteral("Start Domain Quiz"));
}

void Form1::LoadChosenBank(const std::array<CatalogueEntry, kCatalogueSlots>& list, int listed, int Index,
                           const char* procedureName, const QString& endCaption, const QString& startCaption)
{
    if (Index < 0 || Index >= listed) {
        // The menu's design entry stands alone when the Questions folder holds
        // no bank of this kind; there is nothing to load behind it.
        state_.Platform.MessageBox(
            QStringLiteral("No question file is listed under this entry. Add question files to the Questions "
                           "folder beside the program and restart it."),
            kApplicationTitle);
        return;
    }
    const CatalogueEntry entry = list[static_cast<size_t>(Index)];
    Trap(
        procedureName,
        [&] {
            TimeLeft->setText(QString());
            Initialize();
            ReadOptions();
            ReadFile(state_.Platform.ProgramFolder() + QStringLiteral("/Questions/") + entry.FileName);
            if (state_.Program_Data.Ended)
                return;
            state_.Run.ExamTitle = entry.Title;
            state_.Run.ExamFileName = entry.FileName;
            const TimeAllowance allowance = ComputeTimeAllowance(state_.Options, state_.Bank.QuestionCount);
            state_.Run.TimeLeftHours = allowance.Hours;
            state_.Run.TimeLeftMinutes = allowance.Minutes;
            state_.Run.TimeLeftSeconds = allowance.Seconds;
            EndExam->setText(endCaption);
            Start_Test->setText(startCaption);
        },
        QStringLiteral("[FILE]") + entry.FileName + QLatin1Char('.'));
}

void Form1::ch01_Click(int Index)
{
    Trap("ch01_Click()", [&] {
        Chapter1_Click(Index);
        // Taking up the saved run arrives with the saved-work subsystem.
    });
}

void Form1::r01_Click(int Index)
{
    Review1_Click(Index);
    // Taking up the saved run arrives with the saved-work subsystem.
}

}  // namespace qav
