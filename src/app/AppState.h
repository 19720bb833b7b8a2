#pragma once
// The shared state of one running program: built once by main and handed to
// the main window, which gives each part the pieces it works on. Each test
// builds a fresh one.
#include "common/DataPaths.h"
#include "common/PlatformServices.h"
#include "common/ProgramData.h"
#include "exam/ExamRun.h"
#include "questionbank/Catalogue.h"
#include "questionbank/QuestionTable.h"
#include "settings/OptionValues.h"

#include <QString>

namespace qav {

struct AppState {
    explicit AppState(PlatformServices& platform, QString passPhrase)
        : Platform(platform), PassPhrase(std::move(passPhrase)),
          Data(platform, Paths, Options.QuestionFontSize())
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
    // The shared routines, bound to this program's paths and font size.
    ProgramData Data;
};

}  // namespace qav
