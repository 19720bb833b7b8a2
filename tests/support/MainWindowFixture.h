#pragma once
// A main window on a fresh temporary machine with the fake platform: the
// starting point of every window test.
#include "app/AppState.h"
#include "app/ui/CatalogueMenus.h"
#include "app/ui/MainWindow.h"
#include "common/ui/HtmlPane.h"
#include "common/ui/MainStatusBar.h"
#include "exam/ui/ExamPanel.h"
#include "settings/ui/OptionsController.h"
#include "FakePlatform.h"
#include "TestDataTree.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

namespace qav::test {

using qav::test::Ends;

class MainWindowFixture : public ::testing::Test {
protected:
    MainWindowFixture() { tree.Install(platform); }

    // Builds the state and the window and runs its start-up, which may end
    // the program (platform.Ended() tells).
    MainWindow& Start()
    {
        state = std::make_unique<AppState>(platform, QStringLiteral("R#4tuv&Gm2!pWk9*bNe%"));
        form = std::make_unique<MainWindow>(*state);
        Ends([&] { form->StartUp(); });
        return *form;
    }

    static bool Shown(const QWidget* w) { return !w->isHidden(); }
    // A caption as it reads on screen: its access-key mark is only an underline.
    static QString Visible(QString caption) { return caption.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

    TestDataTree tree;
    FakePlatform platform;
    std::unique_ptr<AppState> state;
    std::unique_ptr<MainWindow> form;
};

}  // namespace qav::test
