#pragma once
// A main window on a fresh temporary machine with the fake platform: the
// starting point of every window test.
#include "app/AppState.h"
#include "app/Form1.h"
#include "FakePlatform.h"
#include "TestDataTree.h"

#include <gtest/gtest.h>
#include <memory>

namespace qav::test {

class MainWindowFixture : public ::testing::Test {
protected:
    MainWindowFixture() { tree.Install(platform); }

    // Builds the state and the window and runs its start-up.
    Form1& Start()
    {
        state = std::make_unique<AppState>(platform, QStringLiteral("R#4tuv&Gm2!pWk9*bNe%"));
        form = std::make_unique<Form1>(*state);
        form->Form_Load();
        return *form;
    }

    static bool Shown(const QWidget* w) { return !w->isHidden(); }

    TestDataTree tree;
    FakePlatform platform;
    std::unique_ptr<AppState> state;
    std::unique_ptr<Form1> form;
};

}  // namespace qav::test
