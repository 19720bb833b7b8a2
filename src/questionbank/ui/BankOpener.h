#pragma once
// Opening a question bank in the main window: the title for the menus, and the
// whole bank with the progress bar, the status texts, the intro page and the
// corrupt-bank message. A bank that cannot be read is fatal, reported under the
// step that failed and naming the file.
#include "questionbank/QuestionTable.h"

#include <QString>
#include <optional>

namespace qav {

class HtmlPane;
class MainStatusBar;
class ProgramData;

class BankOpener {
public:
    BankOpener(QuestionBank& bank, const QString& passPhrase, ProgramData& data, MainStatusBar& statusBar,
               HtmlPane& pane)
        : bank_(bank), passPhrase_(passPhrase), data_(data), statusBar_(statusBar), pane_(pane) {}

    // Loads the bank at path into the question table and shows its intro page.
    // False when the bank could not be read (the program has been ended).
    bool Open(const QString& path);

    // The bank's title, or nothing when it could not be read (the program has
    // been ended).
    std::optional<QString> ReadTitle(const QString& path);

private:
    QuestionBank& bank_;
    const QString& passPhrase_;
    ProgramData& data_;
    MainStatusBar& statusBar_;
    HtmlPane& pane_;
};

}  // namespace qav
