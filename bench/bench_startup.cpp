// The program's start-up, side by side in one run with a bare Qt window of
// the same size (960x720): the program over 31 full banks with no history,
// the same with a full history (five kept scores of each bank), and the bare
// window. A second reference, the same bare window showing one line of text
// in a QLabel, pays the font set-up that any window with text pays; its
// ratios are printed beside the first, which stays the yardstick. Each round
// starts one process of each, in an order that turns from round to round;
// every process is this program started again in one of its child modes.
// A start-up's figure is the wall time from just before the process is
// started to the end of its main window's first paint: the
// program shows its splash, which is closed as a key closes it once painted,
// then starts up and shows its main window, as main() does. Prints the
// medians, the ratios to both references, and the same for the time the
// child spent after main() began (in-process).
//
//   qav_bench_startup [rounds [--compare OTHER]]   (15 rounds unless given,
//                                                  one more to warm up)
//   qav_bench_startup --install DIR
//
// OTHER is another build of this program (an older one, say), measured in
// the same rounds; its ratios are to the same bare window.
//
// The second writes the two installations under DIR and says how to start
// each by hand, and the two bare windows, e.g. under valgrind
// --tool=callgrind to profile a start-up.
//
// The platform is QT_QPA_PLATFORM's, else xcb when DISPLAY is set (a real
// desktop or Xvfb), else offscreen. The program runs
// with its own platform services; its data tree is in QAV_COMMON_APPDATA and
// its Questions folder beside a copy of this executable.
#include "app/Session.h"
#include "app/ui/ApplicationIdentity.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SplashScreen.h"
#include "common/ui/QtPlatformServices.h"
#include "FullBank.h"
#include "questionbank/BankWriter.h"
#include "questionbank/Catalogue.h"
#include "questionbank/CipherText.h"
#include "questionbank/PassPhraseSetting.h"
#include "questionbank/QuestionFileLoader.h"
#include "savedwork/ProgressFiles.h"
#include "savedwork/SavedRun.h"
#include "savedwork/ScoreHistory.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace qav;
using qav::bench::FinishedRun;

constexpr int kBanks = 31;

std::int64_t NowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// --- The child: one start-up, then its times on stdout. -------------------

std::int64_t childBegan = 0;

// Calls done() once, after the first paint of window has been handled (a
// queued call runs once the paint and its flush are over).
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget& window, std::function<void()> done) : done_(std::move(done)) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(this, done_, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> done_;
    bool seen_ = false;
};

[[noreturn]] void Painted()
{
    std::printf("%lld %lld\n", static_cast<long long>(NowNs()), static_cast<long long>(NowNs() - childBegan));
    std::fflush(stdout);
    std::_Exit(0);
}

// withText: one line of text in a QLabel on the window.
int BareChild(int argc, char** argv, bool withText)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(960, 720);
    if (withText)
        (new QLabel(QStringLiteral("QAV Demo"), &window))->move(20, 20);
    FirstPaint painted(window, [] { Painted(); });
    window.show();
    return app.exec();
}

// main() of the program, its splash closed by the bench once painted.
int ProgramChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qav-demo"));
    SetDesktopFileName();
    QApplication::setQuitOnLastWindowClosed(false);
    QtPlatformServices platform;
    InstallTranslations(platform.ProgramFolder(), QLocale());
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    Session session(platform, InstallationPassPhrase(),
                    config.isEmpty() ? QString() : config + QStringLiteral("/qav-demo.ini"));
    MainWindow window(session);
    FirstPaint painted(window, [] { Painted(); });
    auto* splash = new SplashScreen;
    QObject::connect(splash, &SplashScreen::closed, &window, [&window] {
        window.StartUp();
        window.show();
    });
    QObject::connect(&window, &MainWindow::firstPainted, &window, [] { SetApplicationIdentity(); });
    FirstPaint splashPainted(*splash, [splash] { splash->CloseSplash(); });
    splash->show();
    return app.exec();
}

// --- The parent: the trees, the rounds, the figures. ----------------------

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

// An installation: the program folder (a copy of this executable and the
// Questions folder with kBanks full banks) and the data tree, with five
// scores of every bank when scored.
struct Installation {
    QString programFolder;
    QString dataRoot;
};

Installation Install(const QString& under, const QString& self, const QByteArray& bankBytes,
                     const QuestionBank& bank, bool scored)
{
    Installation in{under + QStringLiteral("/program"), under + QStringLiteral("/data/")};
    const DataPaths paths = DataPaths::Under(in.dataRoot, in.programFolder);
    for (const QString& folder : {paths.QuestionsFolder, paths.LogFolder, paths.UserFolder})
        if (!QDir().mkpath(folder))
            std::abort();
    if (!QFile::copy(self, in.programFolder + QStringLiteral("/qav_bench_startup")))
        std::abort();
    QFile(in.programFolder + QStringLiteral("/qav_bench_startup"))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    for (int b = 0; b < kBanks; ++b) {
        const QString name = QStringLiteral("exam%1.qst").arg(b, 2, 10, QLatin1Char('0'));
        WriteFile(paths.QuestionsFolder + name, bankBytes);
        if (scored)
            for (int slot = 1; slot <= kScoreSlots; ++slot)
                WriteSavedFile(ScoreFilePath(ProgressFilePath(paths.UserFolder, name), slot),
                               SavedRunText(FinishedRun(bank, slot)));
    }
    return in;
}

struct Figures {
    std::int64_t wallNs = 0;
    std::int64_t inProcessNs = 0;
};

