#pragma once
// The shared state of one running program. Windows receive it by reference;
// each test builds a fresh one.
#include "app/Catalogue.h"
#include "common/DataPaths.h"
#include "common/PlatformServices.h"
#include "common/ProgramData.h"
#include "exam/ExamRun.h"
#include "questionbank/QuestionTable.h"
#include "results/ResultFields.h"
#include "settings/OptionValues.h"

#include <QString>
#include <vector>

namespace qav {

struct AppState {
    explicit AppState(PlatformServices& platform, QString passPhrase)
        : Platform(platform), PassPhrase(std::move(passPhrase)),
          Program_Data(platform, Paths, Options.QuestionFontSize())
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
    ResultFields Results;
    // Work lines of restoring a saved run, positions 0..kMaxQuestions.
    std::vector<QString> RestoreBuffer = std::vector<QString>(kMaxQuestions + 1);
    // The question banks' pass phrase, an installation setting read at start-up.
    const QString PassPhrase;
    ProgramData Program_Data;
};

}  // namespace qav
