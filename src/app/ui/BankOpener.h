#pragma once
// Opening a question bank in the main window: the title for the menus, and the
// whole bank with the progress bar, the status texts, the intro page and the
// corrupt-bank message. A bank that cannot be read is fatal, reported under the
// step that failed and naming the file.
#include "questionbank/QuestionTable.h"
#include "settings/OptionValues.h"

#include <QString>

namespace qav {

class ErrorLog;
class HtmlPane;
class MainStatusBar;
class PageWriter;

class BankOpener {
public:
    BankOpener(QuestionBank& bank, const QString& passPhrase, ErrorLog& log, PageWriter& pages,
               const OptionValues& options, MainStatusBar& statusBar, HtmlPane& pane)
        : bank_(bank), passPhrase_(passPhrase), log_(log), pages_(pages), options_(options), statusBar_(statusBar),
          pane_(pane) {}

    // Loads the bank at path into the question table and shows its intro page.
    void Open(const QString& path);

    // The bank's title.
    QString ReadTitle(const QString& path);

private:
    QuestionBank& bank_;
    const QString& passPhrase_;
    ErrorLog& log_;
    PageWriter& pages_;
    const OptionValues& options_;
    MainStatusBar& statusBar_;
    HtmlPane& pane_;
};

}  // namespace qav
