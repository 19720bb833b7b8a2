#pragma once
// The shared state of one running program: built once by main and handed to
// the main window, which gives each part the pieces it works on. Each test
// builds a fresh one.
#include "common/DataPaths.h"
#include "common/ErrorLog.h"
#include "common/FileRoutines.h"
#include "common/PageWriter.h"
#include "common/PlatformServices.h"
#include "exam/ExamRun.h"
#include "questionbank/Catalogue.h"
#include "questionbank/QuestionTable.h"
#include "settings/OptionValues.h"

#include <QString>

namespace qav {

struct AppState {
    explicit AppState(PlatformServices& platform, QString passPhrase)
        : Platform(platform), PassPhrase(std::move(passPhrase)), Log(platform, Paths), Files(Log), Pages(Log, Paths)
    {
    }
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    PlatformServices& Platform;
    DataPaths Paths;
    QuestionBank Bank;
    ExamRun Run;
    CatalogueLists Catalogue;
    OptionValues Options;
    // The question banks' pass phrase, an installation setting read at start-up.
    const QString PassPhrase;
    // The user's own settings file (INI), e.g. the folder of the last saved
    // report; empty: nothing is remembered between runs of the program.
    QString SettingsFile;
    // The error log, the file routines and the page file, bound to the paths.
    ErrorLog Log;
    FileRoutines Files;
    PageWriter Pages;
};

}  // namespace qav
