/*
 * Drives the options wizard through the main window fixture. Start-up leaves option.usr alone, and
 * the first bank opened reads it, restoring the defaults when it cannot be read. The wizard shows
 * the file's values clamped to its four lists; Finish writes and stores what it shows, while
 * Cancel, Escape and closing write nothing. Each test calls Start(), writes option.usr by hand,
 * and opens the wizard through the File menu action. It then checks the file's bytes, the
 * session's in-memory options, the messages the platform recorded and the error log. A directory
 * at the options path makes the file both unreadable and unwritable.
 */
#include "MainWindowFixture.h"

#include "BankFixture.h"
#include "settings/ui/OptionsWizard.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <cerrno>

using namespace qav;
using qav::test::TestDataTree;
using qav::test::Ui;

namespace {

using Entries = std::array<qint16, 6>;

// Shown once whenever option.usr is found unusable and the defaults are put back.
const QString kCorruptMessage =
    QStringLiteral("The options file appears to be corrupt. Default settings will be restored.");
// Shown after a successful save; its two paragraphs are joined by CRLF line ends.
const QString kSavedMessage = QStringLiteral(
    "If you have modified the time per question, the change will take place upon loading a new chapter.\r\n\r\n"
    "If you have modified the font size, the change will take place when a new question is loaded.");
const QByteArray kDefaultFile = "1\r\n0\r\n0\r\n1\r\n30\r\n5";

class OptionsWindowTest : public qav::test::MainWindowFixture {
protected:
    QString OptionsPath() const { return tree.UserFolder() + QStringLiteral("/option.usr"); }
    // A bank of count questions, each answered a.
    void AddBank(const QString& fileName, const QString& title, int count) const
    {
        QList<QByteArray> lines = qavtest::Header(title);
        for (int k = 1; k <= count; ++k)
            lines += qavtest::Question(QStringLiteral("Q%1").arg(k), QStringLiteral("E%1").arg(k), QStringLiteral("a"));
        ASSERT_TRUE(qavtest::WriteFile(tree.QuestionsFolder() + QLatin1Char('/') + fileName, qavtest::Join(lines)));
    }
    QByteArray OptionsFile() const { return TestDataTree::Read(OptionsPath()); }
    void SetOptionsFile(const QByteArray& bytes) const { TestDataTree::Write(OptionsPath(), bytes); }
    // Puts a folder where the file belongs: it can be neither read nor replaced,
    // whoever runs the test.
    void MakeOptionsFileUnwritable() const
    {
        // The file is removed first because mkdir fails when a file already has the name.
        QFile::remove(OptionsPath());
        ASSERT_TRUE(QDir().mkdir(OptionsPath()));
    }

    Entries Options() const
    {
        // These are the session's current values, not the file's, so tests can tell memory and
        // disk apart.
        const OptionValues& v = session->Options();
        return v.Lines();
    }

    // Opens the wizard the way the user does, through the File menu.
    OptionsWizard* OpenWizard()
    {
        Ui(*form).optionsAction->trigger();
        return form->OptionsWindow();
    }

    // Whether the wizard has closed and gone, once pending deletions have run.
    bool WizardGone() const
    {
        // Closing the wizard schedules its deletion. Running the pending deferred deletions first
        // lets OptionsWindow() report null for a wizard that has really gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return form->OptionsWindow() == nullptr;
    }

