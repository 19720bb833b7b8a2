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

void Form1::GetFolderList(const QString& folderspec)
{
    Trap("GetFolderList()", [&] {
        CatalogueLists& lists = state_.Catalogue;
        lists.ExamList.fill({});
        lists.QuizList.fill({});
        int e = 0;
        int d = 0;
        for (const QString& file : QuestionFiles(folderspec)) {
            if (e >= kCatalogueSlots && d >= kCatalogueSlots)
                break;
            const QString title = GetTitle(folderspec + file);
            if (state_.Program_Data.Ended)
                return;
            if (e < kCatalogueSlots && IsExamTitle(title)) {
                lists.ExamList[e] = {file, title};
                // Banks beyond the menu's entries stay in the list but get no entry.
                if (e < kExamMenuEntries) {
                    ShowEntry(Chapter1[e], title);
                    ShowEntry(ch01[e], title);
                }
                ++e;
            }
            if (d < kCatalogueSlots && IsQuizTitle(title)) {
                lists.QuizList[d] = {file, title};
                if (d < kQuizMenuEntries) {
                    ShowEntry(Review1[d], title);
                    ShowEntry(r01[d], title);
                }
                ++d;
            }
        }
        lists.ExamCount = e;
        lists.QuizCount = d;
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
        int e = 0;
        int d = 0;
        for (const QString& file : QuestionFiles(folderspec)) {
            if (e >= kCatalogueSlots && d >= kCatalogueSlots)
                break;
            const QString title = GetTitle(folderspec + file);
            if (state_.Program_Data.Ended)
                return;
            if (e < kCatalogueSlots && IsExamTitle(title)) {
                Check_File(userFolder + file + QStringLiteral(".usr"));
                if (e < kExamMenuEntries) {
                    ch01[e]->setEnabled(state_.Catalogue.ProgressFileHasData);
                    if (state_.Catalogue.ProgressFileHasData)
                        ShowEntry(ch01[e], lists.ExamList[e].Title);
                }
                ++e;
            }
            if (d < kCatalogueSlots && IsQuizTitle(title)) {
                Check_File(userFolder + file + QStringLiteral(".usr"));
                if (d < kQuizMenuEntries) {
                    r01[d]->setEnabled(state_.Catalogue.ProgressFileHasData);
                    if (state_.Catalogue.ProgressFileHasData)
                        ShowEntry(r01[d], lists.QuizList[d].Title);
                }
                ++d;
            }
        }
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
