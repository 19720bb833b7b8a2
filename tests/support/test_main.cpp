// One main for every test binary. Binaries that drive windows need a
// QApplication; gtest_discover_tests runs the binaries at build time outside
// ctest's environment, so the offscreen platform is chosen here when unset.
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>

#ifdef QAV_TEST_WITH_WIDGETS
#include <QApplication>
#endif
#ifdef QAV_TEST_ON_X_SERVER
#include "PrivateXServer.h"
#endif

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
#ifdef QAV_TEST_ON_X_SERVER
    // Windows on a private X server where one can be started (the tests that
    // need it skip on the offscreen platform otherwise).
    static qav::test::PrivateXServer server;
    if (server.Start("1280x1024x24")) {
        setenv("DISPLAY", server.Display().toLocal8Bit().constData(), 1);
        setenv("QT_QPA_PLATFORM", "xcb;offscreen", 1);
        // No session bus belongs to the private display; libdbus would
        // otherwise start one on it, and leave it running.
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    }
#endif
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
#ifdef QAV_TEST_WITH_WIDGETS
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
