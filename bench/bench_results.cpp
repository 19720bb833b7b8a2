// The work behind the results and the saved scores that grows with the banks:
// the quiz of missed questions from five kept scores of a full bank, the
// progress over every bank a catalogue can list with five scores each (loading
// each bank once, or none when the session's cache knows them) and the
// progress window that shows it, with the readiness over those banks as domain
// quizzes, the missed counts of the practise menu over that catalogue, and the
// report of a full run as HTML and as a PDF. Each
// should stay well under the blink of an eye a window can take on a click.
#include "FullBank.h"
#include "exam/ExamRun.h"
#include "questionbank/BankWriter.h"
#include "questionbank/CipherText.h"
#include "questionbank/QuestionFileLoader.h"
#include "results/DomainTrace.h"
#include "results/RunReport.h"
#include "results/ui/ReportPdf.h"
#include "savedwork/MissedQuestions.h"
#include "savedwork/ProgressCache.h"
#include "savedwork/ProgressFiles.h"
#include "savedwork/ReadinessHistory.h"
#include "savedwork/SavedRun.h"
#include "savedwork/ScoreHistory.h"
#include "savedwork/ScoreProgress.h"
#include "savedwork/ui/ProgressWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#ifdef QAV_BENCH_WITH_MCRYPT
#include "questionbank/CipherText.h"
#include "questionbank/RijndaelCipher.h"

#include <mcrypt.h>
#endif

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

using namespace qav;
using qav::bench::FinishedRun;
using qav::bench::FullBankContent;

const QString& Pass()
{
    static const QString pass = DefaultPassPhrase();
    return pass;
}

QuestionBank BankOf(const QByteArray& fileBytes)
{
    return LoadQuestionData(fileBytes, Pass()).Bank;
}

// The run of that score, reopened for its results.
ExamRun ReopenedRun(const QuestionBank& bank, int shift)
{
    ExamRun run;
    run.ResetForBank(QStringLiteral("QAV Demo Bench"), QStringLiteral("exam00.qst"), BankKind::Exam, bank.Count(),
                     std::chrono::seconds(90));
    run.OpenScore(FinishedRun(bank, shift));
    return run;
}

const QDateTime kFirstScore(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC);

// A data tree of 46 full exams (all a catalogue lists of one kind), five kept
// scores each.
struct ScoredTree {
    QTemporaryDir dir;
    QString questions;
    QString user;
    CatalogueLists lists;
    QuestionBank bank;
};

// Windows and laying out text need an application with fonts; no display.
void GuiApp()
{
    static int argc = 1;
    static char name[] = "qav_bench_results";
    static char* argv[] = {name, nullptr};
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    (void)offscreen;
}

const ScoredTree& Tree()
{
    static const std::unique_ptr<ScoredTree> tree = [] {
        auto t = std::make_unique<ScoredTree>();
        t->questions = t->dir.filePath(QStringLiteral("Questions"));
        t->user = t->dir.filePath(QStringLiteral("User"));
        QDir().mkpath(t->questions);
        QDir().mkpath(t->user);
        const QByteArray bytes =
            EncipherBankLines(ComposeBankLines(FullBankContent(QStringLiteral("QAV Demo Bench"))), Pass());
        t->bank = BankOf(bytes);
        for (int b = 0; b < kCatalogueSlots; ++b) {
            const QString name = QStringLiteral("exam%1.qst").arg(b, 2, 10, QLatin1Char('0'));
            QFile bank(t->questions + u'/' + name);
            if (!bank.open(QIODevice::WriteOnly) || bank.write(bytes) != bytes.size())
                std::abort();
            for (int slot = 1; slot <= kScoreSlots; ++slot) {
                const QString path = ScoreFilePath(ProgressFilePath(t->user, name), slot);
                WriteSavedFile(path, SavedRunText(FinishedRun(t->bank, slot)));
                // Saved round by round, every bank's first score before any
                // second, a minute apart: the readiness has enough answers of
                // every domain early, and charts the most moments.
                QFile score(path);
                if (!score.open(QIODevice::ReadWrite)
                    || !score.setFileTime(kFirstScore.addSecs(60 * ((slot - 1) * kCatalogueSlots + b)),
                                          QFileDevice::FileModificationTime))
                    std::abort();
            }
        }
        t->lists = ScanCatalogue(t->questions, [](const QString&) { return QStringLiteral("QAV Demo Bench"); });
        return t;
    }();
    return *tree;
}

