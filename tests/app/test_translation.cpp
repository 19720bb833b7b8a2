// The program's translations: every shipped translation is complete and keeps
// the placeholders and access keys of its source texts, a German user sees the
// windows in German, and an English user sees the program's own texts.
#include "app/ui/ApplicationIdentity.h"
#include "app/ui/ExitConfirmation.h"
#include "Controls.h"
#include "exam/Countdown.h"
#include "exam/ExamRun.h"
#include "MainWindowFixture.h"
#include "savedwork/ScoreProgress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>
#include <QXmlStreamReader>
#include <chrono>
#include <gtest/gtest.h>

namespace qav {
namespace {

using test::Ui;

// One message of a .ts file: its context, source and translation. It also records whether the
// translation is finished, which ReadTs sets false whenever the translation element carries any
// type attribute.
struct Message {
    QString context;
    QString source;
    QString translation;
    bool finished = true;
};

// Walks the XML start elements in order. A name element sets the context for the messages after
// it, each message element opens a new entry, and the source and translation elements fill that
// entry. A source or translation before any message is ignored. An open failure or an XML error
// fails the test but still returns what was read.
std::vector<Message> ReadTs(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<Message> messages;
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            // IncludeChildElements also gathers the text of nested elements, so markup inside an
            // element does not stop the read.
            context = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QLatin1String("message")) {
            messages.push_back({context, {}, {}, true});
        } else if (xml.name() == QLatin1String("source") && !messages.empty()) {
            messages.back().source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QLatin1String("translation") && !messages.empty()) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            messages.back().finished = type.isEmpty();
            messages.back().translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// The placeholders %1 to %99 a text uses, as a set.
QSet<QString> Placeholders(const QString& text)
{
    // Static so the pattern is built once. "%n" has no digits and is not matched, so plural
    // placeholders are left out of the comparison; "%1 of %2" gives {"%1", "%2"}.
    static const QRegularExpression placeholder(QStringLiteral("%\\d+"));
    QSet<QString> found;
    for (const auto& m : placeholder.globalMatch(text))
        found.insert(m.captured());
    return found;
}

// Access keys: a single "&" before a character ("&&" is an ampersand).
int AccessKeys(const QString& text)
{
    int keys = 0;
    // Stops one short of the end, so a trailing lone "&" is not counted. The index skips the
    // character after each "&". For example, "E&xit" counts one, "&&" none, and "a&&&b" one: the
    // pair is skipped, then the third "&" before "b" counts.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            ++keys;
        ++i;
    }
    return keys;
}

TEST(Translations, EveryShippedTranslationIsCompleteAndKeepsPlaceholdersAndAccessKeys)
{
    // QAV_TS_DIR comes from a macro; finding no .ts files fails at once, rather than passing with
    // nothing checked.
    const QStringList files = QDir(QStringLiteral(QAV_TS_DIR)).entryList({QStringLiteral("*.ts")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        const auto messages = ReadTs(QStringLiteral(QAV_TS_DIR "/") + name);
        EXPECT_FALSE(messages.empty()) << name.toStdString();
        for (const Message& m : messages) {
            const std::string where =
                name.toStdString() + " " + m.context.toStdString() + ": " + m.source.toStdString();
            // A translation passes only if it is both finished and non-empty.
            EXPECT_TRUE(m.finished && !m.translation.isEmpty()) << where;
            // Comparing sets lets a translation reorder its placeholders, but not drop, add or
            // change one.
            EXPECT_EQ(Placeholders(m.translation), Placeholders(m.source)) << where;
            // Only the number of access keys must match, so the key may sit on a different letter
            // in the translation.
            EXPECT_EQ(AccessKeys(m.translation), AccessKeys(m.source)) << where;
        }
    }
}

class TranslatedWindows : public test::MainWindowFixture {
protected:
    // Removes and deletes every translator the application owns, so one test's language does not
    // carry into the next.
    ~TranslatedWindows() override
    {
        for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }
};

TEST_F(TranslatedWindows, AnEnglishUserSeesTheProgramsOwnTexts)
{
    // Each English locale and C are expected to make InstallTranslations return false.
    for (const char* name : {"en_US", "en_GB", "C"}) {
        EXPECT_FALSE(InstallTranslations(QStringLiteral(QAV_BUILD_DIR), QLocale(QString::fromLatin1(name)))) << name;
    }
    MainWindow& form = Start();
    EXPECT_EQ(Ui(form).fileMenu->title(), QStringLiteral("&File"));
    EXPECT_EQ(Ui(form).exitAction->text(), QStringLiteral("E&xit QAV Demo"));
    // The English texts' plural forms come with the program for every user.
    const QList<QTranslator*> installed = QCoreApplication::instance()->findChildren<QTranslator*>();
    ASSERT_FALSE(installed.isEmpty());
    for (const QTranslator* t : installed)
        EXPECT_EQ(t->translate("qav::ExamRun", "%n questions are flagged for review. Finish anyway?", nullptr, 1),
                  QStringLiteral("%n question is flagged for review. Finish anyway?"));
}

// A text that shows a count takes the plural form of its count, in English
// and in German.
TEST_F(TranslatedWindows, CountsTakeThePluralFormOfTheirNumber)
{
    using std::chrono::minutes, std::chrono::seconds;
    // The warnings of runs of 10 and 20 minutes and of 10 and 20 seconds come
    // at n minutes and n seconds left.
    const auto texts = [](int n) {
        // Every entry takes the count n, and the warnings get durations of 10*n. So n=1 passes 10
        // minutes and 10 seconds, which the expected texts read as 1 minute and 1 second left.
        return QStringList{FinishWithFlagsQuestion(n), SkippedScoresNote(n),
                           WarningText(n == 1 ? TimeWarning::Last : TimeWarning::Early, minutes(10 * n)),
                           WarningText(TimeWarning::Last, seconds(10 * n))};
    };
    EXPECT_EQ(texts(1), (QStringList{QStringLiteral("1 question is flagged for review. Finish anyway?"),
                                     QStringLiteral("1 saved score could not be read and is not shown."),
                                     QStringLiteral("1 minute left"), QStringLiteral("1 second left")}));
    EXPECT_EQ(texts(2), (QStringList{QStringLiteral("2 questions are flagged for review. Finish anyway?"),
                                     QStringLiteral("2 saved scores could not be read and are not shown."),
                                     QStringLiteral("2 minutes left"), QStringLiteral("2 seconds left")}));

    // From here the same calls must return German texts, with the German plural forms.
    ASSERT_TRUE(InstallTranslations(QStringLiteral(QAV_BUILD_DIR), QLocale(QStringLiteral("de_DE"))));
    EXPECT_EQ(
        texts(1),
        (QStringList{QStringLiteral("1 Frage ist zur Überprüfung markiert. Trotzdem abschließen?"),
                     QStringLiteral("1 gespeichertes Ergebnis konnte nicht gelesen werden und wird nicht angezeigt."),
                     QStringLiteral("Noch 1 Minute"), QStringLiteral("Noch 1 Sekunde")}));
    EXPECT_EQ(texts(2),
              (QStringList{
                  QStringLiteral("2 Fragen sind zur Überprüfung markiert. Trotzdem abschließen?"),
                  QStringLiteral("2 gespeicherte Ergebnisse konnten nicht gelesen werden und werden nicht angezeigt."),
                  QStringLiteral("Noch 2 Minuten"), QStringLiteral("Noch 2 Sekunden")}));
}

TEST_F(TranslatedWindows, AGermanUserSeesGermanWindows)
{
    ASSERT_TRUE(InstallTranslations(QStringLiteral(QAV_BUILD_DIR), QLocale(QStringLiteral("de_DE"))));
    MainWindow& form = Start();
    EXPECT_EQ(Ui(form).fileMenu->title(), QStringLiteral("&Datei"));
    EXPECT_EQ(Ui(form).exitAction->text(), QStringLiteral("QAV Demo &beenden"));
    // A dialog built with no parent also picks up the installed German translation.
    ExitConfirmation confirmation(nullptr);
    EXPECT_EQ(confirmation.windowTitle(), QStringLiteral("QAV Demo beenden"));
}

}  // namespace
}  // namespace qav
