// Makes the screenshots of the README from the real windows: the program's
// state and main window over a temporary data tree, with the sample banks in
// the Questions folder beside this program. A domain quiz is chosen, started
// and answered, partly wrongly, and these pictures are saved:
//   question-page.png  the main window during a question
//   overview.png       the overview of the questions reached, one flagged
//   review.png         the review of the whole run, from the results
//   export.png         the first page of the run's PDF report
//   practise-missed.png the main window with the quiz of the misses chosen
//   progress.png       the progress window after a run of every quiz
//   custom-exam.png    the custom exam window, two domains ticked
//   results.png        the results window after that custom exam, with its
//                      verdict and its table by domain
//   question-several.png the main window during a question with several
//                      right answers ("Choose two."), of the quiz that holds
//                      every kind of question
//   main-window-de.png the main window of a German user during a quiz
//
// Usage: qav-screenshots OUTPUT_FOLDER
// Runs on any Qt platform; on a display without a desktop (Xvfb) the windows
// look as they do with Qt's own style.
#include "app/Session.h"
#include "app/ui/ApplicationIdentity.h"
#include "app/ui/MainWindow.h"
#include "exam/QuestionAnswers.h"
#include "exam/ui/CustomExamWindow.h"
#include "exam/ui/ExamPanel.h"
#include "exam/ui/OverviewWindow.h"
#include "questionbank/PassPhraseSetting.h"
#include "results/ui/CloseExplanationDialog.h"
#include "results/RunReport.h"
#include "results/ui/ResultsWindow.h"
#include "results/ui/ReviewWindow.h"
#include "savedwork/ui/ProgressWindow.h"
#include "savedwork/ui/MissedQuestionsMenu.h"
#include "settings/OptionsFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace qav;

// Answers every message box at once, every question with No and every file
// question with Cancel, never ends
// the process, and draws the same question order on every run.
// A select entry, the save question answered No: whether the bank is loaded
// and ready to start.
bool Selected(Session& session, BankKind kind, int index)
{
    session.SelectBank(kind, index);
    return session.Bank().Count() > 0 && !session.Run().Started();
}

class ScreenshotPlatform final : public PlatformServices {
public:
    ScreenshotPlatform(QString appData, QString programFolder)
        : appData_(std::move(appData)), programFolder_(std::move(programFolder))
    {
    }

    void MessageBox(const QString& text, const QString& title, Icon) override
    {
        const QString oneLine = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        std::fprintf(stderr, "[%s] %s\n", qPrintable(title), qPrintable(oneLine));
    }
    void AskYesNo(const QString& text, const QString& title, ReplyHandler replied) override
    {
        MessageBox(text + QStringLiteral(" (No)"), title, Icon::None);
        replied(Reply::No);
    }
    QString ChooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    void DismissQuestions() override {}
    // The screenshots are of a program that runs on: an end is a failure.
    [[noreturn]] void EndProgram(int status) override
    {
        std::fprintf(stderr, "the program ended with status %d\n", status);
        std::exit(status == 0 ? 1 : status);
    }
    QDateTime Now() override { return QDateTime::currentDateTime(); }
    quint64 RandomSeed() override { return 20261212; }
    QString CommonAppDataFolder() override { return appData_; }
    QString ProgramFolder() override { return programFolder_; }
    void Beep() override {}


private:
    QString appData_;
    QString programFolder_;
};

// Lets the windows lay themselves out and paint, for at least the given time.
void Settle(int milliseconds = 300)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

bool Save(QWidget& window, const QString& path)
{
    Settle();
    const bool saved = window.grab().save(path, "PNG");
    std::fprintf(stderr, "%s %s\n", saved ? "Saved" : "Could not save", qPrintable(path));
    return saved;
}

// Clicks the button of that object name in window, as a candidate would.
bool Click(QWidget& window, const char* name)
{
    auto* button = window.findChild<QAbstractButton*>(QLatin1String(name));
    if (button == nullptr) {
        std::fprintf(stderr, "no button %s in %s\n", name, qPrintable(window.objectName()));
        return false;
    }
    button->click();
    return true;
}

// The question on screen, as answering it sees it.
QuestionAnswers QuestionOnScreen(const Session& session)
{
    return QuestionAnswers::Of(session.Bank().Question(session.Run().QuestionAt(session.Run().CurrentPosition())));
}

// Chooses an answer to the question on screen as a candidate would, with its
// round buttons or its check boxes: the right one, or a wrong one (another
// choice; for several right answers, as many choices with the first right
// one swapped for the first wrong one).
bool ChooseAnswer(QWidget& window, const Session& session, bool wrong)
{
    const QuestionAnswers question = QuestionOnScreen(session);
    const int count = question.ChoiceCount();
    if (!question.TakesSeveral()) {
        const int right = std::max(ButtonOf(question.RightChoice()), 1);
        const int chosen = wrong ? right % count + 1 : right;
        return Click(window, QByteArray("Option" + QByteArray::number(chosen)).constData());
    }
    Answer answer = question.RightAnswer();
    if (wrong) {
        for (int n = 1; n <= count; ++n)
            if (!answer.Has(ChoiceOfButton(n))) {
                answer = answer.Toggled(answer.Choices().front()).Toggled(ChoiceOfButton(n));
                break;
            }
    }
    for (const Choice choice : answer.Choices())
        if (!Click(window, QByteArray("Check" + QByteArray::number(ButtonOf(choice))).constData()))
            return false;
    return true;
}