void BM_MissedQuestionsQuiz(benchmark::State& state)
{
    const ScoredTree& tree = Tree();
    const QString progress = ProgressFilePath(tree.user, tree.lists.ExamList[0].FileName);
    for (auto _ : state) {
        const BankAnswers answers = ReadBankAnswers(progress, tree.bank.Count());
        const std::vector<int> missed =
            MissedQuestions(answers.ScoresNewestFirst, answers.Practice, AnswerKeyOf(tree.bank));
        const QuestionBank quiz = tree.bank.Subset(missed, MissedQuestionsIntro(QStringLiteral("T"), 1));
        benchmark::DoNotOptimize(quiz.Count());
    }
}
BENCHMARK(BM_MissedQuestionsQuiz)->Unit(benchmark::kMillisecond);

void BM_ProgressOfAFullCatalogue(benchmark::State& state)
{
    const ScoredTree& tree = Tree();
    for (auto _ : state) {
        const ProgressReport report =
            CollectProgress(tree.lists, tree.user, QuestionsFolderLoader(tree.questions + u'/', Pass()));
        if (report.Banks.size() != size_t(kCatalogueSlots) || report.SkippedScores != 0)
            state.SkipWithError("the report is not whole");
        benchmark::DoNotOptimize(report.Banks.data());
    }
}
BENCHMARK(BM_ProgressOfAFullCatalogue)->Unit(benchmark::kMillisecond);

// The counts of the practise menu over a full catalogue: after start-up every
// bank with scores is loaded once for its answer key and its score files and
// practice record are read (cold); a later refresh with nothing changed only
// looks at the files (warm).
void BM_PractiseCountsOfAFullCatalogue(benchmark::State& state)
{
    const ScoredTree& tree = Tree();
    const std::vector<ScoreEntry> scores = ScoreEntries(tree.lists, tree.user);
    const bool cold = state.range(0) == 0;
    ProgressCache keys;
    PractiseCounts counts;
    const auto count = [&] {
        return BanksToPractise(tree.lists, scores, [&](const QString& file) {
            return counts.MissedOf(tree.questions + u'/', tree.user, file, keys, Pass());
        });
    };
    if (!cold)
        count();  // the counts after start-up
    for (auto _ : state) {
        if (cold) {
            keys = ProgressCache();
            counts = PractiseCounts();
        }
        const std::vector<BankToPractise> banks = count();
        if (banks.size() != size_t(kCatalogueSlots) || !banks.back().Missed)
            state.SkipWithError("the counts are not whole");
        benchmark::DoNotOptimize(banks.data());
    }
}
BENCHMARK(BM_PractiseCountsOfAFullCatalogue)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same again with the session's cache, nothing changed since the last
// report: no bank and no score file is read.
void BM_ProgressOfAFullCatalogueAgain(benchmark::State& state)
{
    const ScoredTree& tree = Tree();
    ProgressCache cache;
    (void)CollectProgress(tree.lists, tree.user, tree.questions + u'/', Pass(), cache);
    const int banksRead = cache.BanksRead();
    for (auto _ : state) {
        const ProgressReport report = CollectProgress(tree.lists, tree.user, tree.questions + u'/', Pass(), cache);
        if (report.Banks.size() != size_t(kCatalogueSlots) || report.SkippedScores != 0)
            state.SkipWithError("the report is not whole");
        benchmark::DoNotOptimize(report.Banks.data());
    }
    if (cache.BanksRead() != banksRead)
        state.SkipWithError("a bank was read again");
}
BENCHMARK(BM_ProgressOfAFullCatalogueAgain)->Unit(benchmark::kMillisecond);

// The catalogue of the first banks of the tree: the menus list 31 exams.
// With domains, each is listed as a domain quiz too, so the readiness rests
// on all their scores.
CatalogueLists FirstBanks(int count, bool domains = false)
{
    CatalogueLists lists = Tree().lists;
    lists.ExamCount = std::min(lists.ExamCount, count);
    if (domains) {
        lists.QuizList = lists.ExamList;
        lists.QuizCount = lists.ExamCount;
    }
    return lists;
}

