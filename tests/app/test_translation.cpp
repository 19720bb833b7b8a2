// The program's translations: every shipped translation is complete and keeps
// the placeholders and access keys of its source texts, a German user sees the
// windows in German, and an English user sees the program's own texts.
#include "app/ui/ApplicationIdentity.h"
#include "app/ui/ExitConfirmation.h"
#include "Controls.h"
#include "MainWindowFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace qav {
namespace {

using test::Ui;

struct Message {
    QString context;
    QString source;
    QString translation;
    bool finished = true;
};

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
    const QStringList files = QDir(QStringLiteral(QAV_TS_DIR)).entryList({QStringLiteral("*.ts")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        const auto messages = ReadTs(QStringLiteral(QAV_TS_DIR "/") + name);
        EXPECT_FALSE(messages.empty()) << name.toStdString();
        for (const Message& m : messages) {
            const std::string where =
                name.toStdString() + " " + m.context.toStdString() + ": " + m.source.toStdString();
            EXPECT_TRUE(m.finished && !m.translation.isEmpty()) << where;
            EXPECT_EQ(Placeholders(m.translation), Placeholders(m.source)) << where;
            EXPECT_EQ(AccessKeys(m.translation), AccessKeys(m.source)) << where;
        }
    }
}

class TranslatedWindows : public test::MainWindowFixture {
protected:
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
    for (const char* name : {"en_US", "en_GB", "C"}) {
        EXPECT_FALSE(InstallTranslations(QStringLiteral(QAV_BUILD_DIR), QLocale(QString::fromLatin1(name)))) << name;
    }
    MainWindow& form = Start();
    EXPECT_EQ(Ui(form).fileMenu->title(), QStringLiteral("&File"));
    EXPECT_EQ(Ui(form).exitAction->text(), QStringLiteral("E&xit QAV Demo"));
}

TEST_F(TranslatedWindows, AGermanUserSeesGermanWindows)
{
    ASSERT_TRUE(InstallTranslations(QStringLiteral(QAV_BUILD_DIR), QLocale(QStringLiteral("de_DE"))));
    MainWindow& form = Start();
    EXPECT_EQ(Ui(form).fileMenu->title(), QStringLiteral("&Datei"));
    EXPECT_EQ(Ui(form).exitAction->text(), QStringLiteral("QAV Demo &beenden"));
    ExitConfirmation confirmation(nullptr);
    EXPECT_EQ(confirmation.windowTitle(), QStringLiteral("QAV Demo beenden"));
}

}  // namespace
}  // namespace qav
