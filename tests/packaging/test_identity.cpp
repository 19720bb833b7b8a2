// The program's identity on the desktop: the icon from its own resources on the
// application and its windows, in every size packaging/icons holds, and a
// desktop file name that is the installed menu entry's.
#include "app/ui/ApplicationIdentity.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QWidget>
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

// The sizes of the PNGs in packaging/icons, from their names (qav-demo-48.png).
std::vector<int> PackagedIconSizes()
{
    std::vector<int> sizes;
    const QRegularExpression name(QStringLiteral("^qav-demo-(\\d+)\\.png$"));
    for (const QString& file : QDir(QStringLiteral(QAV_PACKAGING_DIR "/icons")).entryList(QDir::Files))
        if (const QRegularExpressionMatch m = name.match(file); m.hasMatch())
            sizes.push_back(m.captured(1).toInt());
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

TEST(ApplicationIdentity, TheApplicationAndItsWindowsCarryTheIconInEverySize)
{
    qav::SetApplicationIdentity();
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());

    std::vector<int> sizes;
    for (const QSize& size : icon.availableSizes()) {
        EXPECT_EQ(size.width(), size.height());
        sizes.push_back(size.width());
        // Each size is drawn from its own PNG, not scaled from another.
        EXPECT_EQ(icon.pixmap(size).size(), size);
    }
    std::sort(sizes.begin(), sizes.end());
    const std::vector<int> packaged = PackagedIconSizes();
    ASSERT_FALSE(packaged.empty());
    EXPECT_EQ(sizes, packaged);

    // A window without an icon of its own shows the application's.
    QWidget window;
    EXPECT_EQ(window.windowIcon().cacheKey(), icon.cacheKey());
}

TEST(ApplicationIdentity, TheDesktopFileNameIsTheInstalledMenuEntry)
{
    qav::SetApplicationIdentity();
    const QString name = QGuiApplication::desktopFileName();
    EXPECT_EQ(name, QStringLiteral(QAV_APP_ID));
    EXPECT_TRUE(QFileInfo(QStringLiteral(QAV_PACKAGING_DIR "/") + name + QStringLiteral(".desktop")).isFile())
        << name.toStdString() << ".desktop is not in packaging/";
}

}  // namespace