// "View Progress" from the menu entry to the painted window, as the main
// window opens it: made, filled, shown, activated and painted, then closed.
// Over the 31 banks the exam menu lists and over all 46 a catalogue holds; the
// first opening of a session (a cache of its own) and a later one. "readiness"
// 0: the banks listed as exams alone, as the window was first measured; 1: each
// listed as a domain quiz too (the quiz bars and the chooser grow), the window
// without its readiness; 2: the same with it (5 x 1000 answers per domain, a
// full exam of 1000 questions).
void BM_ProgressWindow(benchmark::State& state)
{
    GuiApp();
    const ScoredTree& tree = Tree();
    const bool domains = state.range(2) != 0;
    const bool readiness = state.range(2) == 2;
    const CatalogueLists lists = FirstBanks(int(state.range(0)), domains);
    const bool again = state.range(1) != 0;
    ProgressCache warm;
    ReadinessKeeper warmReadiness;
    if (again) {
        (void)CollectProgress(lists, tree.user, tree.questions + u'/', Pass(), warm);
        if (readiness)
            (void)warmReadiness.Collect(lists, tree.user, tree.questions + u'/', Pass(), warm, 0.7);
    }
    for (auto _ : state) {
        ProgressCache fresh;
        ProgressCache& cache = again ? warm : fresh;
        ReadinessKeeper freshReadiness;
        ReadinessKeeper& kept = again ? warmReadiness : freshReadiness;
        ProgressWindow::Sources sources{
            [&] { return CollectProgress(lists, tree.user, tree.questions + u'/', Pass(), cache); },
            [&] { return ScoreFilesStamp(lists, tree.user, tree.questions + u'/'); }, {}, {}};
        if (readiness) {
            sources.Readiness = [&] {
                return kept.Collect(lists, tree.user, tree.questions + u'/', Pass(), cache, 0.7);
            };
            sources.ReadinessStamp = [&] { return ReadinessFilesStamp(lists, tree.user, tree.questions + u'/'); };
        }
        auto* window = new ProgressWindow(sources, nullptr);
        window->Refresh();
        window->show();
        window->activateWindow();
        QCoreApplication::processEvents();
        window->repaint();
        const size_t series = size_t(lists.ExamCount + (domains ? lists.QuizCount : 0));
        if (window->Report().Banks.size() != series)
            state.SkipWithError("the report is not whole");
        if (readiness
            && (window->Readiness().Now.Domains.size() != size_t(lists.QuizCount) || window->Readiness().Now.LittleEvidence
                || window->Readiness().Now.Answers != lists.QuizCount * kScoreSlots * tree.bank.Count()))
            state.SkipWithError("the readiness is not whole");
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_ProgressWindow)
    ->ArgNames({"banks", "again", "readiness"})
    ->Args({31, 0, 0})
    ->Args({46, 0, 0})
    ->Args({31, 1, 0})
    ->Args({46, 1, 0})
    ->Args({31, 0, 1})
    ->Args({31, 0, 2})
    ->Args({31, 1, 1})
    ->Args({31, 1, 2})
    ->Unit(benchmark::kMillisecond);

// The readiness of the window above in its two steps: gathering the answers
// of 31 domains of five full scores (keys kept in the cache, as when the
// progress report has just read them), and the figures now and for the chart
// (125 of the 155 moments have every domain's first score, thinned to 12).
void BM_ReadinessOfAFullCatalogue(benchmark::State& state)
{
    const ScoredTree& tree = Tree();
    const CatalogueLists lists = FirstBanks(kExamMenuEntries, true);
    ProgressCache cache;
    const ReadinessHistory history = GatherReadinessHistory(lists, tree.user, tree.questions + u'/', Pass(), cache);
    for (auto _ : state) {
        if (state.range(0) == 0)
            benchmark::DoNotOptimize(GatherReadinessHistory(lists, tree.user, tree.questions + u'/', Pass(), cache));
        else
            benchmark::DoNotOptimize(EstimateReadinessOf(history, 0.7));
    }
    const ReadinessReport report = EstimateReadinessOf(history, 0.7);
    state.counters["moments"] = double(history.Moments.size());
    state.counters["charted"] = double(report.History.size());
}
BENCHMARK(BM_ReadinessOfAFullCatalogue)->ArgName("estimate")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

#ifdef QAV_BENCH_WITH_MCRYPT
// The yardstick for the progress over the banks the exam menu lists:
// libmcrypt's rijndael-256 (ECB), a plain C cipher, deciphering every line of
// those 31 banks once, hex already decoded and the key set once. Painting
// their progress should cost about as much.
void BM_McryptDeciphersTheExamMenuBanks(benchmark::State& state)
{
    const ScoredTree& tree = Tree();
    QFile file(tree.questions + QStringLiteral("/exam00.qst"));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no bank");
        return;
    }
    std::vector<std::vector<std::uint8_t>> frames;
    for (QByteArrayView line : file.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith('#'))
            line = line.sliced(1);
        if (line.isEmpty())
            continue;
        frames.emplace_back(size_t(line.size() / 2));
        if (!DecodeHex(line, frames.back().data()))
            std::abort();
    }
    // The framing's key: the pass phrase's first 16 characters as UTF-16LE.
    std::vector<std::uint8_t> key(32, 0);
    for (int i = 0; i < 16 && i < Pass().size(); ++i) {
        key[size_t(2 * i)] = std::uint8_t(Pass()[i].unicode());
        key[size_t(2 * i + 1)] = std::uint8_t(Pass()[i].unicode() >> 8);
    }
    char algorithm[] = "rijndael-256";
    char mode[] = "ecb";
    MCRYPT td = mcrypt_module_open(algorithm, nullptr, mode, nullptr);
    if (td == MCRYPT_FAILED || mcrypt_generic_init(td, key.data(), int(key.size()), nullptr) < 0) {
        state.SkipWithError("libmcrypt has no rijndael-256 in ECB mode for this key");
        return;
    }
    // Both must decipher the same bytes alike for the comparison to hold.
    {
        std::vector<std::uint8_t> theirs = frames.front(), ours = frames.front();
        mdecrypt_generic(td, theirs.data(), int(theirs.size()));
        RijndaelCipher cipher;
        const std::span<const std::uint8_t> clear = cipher.DecryptFrame(ours, key);
        if (clear.empty() || std::memcmp(theirs.data() + 4, clear.data(), clear.size()) != 0)
            state.SkipWithError("libmcrypt and RijndaelCipher disagree");
    }
    std::vector<std::uint8_t> buffer;
    for (auto _ : state) {
        for (int bank = 0; bank < kExamMenuEntries; ++bank)
            for (const std::vector<std::uint8_t>& frame : frames) {
                buffer.assign(frame.begin(), frame.end());
                mdecrypt_generic(td, buffer.data(), int(buffer.size()));
            }
        benchmark::DoNotOptimize(buffer.data());
    }
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
}
BENCHMARK(BM_McryptDeciphersTheExamMenuBanks)->Unit(benchmark::kMillisecond);
#endif

