// The memory "View Progress" takes over a full catalogue: the resident memory
// (VmRSS) of the program idle with its main window shown and its practise
// counts in, then with the
// progress of all 46 full exams (five kept scores each) open, then after it
// was closed and opened again. Prints the figures in KiB and the growth over
// the idle program. The data tree is written by a child process first, so
// that none of that work stays in the figures.
//
//   qav_progress_memory [banks]      (46 unless given)
#include "app/Session.h"
#include "app/ui/MainWindow.h"
#include "FakePlatform.h"
#include "FullBank.h"
#include "questionbank/BankWriter.h"
#include "questionbank/Catalogue.h"
#include "questionbank/CipherText.h"
#include "questionbank/QuestionFileLoader.h"
#include "savedwork/ProgressFiles.h"
#include "savedwork/SavedRun.h"
#include "savedwork/ui/ProgressWindow.h"
#include "TestDataTree.h"

#include <QApplication>
#include <QFile>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using namespace qav;

const QString kPassPhrase = QStringLiteral("R#4tuv&Gm2!pWk9*bNe%");

// The resident and the peak resident memory of this process, in KiB.
long StatusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ':';
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    return -1;
}

// Banks of 1000 questions shaped like the real ones and five finished runs of
// each, as the program's own writers write them.
void WriteTree(const test::TestDataTree& tree, int banks)
{
    const QByteArray bytes = EncipherBankLines(ComposeBankLines(bench::FullBankContent(QStringLiteral("QAV Demo Memory"))), kPassPhrase);
    const QuestionBank bank = LoadQuestionData(bytes, kPassPhrase).Bank;
    for (int b = 0; b < banks; ++b) {
        const QString name = QStringLiteral("exam%1.qst").arg(b, 2, 10, QLatin1Char('0'));
        test::TestDataTree::Write(tree.QuestionsFolder() + u'/' + name, bytes);
        for (int slot = 1; slot <= kScoreSlots; ++slot) {
            RunSnapshot run;
            for (int p = 1; p <= bank.Count(); ++p) {
                const int q = (p + slot * 37 - 1) % bank.Count() + 1;
                run.Order.push_back(q);
                run.Answers.push_back((p + slot) % 5 == 0 ? Choice::None : ChoiceOfLetter(bank.Question(q).Answer));
            }
            run.CurrentPosition = run.FurthestPosition = bank.Count() + 1;
            WriteSavedFile(ScoreFilePath(ProgressFilePath(tree.UserFolder(), name), slot), SavedRunText(run));
        }
    }
}

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv)
{
    const int banks = argc > 1 ? std::atoi(argv[1]) : kCatalogueSlots;
    test::TestDataTree tree;
    if (const pid_t child = fork(); child == 0) {
        WriteTree(tree, banks);
        std::_Exit(0);
    } else if (int status = 0; child < 0 || waitpid(child, &status, 0) != child || status != 0) {
        std::fprintf(stderr, "the data tree could not be written\n");
        return 1;
    }

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    test::FakePlatform platform;
    tree.Install(platform);
    Session session(platform, kPassPhrase, QString());
    MainWindow window(session);
    window.StartUp();
    window.show();
    Settle();
    // The practise counts the start-up left pending, all in.
    session.CountMisses();
    Settle();
    const long idle = StatusKiB("VmRSS");

    window.ShowProgress();
    Settle();
    const long open = StatusKiB("VmRSS");
    const size_t shown = window.Progress() ? window.Progress()->Report().Banks.size() : 0;
    window.Progress()->close();
    Settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window.ShowProgress();
    Settle();
    const long again = StatusKiB("VmRSS");

    std::printf("banks shown      %zu\n", shown);
    std::printf("idle VmRSS       %ld KiB\n", idle);
    std::printf("progress open    %ld KiB (+%ld KiB)\n", open, open - idle);
    std::printf("opened again     %ld KiB (+%ld KiB)\n", again, again - idle);
    std::printf("peak VmHWM       %ld KiB\n", StatusKiB("VmHWM"));
    return shown == size_t(banks) ? 0 : 1;
}
