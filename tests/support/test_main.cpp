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

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
#ifdef QAV_TEST_WITH_WIDGETS
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