void BM_ReportHtmlOfAFullRun(benchmark::State& state)
{
    const ScoredTree& tree = Tree();
    const ExamRun run = ReopenedRun(tree.bank, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(RunReportHtml(run, tree.bank, QDateTime(QDate(2026, 12, 13), QTime(9, 0))));
}
BENCHMARK(BM_ReportHtmlOfAFullRun)->Unit(benchmark::kMillisecond);

void BM_ReportPdfOfAFullRun(benchmark::State& state)
{
    GuiApp();
    const ScoredTree& tree = Tree();
    const QString html = RunReportHtml(ReopenedRun(tree.bank, 1), tree.bank, QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = ReportPdfBytes(html, QStringLiteral("QAV Demo Bench"));
        bytes = pdf.size();
    }
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(BM_ReportPdfOfAFullRun)->Unit(benchmark::kMillisecond)->Iterations(3);

// The domains of a full exam's questions: the listed quizzes read from their
// files' bytes (each a full bank, every question also on the exam) and
// indexed, then the exam traced; what the first results of an exam in a
// session cost beyond reading the files.
void BM_DomainTraceOfFullQuizzes(benchmark::State& state)
{
    const int quizzes = int(state.range(0));
    const QByteArray bytes = EncipherBankLines(ComposeBankLines(FullBankContent(QStringLiteral("Domain Demo Bench"))), Pass());
    const QuestionBank exam = BankOf(bytes);
    for (auto _ : state) {
        DomainIndex index;
        for (int q = 0; q < quizzes; ++q)
            index.Add(QStringLiteral("Domain Demo Bench %1").arg(q), BankOf(bytes));
        benchmark::DoNotOptimize(index.Trace(exam));
    }
}
BENCHMARK(BM_DomainTraceOfFullQuizzes)->ArgName("quizzes")->Arg(11)->Arg(46)->Unit(benchmark::kMillisecond);

// The same over the sample banks as built beside the program: their quizzes
// read from the files and the practice exam traced.
void BM_DomainTraceOfTheSampleBanks(benchmark::State& state)
{
    const QString folder = QStringLiteral(QAV_SAMPLE_QUESTIONS);
    const QStringList quizzes = {QStringLiteral("domain-access-control.qst"), QStringLiteral("domain-network-security.qst"),
                                 QStringLiteral("domain-risk-management.qst")};
    const QuestionBank exam = LoadQuestionFile(folder + QStringLiteral("/practice-exam.qst"), Pass()).Bank;
    int traced = 0;
    for (auto _ : state) {
        DomainIndex index;
        for (const QString& quiz : quizzes)
            index.Add(quiz, LoadQuestionFile(folder + u'/' + quiz, Pass()).Bank);
        const std::vector<QString> domains = index.Trace(exam);
        traced = int(std::count_if(domains.begin(), domains.end(), [](const QString& d) { return !d.isEmpty(); }));
    }
    state.counters["traced"] = traced;
}
BENCHMARK(BM_DomainTraceOfTheSampleBanks)->Unit(benchmark::kMillisecond);

}  // namespace