// Starts executable in mode, with the data root given (if any), and waits
// for its figures.
Figures Run(const QString& executable, const char* mode, const QString& dataRoot)
{
    int out[2];
    if (pipe(out) != 0)
        std::abort();
    const QByteArray exe = QFile::encodeName(executable);
    const QByteArray root = QFile::encodeName(dataRoot);
    const std::int64_t started = NowNs();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (!root.isEmpty())
            setenv("QAV_COMMON_APPDATA", root.constData(), 1);
        execl(exe.constData(), exe.constData(), mode, static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(got));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    long long paintedAt = 0;
    long long inProcess = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0
        || std::sscanf(text.c_str(), "%lld %lld", &paintedAt, &inProcess) != 2) {
        std::fprintf(stderr, "%s %s did not start up\n", exe.constData(), mode);
        std::exit(1);
    }
    return {paintedAt - started, inProcess};
}

double MedianMs(std::vector<std::int64_t> ns)
{
    std::sort(ns.begin(), ns.end());
    return double(ns[ns.size() / 2]) / 1e6;
}

// The installation with no history and the one with a full history of the
// program built as executable, under dir.
std::pair<Installation, Installation> InstallBoth(const QString& dir, const QString& executable)
{
    const QByteArray bytes = EncipherBankLines(
        ComposeBankLines(bench::FullBankContent(QStringLiteral("QAV Demo Start-up"))), DefaultPassPhrase());
    const QuestionBank bank = LoadQuestionData(bytes, DefaultPassPhrase()).Bank;
    const Installation empty = Install(dir + QStringLiteral("/empty"), executable, bytes, bank, false);
    const Installation full = Install(dir + QStringLiteral("/full"), executable, bytes, bank, true);
    return {empty, full};
}

QString SelfPath()
{
    return QFile::decodeName(std::filesystem::read_symlink("/proc/self/exe").c_str());
}

// other: another build of this program (an older one, say) measured in the
// same rounds, or empty.
int Parent(int rounds, const QString& other)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", qgetenv("DISPLAY").isEmpty() ? "offscreen" : "xcb");
    QTemporaryDir dir;
    const QString selfPath = SelfPath();

    struct Case {
        std::string name;
        QString executable;
        const char* mode;
        QString dataRoot;
        std::vector<std::int64_t> wall, inProcess;
    };
    std::vector<Case> cases{{"bare window 960x720", selfPath, "--bare", QString(), {}, {}},
                            {"bare window, one label", selfPath, "--bare-text", QString(), {}, {}}};
    const auto addProgram = [&](const QString& executable, const QString& under, const std::string& label) {
        const auto [empty, full] = InstallBoth(dir.filePath(under), executable);
        cases.push_back({label + "no history", empty.programFolder + QStringLiteral("/qav_bench_startup"),
                         "--program", empty.dataRoot, {}, {}});
        cases.push_back({label + "full history", full.programFolder + QStringLiteral("/qav_bench_startup"),
                         "--program", full.dataRoot, {}, {}});
    };
    addProgram(selfPath, QStringLiteral("this"), "program, ");
    if (!other.isEmpty())
        addProgram(other, QStringLiteral("other"), "other build, ");

    // Round 0 warms the caches and lets the program make its progress files.
    for (int round = 0; round <= rounds; ++round) {
        for (size_t i = 0; i < cases.size(); ++i) {
            Case& c = cases[(i + size_t(round)) % cases.size()];
            const Figures f = Run(c.executable, c.mode, c.dataRoot);
            if (round > 0) {
                c.wall.push_back(f.wallNs);
                c.inProcess.push_back(f.inProcessNs);
            }
        }
    }
    const double bareWall = MedianMs(cases[0].wall);
    const double bareIn = MedianMs(cases[0].inProcess);
    const double labelWall = MedianMs(cases[1].wall);
    const double labelIn = MedianMs(cases[1].inProcess);
    std::printf("start-up to the main window painted, medians of %d interleaved rounds (%s)\n", rounds,
                qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("ratio: to the bare window; label: to the bare window with one label\n");
    std::printf("%-28s %11s %8s %8s %11s %8s %8s\n", "", "whole (ms)", "ratio", "label", "in-process", "ratio",
                "label");
    for (const Case& c : cases) {
        const double wall = MedianMs(c.wall);
        const double in = MedianMs(c.inProcess);
        std::printf("%-28s %11.1f %7.2fx %7.2fx %11.1f %7.2fx %7.2fx\n", c.name.c_str(), wall, wall / bareWall,
                    wall / labelWall, in, in / bareIn, in / labelIn);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    childBegan = NowNs();
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0)
        return BareChild(argc, argv, false);
    if (argc > 1 && std::strcmp(argv[1], "--bare-text") == 0)
        return BareChild(argc, argv, true);
    if (argc > 1 && std::strcmp(argv[1], "--program") == 0)
        return ProgramChild(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], "--install") == 0) {
        const QString dir = QFileInfo(QFile::decodeName(argv[2])).absoluteFilePath();
        const auto [empty, full] = InstallBoth(dir, SelfPath());
        for (const Installation* in : {&empty, &full})
            std::printf("QAV_COMMON_APPDATA=%s %s/qav_bench_startup --program\n", qPrintable(in->dataRoot),
                        qPrintable(in->programFolder));
        for (const char* bare : {"--bare", "--bare-text"})
            std::printf("%s %s\n", qPrintable(SelfPath()), bare);
        return 0;
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const QString other = argc > 3 && std::strcmp(argv[2], "--compare") == 0 ? QFile::decodeName(argv[3]) : QString();
    return Parent(rounds, other);
}
