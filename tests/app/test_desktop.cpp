// The program on a real window system: a private X server without a window
// manager, keys sent by another client (xdotool, through XTest) and the
// keyboard focus as the server gives it. Skipped where no X server can be
// started or the tools are missing.
#include "MainWindowFixture.h"

#include "PrivateXServer.h"
#include "app/ui/SplashScreen.h"
#include "settings/ui/OptionsWizard.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

using namespace qav;
using qav::test::RunXTool;
using qav::test::TestDataTree;
using qav::test::Ui;

namespace {

class DesktopTest : public qav::test::MainWindowFixture {
protected:
    void SetUp() override
    {
        if (!qav::test::OnPrivateXServer())
            GTEST_SKIP() << "no X server (Xvfb) for the window-system tests";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "xdotool is not installed";
    }

    static void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Whether the X server gives window's keyboard focus, within a bounded wait.
    static bool GetsTheKeyboard(const QWidget& window)
    {
        return QTest::qWaitFor(
            [&window] {
                QByteArray focus;
                return RunXTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}, &focus) == 0
                       && focus.trimmed().toULongLong() == window.winId();
            },
            3000);
    }
};

TEST_F(DesktopTest, AKeyFromTheWindowSystemClosesTheSplash)
{
    bool closed = false;
    QPointer<SplashScreen> splash = new SplashScreen;
    QObject::connect(splash, &SplashScreen::closed, [&closed] { closed = true; });
    // Only the key can close it here.
    Ui(*splash).timer->stop();
    splash->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash));
    // No window has the focus: with the pointer on the bare screen a key goes
    // nowhere, as under a window manager that gives a splash no focus.
    const QPoint bare = splash->screen()->geometry().bottomRight();
    ASSERT_FALSE(splash->frameGeometry().contains(bare));
    ASSERT_EQ(RunXTool(QStringLiteral("xdotool"),
                       {QStringLiteral("mousemove"), QString::number(bare.x()), QString::number(bare.y())}),
              0);

    ASSERT_EQ(RunXTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("x")}), 0);

    EXPECT_TRUE(QTest::qWaitFor([&closed] { return closed; }, 3000));
    EXPECT_TRUE(!splash || !splash->isVisible());
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    DeleteClosedWindows();
}

TEST_F(DesktopTest, TheMainWindowHasTheKeyboardAgainAfterTheOptions)
{
    TestDataTree::Write(tree.UserFolder() + QStringLiteral("/option.usr"), "1\r\n0\r\n0\r\n1\r\n30\r\n5");
    Start();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(GetsTheKeyboard(*form));
    const std::pair<const char*, QPushButton* (*)(const OptionsWizard&)> ways[] = {
        {"Finish, then OK", [](const OptionsWizard& w) { return Ui(w).finishButton; }},
        {"Cancel", [](const OptionsWizard& w) { return Ui(w).cancelButton; }},
    };
    for (const auto& [name, button] : ways) {
        SCOPED_TRACE(name);
        Ui(*form).optionsAction->trigger();
        OptionsWizard* w = form->OptionsWindow();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(GetsTheKeyboard(*w));
        button(*w)->click();
        DeleteClosedWindows();
        ASSERT_EQ(form->OptionsWindow(), nullptr);
        EXPECT_TRUE(GetsTheKeyboard(*form));
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get(), 1000));
    }
    // Finish told what changes when.
    EXPECT_EQ(platform.messages.size(), 1u);
}

}  // namespace
