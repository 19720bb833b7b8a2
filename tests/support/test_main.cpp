// One main for every test binary. Binaries that drive windows need a
// QApplication; gtest_discover_tests runs the binaries at build time outside
// ctest's environment, so the offscreen platform is chosen here when unset.
#include "common/EnglishPluralForms.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>
#include <cstdio>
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
    // The program's English, plural forms included; not a child of the
    // application, so tests that remove their translations keep it.
    QTranslator english;
    if (qav::LoadEnglishPluralForms(english, QStringLiteral(QAV_TRANSLATIONS_DIR)))
        QCoreApplication::installTranslator(&english);
    else
        std::fprintf(stderr, "The English plural forms are missing from %s\n", QAV_TRANSLATIONS_DIR);
    return RUN_ALL_TESTS();
}