// Answers the question on screen and moves on.
bool AnswerQuestion(QWidget& window, const Session& session, bool wrong)
{
    return ChooseAnswer(window, session, wrong) && Click(window, "Command2");
}

// Closes the results through "Close Explanation" and its "Yes".
bool CloseResults(ResultsWindow& results)
{
    if (!Click(results, "Command3"))
        return false;
    Settle();
    if (!results.ClosingQuestion() || !Click(*results.ClosingQuestion(), "Command2"))
        return false;
    Settle();
    return true;
}

// The first page of a report as the PDF export lays it out on A4 (at 96 dpi,
// margins of 15 mm), drawn into a picture.
bool SaveReportPage(const QString& html, const QString& path)
{
    const QSize page(794, 1123);
    const int margin = 57;
    QTextDocument document;
    document.setHtml(html);
    document.setPageSize(QSizeF(page.width() - 2 * margin, page.height() - 2 * margin));
    QImage image(page, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(margin, margin);
    document.drawContents(&painter, QRectF(QPointF(0, 0), document.pageSize()));
    painter.end();
    const bool saved = image.save(path, "PNG");
    std::fprintf(stderr, "%s %s\n", saved ? "Saved" : "Could not save", qPrintable(path));
    return saved;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qav-demo"));
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc != 2) {
        std::fprintf(stderr, "usage: qav-screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(output)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    // A fresh machine: the installed data folders and the default options.
    QTemporaryDir machine;
    const QString appData = machine.path() + QStringLiteral("/");
    const QString userFolder = appData + QStringLiteral("QORVA/MERIX/All/User");
    QDir().mkpath(appData + QStringLiteral("QORVA/MERIX/All/Log"));
    QDir().mkpath(userFolder);
    QFile options(userFolder + QStringLiteral("/option.usr"));
    if (!options.open(QIODevice::WriteOnly) || options.write(kDefaultOptionsText.toByteArray()) < 0)
        return 1;
    options.close();

    ScreenshotPlatform platform(appData, QCoreApplication::applicationDirPath());
    // The English plural forms ("16 questions"), as the program installs them.
    InstallTranslations(platform.ProgramFolder(), QLocale(QStringLiteral("en_US")));
    Session session(platform, InstallationPassPhrase());
    MainWindow window(session);
    window.StartUp();
    window.show();
    if (session.Catalogue().QuizCount == 0) {
        std::fprintf(stderr, "no domain quiz in %s/Questions\n", qPrintable(platform.ProgramFolder()));
        return 1;
    }

    // The second sample quiz, started and answered, three questions wrongly;
    // the picture of the run shows question 4 with its choice made.
    const int quiz = session.Catalogue().QuizCount > 1 ? 1 : 0;
    if (!Selected(session, BankKind::Quiz, quiz))
        return 1;
    ExamPanel& exam = window.Exam();
    exam.StartRun();
    const int count = session.Bank().Count();
    bool shotQuestion = false;
    for (int position = 1; position <= count; ++position) {
        const bool wrong = position == 2 || position == 5 || position == 9;
        if (!ChooseAnswer(window, session, wrong))
            return 1;
        if (position == 4) {
            // The time left shows from the countdown's first second.
            Settle(1100);
            if (!Save(window, output + QStringLiteral("/question-page.png")))
                return 1;
            shotQuestion = true;
            // Question 4 flagged for review, and the overview of the four
            // questions reached.
            if (!Click(window, "flagButton"))
                return 1;
            exam.ShowOverview();
            if (exam.Overview() == nullptr
                || !Save(*exam.Overview(), output + QStringLiteral("/overview.png")))
                return 1;
            exam.CloseOverview();
            // The flag off again, so the finish asks nothing.
            if (!Click(window, "flagButton"))
                return 1;
            Settle();
        }
        if (!Click(window, "Command2"))
            return 1;
    }
    ResultsWindow* results = window.Results();
    if (!shotQuestion || results == nullptr) {
        std::fprintf(stderr, "the run did not reach the results\n");
        return 1;
    }

    // The whole run reviewed, and the first page of its PDF report.
    if (!Click(*results, "reviewButton") || !results->Review()
        || !Save(*results->Review(), output + QStringLiteral("/review.png")))
        return 1;
    if (!SaveReportPage(RunReportHtml(session.Run(), session.Bank(), platform.Now()), output + QStringLiteral("/export.png")))
        return 1;

    // Back to the main window, and the three misses offered for practice.
    if (!CloseResults(*results))
        return 1;
    if (window.MissedMenu().Entries().empty())
        return 1;
    window.MissedMenu().Entries()[0]->trigger();
    if (!Save(window, output + QStringLiteral("/practise-missed.png")))
        return 1;

    // A few more runs, so that the progress window has a line and bars: every
    // quiz once, and the second quiz again, better.
    const auto runQuiz = [&](int index, int wrongEvery) {
        if (!Selected(session, BankKind::Quiz, index))
            return false;
        exam.StartRun();
        for (int position = 1; position <= session.Bank().Count(); ++position)
            if (!AnswerQuestion(window, session, position % wrongEvery == 0))
                return false;
        return window.Results() != nullptr && CloseResults(*window.Results());
    };
    for (int index = 0; index < session.Catalogue().QuizCount; ++index)
        if (!runQuiz(index, 2 + index))
            return 1;
    if (!runQuiz(quiz, 7))
        return 1;
    window.ShowProgress();
    if (window.Progress() == nullptr || !Save(*window.Progress(), output + QStringLiteral("/progress.png")))
        return 1;
    window.Progress()->close();

    // A custom exam of the first two domains, their missed counts from the
    // runs above; answered, every fourth question wrongly, its results show
    // the verdict and each domain's share.
    window.OpenCustomExam();
    CustomExamWindow* custom = window.CustomExam();
    auto* domains = custom != nullptr ? custom->findChild<QListWidget*>(QStringLiteral("domainList")) : nullptr;
    if (domains == nullptr || domains->count() < 2)
        return 1;
    domains->item(0)->setCheckState(Qt::Checked);
    domains->item(1)->setCheckState(Qt::Checked);
    // Wide enough for the domains' whole lines, as a candidate would widen it.
    Settle();
    const int room = domains->sizeHintForColumn(0) - domains->viewport()->width() + 8;
    if (room > 0)
        custom->resize(custom->width() + room, custom->height());
    if (!Save(*custom, output + QStringLiteral("/custom-exam.png")) || !Click(*custom, "startCustomExam"))
        return 1;
    Settle();
    if (session.Bank().Count() == 0 || session.Run().Started())
        return 1;
    exam.StartRun();
    for (int position = 1; position <= session.Bank().Count(); ++position)
        if (!AnswerQuestion(window, session, position % 4 == 0))
            return 1;
    if (window.Results() == nullptr || !Save(*window.Results(), output + QStringLiteral("/results.png"))
        || !CloseResults(*window.Results()))
        return 1;

    // The quiz that holds every kind of question, at its first question with
    // several right answers that says how many to choose, both checked.
    int kinds = -1;
    for (int index = 0; index < session.Catalogue().QuizCount; ++index)
        if (session.Catalogue().QuizList[size_t(index)].FileName.startsWith(QStringLiteral("domain-security-controls")))
            kinds = index;
    if (kinds < 0 || !Selected(session, BankKind::Quiz, kinds)) {
        std::fprintf(stderr, "no quiz domain-security-controls in %s/Questions\n", qPrintable(platform.ProgramFolder()));
        return 1;
    }
    exam.StartRun();
    bool shotSeveral = false;
    for (int position = 1; position <= session.Bank().Count(); ++position) {
        if (!shotSeveral && QuestionOnScreen(session).TakesSeveral()
            && session.Bank().Question(session.Run().QuestionAt(position)).Hint == ChooseHint::Count) {
            if (!ChooseAnswer(window, session, false))
                return 1;
            Settle(1100);
            if (!Save(window, output + QStringLiteral("/question-several.png")))
                return 1;
            shotSeveral = true;
            if (!Click(window, "Command2"))
                return 1;
            continue;
        }
        if (!AnswerQuestion(window, session, false))
            return 1;
    }
    if (!shotSeveral || window.Results() == nullptr || !CloseResults(*window.Results())) {
        std::fprintf(stderr, "no question with several right answers reached\n");
        return 1;
    }

    // The main window of a German user, during the same quiz: the windows
    // take their texts when they are made, so a new one is made after the
    // translation is installed.
    if (!InstallTranslations(platform.ProgramFolder(), QLocale(QStringLiteral("de_DE")))) {
        std::fprintf(stderr, "no German translation in %s/translations\n", qPrintable(platform.ProgramFolder()));
        return 1;
    }
    window.hide();
    Session german(platform, InstallationPassPhrase());
    MainWindow germanWindow(german);
    germanWindow.StartUp();
    germanWindow.show();
    if (!Selected(german, BankKind::Quiz, quiz))
        return 1;
    germanWindow.Exam().StartRun();
    if (!ChooseAnswer(germanWindow, german, false))
        return 1;
    Settle(1100);
    return Save(germanWindow, output + QStringLiteral("/main-window-de.png")) ? 0 : 1;
}