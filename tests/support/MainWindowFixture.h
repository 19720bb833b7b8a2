#pragma once
// A main window on a fresh temporary machine with the fake platform: the
// starting point of every window test.
#include "app/Session.h"
#include "app/ui/CatalogueMenus.h"
#include "app/ui/MainWindow.h"
#include "Controls.h"
#include "common/ui/HtmlPane.h"
#include "common/ui/MainStatusBar.h"
#include "exam/ui/ExamPanel.h"
#include "FakePlatform.h"
#include "TestDataTree.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

namespace qav::test {

using qav::test::Ends;

class MainWindowFixture : public ::testing::Test {
protected:
    MainWindowFixture() { tree.Install(platform); }

    // Builds the session and the window and runs its start-up, which may end
    // the program (platform.Ended() tells).
    MainWindow& Start()
    {
        form.reset();
        session = std::make_unique<Session>(platform, QStringLiteral("R#4tuv&Gm2!pWk9*bNe%"), settingsFile);
        form = std::make_unique<MainWindow>(*session);
        Ends([&] { form->StartUp(); });
        return *form;
    }

    // Shows the window and lets what its first paint starts run: the score
    // entries and the practise counts that start-up leaves pending.
    void PaintAndSettle()
    {
        form->show();
        const SavedWorkEntries& offered = session->SavedWorkOffered();
        for (int i = 0; i < 100 && (offered.ScoresPending || offered.CountsPending); ++i)
            QCoreApplication::processEvents();
    }

    const ExamRun& Run() const { return session->Run(); }
    const QuestionBank& Bank() const { return session->Bank(); }

    // Ticks the countdown until the time is up: the tick that finds 0:0:0.
    void RunOutOfTime()
    {
        while (Run().Phase() == RunPhase::Running)
            form->Exam().Controller().CountdownTick();
    }

    static bool Shown(const QWidget* w) { return !w->isHidden(); }
    // A caption as it reads on screen: its access-key mark is only an underline.
    static QString Visible(QString caption) { return caption.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

    TestDataTree tree;
    FakePlatform platform;
    // The user's settings file the session is given (empty: none).
    QString settingsFile;
    std::unique_ptr<Session> session;
    std::unique_ptr<MainWindow> form;
};

}  // namespace qav::test