    static QStringList Shown(const OptionsWizard& w)
    {
        // List texts in order: hour, minute, second, font size.
        return {Ui(w).hourList->currentText(), Ui(w).minuteList->currentText(), Ui(w).secondList->currentText(),
                Ui(w).fontSizeList->currentText()};
    }
};

TEST_F(OptionsWindowTest, StartUpNeitherReadsNorCreatesTheOptionsFile)
{
    // Without a file, any read would have restored one and said so.
    Start();
    // Nothing was read, so every entry is zero rather than the defaults.
    EXPECT_EQ(Options(), (Entries{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(session->Options().QuestionFontSize, 0);
    EXPECT_FALSE(QFileInfo::exists(OptionsPath()));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(OptionsWindowTest, DefaultsThatCannotBeWrittenHoldForTheRunAndTheLogNamesTheOptionsFile)
{
    AddBank(QStringLiteral("bank.qst"), QStringLiteral("Sample QAV Demo"), 4);
    Start();
    // The file becomes unwritable after start-up and before any read, so the read made when the
    // bank opens must restore the defaults and fails.
    MakeOptionsFileUnwritable();

    // A bank still opens, with the defaults' time allowance.
    session->SelectBank(BankKind::Exam, 0);
    // Opening the bank is what reads option.usr here, so the corrupt-file message and the defaults
    // appear only after SelectBank.
    ASSERT_GT(Bank().Count(), 0);
    EXPECT_FALSE(platform.Ended());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, kCorruptMessage);
    EXPECT_EQ(Options(), (Entries{1, 0, 0, 1, 30, 5}));
    // The allowance is 4 questions × 90 s = 360 s, so the countdown shows 6 minutes.
    EXPECT_EQ(Run().Time().Minutes.count(), 6);
    const QString log = QString::fromUtf8(TestDataTree::Read(tree.ErrorLog()));
    // The log entry names the options file and the errno in brackets, and not the bank being
    // opened when the read happened.
    EXPECT_TRUE(log.contains(QStringLiteral("Details: [FILE]") + OptionsPath() + QStringLiteral(". ")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Location: Form1.ReadOptions()"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("bank.qst"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(" [%1]").arg(EISDIR))) << log.toStdString();

    // The options window opens on the defaults too.
    platform.messages.clear();
    form->OpenOptions();
    EXPECT_FALSE(platform.Ended());
    ASSERT_NE(form->OptionsWindow(), nullptr);
    // The wizard shows the in-memory defaults, so the minute list reads 1 even though the file
    // cannot be read.
    EXPECT_EQ(Ui(*form->OptionsWindow()).minuteList->currentText(), QStringLiteral("1"));
}

TEST_F(OptionsWindowTest, TheWizardOpensModalWithoutBlockingAndOffersTheFourLists)
{
    Start();
    SetOptionsFile(kDefaultFile);
    OptionsWizard* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // The wizard is application-modal, yet opening it returns at once, so the test goes on with it
    // visible.
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Configuration Wizard"));
    EXPECT_EQ(Ui(*w).settingsFrame->title(), QStringLiteral("Question Settings"));
    const std::pair<QLabel*, const char*> labels[] = {{Ui(*w).timeLabel, "Time for Each Question"},
                                                      {Ui(*w).hourLabel, "Hour"},
                                                      {Ui(*w).minuteLabel, "Minute"},
                                                      {Ui(*w).secondLabel, "Second"},
                                                      {Ui(*w).fontSizeLabel, "Question Font Size"}};
    for (const auto& [label, text] : labels)
        EXPECT_EQ(label->text(), QString::fromLatin1(text));
    EXPECT_EQ(Ui(*w).finishButton->text(), QStringLiteral("Finish"));
    EXPECT_EQ(Ui(*w).cancelButton->text(), QStringLiteral("Cancel"));

    // Each list holds exactly the numbers 0..highest as text in order, so a list's position equals
    // its value.
    const std::pair<QComboBox*, int> lists[] = {
        {Ui(*w).hourList, 24}, {Ui(*w).minuteList, 59}, {Ui(*w).secondList, 59}, {Ui(*w).fontSizeList, 12}};
    for (const auto& [list, highest] : lists) {
        EXPECT_FALSE(list->isEditable());
        QStringList expected;
        for (int value = 0; value <= highest; ++value)
            expected << QString::number(value);
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        EXPECT_EQ(items, expected);
    }

    // A second call cannot stack another wizard on top.
    form->OpenOptions();
    EXPECT_EQ(form->OptionsWindow(), w);
    EXPECT_EQ(form->findChildren<OptionsWizard*>().size(), 1);
}

TEST_F(OptionsWindowTest, TheWizardShowsTheFileAndFinishWritesWhatItShows)
{
    struct Case {
        QByteArray file;
        QStringList shown;
    } cases[] = {
        {kDefaultFile, {"0", "1", "30", "5"}},
        {"7\r\n9\r\n2\r\n15\r\n0\r\n12", {"2", "15", "0", "12"}},
        // Hand-edited values outside a list show as its nearest entry.
        {"1\r\n0\r\n30\r\n-4\r\n75\r\n20", {"24", "0", "59", "12"}},
        {"1\r\n0\r\n-32768\r\n32767\r\n60\r\n-1", {"0", "59", "59", "0"}},
    };
    Start();
    for (const Case& c : cases) {
        SetOptionsFile(c.file);
        platform.messages.clear();
        OptionsWizard* w = OpenWizard();
        ASSERT_NE(w, nullptr) << c.file.constData();
        EXPECT_EQ(Shown(*w), c.shown) << c.file.constData();

        Ui(*w).finishButton->click();

        // The saved text is two zero lines followed by the four shown texts, so clamped values are
        // written clamped.
        EXPECT_EQ(QString::fromLatin1(OptionsFile()), QStringLiteral("0\r\n0\r\n") + c.shown.join(QStringLiteral("\r\n")));
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, kSavedMessage);
        EXPECT_EQ(platform.messages[0].title, QStringLiteral("QAV Demo"));
        EXPECT_TRUE(WizardGone());
    }
    EXPECT_FALSE(platform.Ended());
}

TEST_F(OptionsWindowTest, FinishStoresTheChosenValuesInMemoryAndFile)
{
    Start();
    SetOptionsFile(kDefaultFile);
    OptionsWizard* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    // These indexes set the values directly because each list starts at 0.
    Ui(*w).hourList->setCurrentIndex(2);
    Ui(*w).minuteList->setCurrentIndex(15);
    Ui(*w).secondList->setCurrentIndex(0);
    Ui(*w).fontSizeList->setCurrentIndex(12);
    // The pass mark opens at its default and is kept in a file of its own.
    EXPECT_EQ(Ui(*w).passMarkBox->value(), 70);
    Ui(*w).passMarkBox->setValue(85);
    // Called directly rather than through the button, this takes the same path as Finish: it
    // writes both files, updates the session and closes the wizard.
    w->SaveChoices();

    EXPECT_EQ(OptionsFile(), QByteArray("0\r\n0\r\n2\r\n15\r\n0\r\n12"));
    EXPECT_EQ(Options(), (Entries{0, 0, 2, 15, 0, 12}));
    EXPECT_EQ(session->Options().PassMarkPercent, 85);
    EXPECT_EQ(TestDataTree::Read(tree.UserFolder() + QStringLiteral("/passmark.cfg")), "85");
    EXPECT_TRUE(WizardGone());
    w = OpenWizard();
    ASSERT_NE(w, nullptr);
    // Reopening reads the pass mark from passmark.cfg, so 85 survives the close.
    EXPECT_EQ(Ui(*w).passMarkBox->value(), 85);
}

TEST_F(OptionsWindowTest, ClosingWithoutFinishWritesNothing)
{
    // Three ways of closing without saving: the Cancel button, reject() as Escape does, and
    // close() as the window's close button does.
    const std::pair<const char*, void (*)(OptionsWizard&)> ways[] = {
        {"Cancel", [](OptionsWizard& w) { Ui(w).cancelButton->click(); }},
        {"Escape", [](OptionsWizard& w) { w.reject(); }},
        {"window closed", [](OptionsWizard& w) { w.close(); }},
    };
    const QByteArray file = "1\r\n0\r\n0\r\n2\r\n0\r\n3";
    Start();
    for (const auto& [name, closeWizard] : ways) {
        SetOptionsFile(file);
        platform.messages.clear();
        OptionsWizard* w = OpenWizard();
        ASSERT_NE(w, nullptr) << name;
        // Choices made in the lists must be dropped when the wizard closes this way.
        Ui(*w).hourList->setCurrentIndex(5);
        Ui(*w).fontSizeList->setCurrentIndex(0);

        closeWizard(*w);

        EXPECT_TRUE(WizardGone()) << name;
        EXPECT_EQ(OptionsFile(), file) << name;
        // Opening the wizard read the file into the session. Memory therefore holds its six
        // entries, first two included, and none of the discarded choices.
        EXPECT_EQ(Options(), (Entries{1, 0, 0, 2, 0, 3})) << name;
        EXPECT_TRUE(platform.messages.empty()) << name;
    }
}

TEST_F(OptionsWindowTest, AFileThatCannotBeWrittenOnFinishChangesNothingAndKeepsTheProgramRunning)
{
    Start();
    SetOptionsFile(kDefaultFile);
    OptionsWizard* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    // The folder goes in after the wizard has opened on the file, so only the save meets it.
    MakeOptionsFileUnwritable();
    Ui(*w).fontSizeList->setCurrentIndex(9);
    platform.messages.clear();

    w->SaveChoices();

    EXPECT_FALSE(platform.Ended());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("The options file could not be written. The settings have not been changed."));
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("QAV Demo"));
    // Memory keeps the values from before the failed save, and the new font size 9 is not applied.
    EXPECT_EQ(Options(), (Entries{1, 0, 0, 1, 30, 5}));
    const QString log = QString::fromUtf8(TestDataTree::Read(tree.ErrorLog()));
    // The log records the failure under the wizard's save location, not the read's.
    EXPECT_TRUE(log.contains(QStringLiteral("Location: Config_Wizard_01.Next_Click()"))) << log.toStdString();
    // Still open for another try or Cancel.
    EXPECT_FALSE(WizardGone());
    EXPECT_TRUE(w->isVisible());
    // The failed save leaves the folder in place and writes no file.
    EXPECT_TRUE(QFileInfo(OptionsPath()).isDir());
}

TEST_F(OptionsWindowTest, TheFontSizeChosenAppliesToTheNextPageWritten)
{
    // Font size 0 writes the text alone; other sizes wrap it in a font tag, with each line ending
    // in CRLF.
    const std::pair<int, QByteArray> cases[] = {
        {0, "abc\r\n"},
        {3, "<font size=3>\r\nabc\r\n</font>\r\n"},
        {12, "<font size=12>\r\nabc\r\n</font>\r\n"},
    };
    Start();
    for (const auto& [size, page] : cases) {
        SetOptionsFile(kDefaultFile);
        OptionsWizard* w = OpenWizard();
        ASSERT_NE(w, nullptr);
        Ui(*w).fontSizeList->setCurrentIndex(size);
        w->SaveChoices();
        // The page takes its size from the session's options, so this checks that the choice
        // reached memory, not just the file.
        session->Pages().Write(QStringLiteral("abc"), session->Options().QuestionFontSize);
        EXPECT_EQ(TestDataTree::Read(tree.PageFile()), page) << size;
        EXPECT_TRUE(WizardGone());
    }
}

}  // namespace
