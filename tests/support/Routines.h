#pragma once
// The error log, the file routines and the page writer of a program, over the
// folders a test gives them.
#include "common/DataPaths.h"
#include "common/ErrorLog.h"
#include "common/FileRoutines.h"
#include "common/PageWriter.h"

namespace qav::test {

struct Routines {
    Routines(PlatformServices& platform, DataPaths folders) : paths(std::move(folders)), log(platform, paths) {}

    DataPaths paths;
    ErrorLog log;
    FileRoutines files{log};
    PageWriter pages{log, paths};
};

}  // namespace qav::test
