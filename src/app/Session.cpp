#include "app/Session.h"

#include "common/SafeFile.h"
#include "exam/ExamKind.h"
#include "questionbank/QuestionFileLoader.h"
#include "results/RunReview.h"
#include "savedwork/MissedQuestions.h"
#include "savedwork/ProgressFiles.h"
#include "savedwork/RunMarksFile.h"
#include "savedwork/SavedRun.h"
#include "settings/OptionsFile.h"
#include "settings/OptionsStore.h"

#include <QFileInfo>

namespace qav {
namespace {

QString WelcomePage()
{
    return Session::tr("Select a new Domain Quiz or Exam from the file menu to begin");
}

QString FileDetails(const QString& fileName)
{
    return QStringLiteral("[FILE]") + FileRoutines::FileNameFromPath(fileName) + QLatin1Char('.');
}

// Runs body; a bank that cannot be read is fatal under the step that failed,
// anything else under fallback. The log names the file either way, so it
// tells which bank in the Questions folder is bad.
template <class Body>
void TrapBankFailure(ErrorLog& log, const LogSite& fallback, const QString& path, Body&& body)
{
    try {
        body();
    } catch (const QuestionFileError& e) {
        log.Fatal(e.Site(), e.info(), FileDetails(path));
    } catch (...) {
        log.Trap(fallback, [] { throw; }, FileDetails(path));
    }
}

}  // namespace

Session::Session(PlatformServices& platform, QString passPhrase, QString settingsFile)
    : platform_(platform), passPhrase_(std::move(passPhrase)), settingsFile_(std::move(settingsFile)),
      log_(platform, paths_), files_(log_), pages_(log_, paths_), saves_(run_, log_, files_, paths_)
{
    countTimer_.setInterval(0);
    connect(&countTimer_, &QTimer::timeout, this, [this] { CountNextMisses(); });
    // The run's timers follow every change of the run the session makes
    // (connected first, so the windows find them as the run stands).
    connect(this, &Session::runChanged, &controller_, &RunController::FollowRun);
    connect(this, &Session::runResumed, &controller_, [this] { controller_.FollowRun(); });
    connect(&controller_, &RunController::finishRequested, this, &Session::FinishRun);
    // Studying, a kept answer shows whether it was right, the right answer
    // and the explanation, as the review does.
    connect(&controller_, &RunController::studyAnswerShown, this,
            [this](int position) { emit pageToShow(ReviewPage(run_, bank_, position)); });
}

void Session::StartUp()
{
    // A file size limit fails a save as a full disk does, never the program.
    safefile::IgnoreFileSizeSignal();
    log_.Trap(logsite::FormLoad, [&] {
        const QString root = CommonAppDataPath(platform_);
        paths_ = DataPaths::Under(root, platform_.ProgramFolder());

        // The installation creates these; the program never does. All five are
        // tested before anything touches them. A failed lookup leaves no root to
        // test under: the folders are missing, wherever the program was started.
        const QString folders[] = {root + QStringLiteral("QORVA"), root + QStringLiteral("QORVA/MERIX"),
                                   paths_.DataRoot, paths_.LogFolder, paths_.UserFolder};
        bool allPresent = !root.isEmpty();
        for (const QString& folder : folders)
            allPresent = files_.DirExists(folder) && allPresent;
        if (!allPresent) {
            platform_.MessageBox(
                tr("One or more required %1 data directories are missing. A re-installation of %1 is necessary.")
                    .arg(kApplicationTitle),
                                 kApplicationTitle);
            platform_.EndProgram(1);
        }

        // Temporary files of saves that a crash or a kill cut short.
        safefile::RemoveLeftoversIn(paths_.UserFolder);
        safefile::RemoveLeftoversIn(paths_.LogFolder);

        // The refresh of the idle state leaves the score entries and the
        // practise counts pending, however it ends.
        struct HeldCounts {
            bool& held;
            ~HeldCounts() { held = false; }
        };
        holdCounts_ = true;
        const HeldCounts held{holdCounts_};
        ReturnToIdle();
    });
}

QString Session::ReadTitle(const QString& path)
{
    QString title;
    TrapBankFailure(log_, logsite::GetTitle, path, [&] { title = GetTitle(path, passPhrase_); });
    return title;
}

void Session::ReturnToIdle()
{
    log_.Trap(logsite::InitializeVariables, [&] {
        run_.Reset();
        practised_.clear();
        log_.Trap(logsite::GetFolderList, [&] {
            catalogue_ = ScanCatalogue(paths_.QuestionsFolder, [this](const QString& path) { return ReadTitle(path); });
        });
        emit catalogueListed();
        RefreshSavedWork();
        bank_ = QuestionBank();
        saves_.SetCustom(std::nullopt);
        controller_.SetStudyBank(nullptr);
        emit runChanged();
        emit pageToShow(WelcomePage());
        emit wentIdle();
    });
}

void Session::RefreshSavedWork()
{
    log_.Trap(logsite::AdjustMenu, [&] {
        log_.Trap(logsite::EnableMenuItems, [&] {
            savedWork_.ExamProgress = EnsureProgressFiles(catalogue_, BankKind::Exam, paths_.UserFolder);
            savedWork_.QuizProgress = EnsureProgressFiles(catalogue_, BankKind::Quiz, paths_.UserFolder);
            savedWork_.CustomProgress = HasCustomProgress();
        });
        if (holdCounts_) {
            // At start-up the score files wait until the main window is up.
            countTimer_.stop();
            nextCount_ = 0;
            savedWork_.Scores.clear();
            savedWork_.BanksWithScores.clear();
            savedWork_.CountsPending = false;
            savedWork_.ScoresPending = true;
        } else {
            ReadScoreEntries();
            if (savedWork_.CountsPending) {
                while (nextCount_ < savedWork_.BanksWithScores.size())
                    CountMissesOf(nextCount_++);
                EndCounting();
            }
        }
        emit savedWorkChanged();
    });
}

void Session::ReadScoreEntries()
{
    savedWork_.ScoresPending = false;
    savedWork_.Scores = ScoreEntries(catalogue_, paths_.UserFolder);
    // The custom exam's kept scores follow the banks'.
    for (const QFileInfo& file : KeptScoreFiles(CustomProgressPath(paths_.UserFolder)))
        savedWork_.Scores.push_back({kCustomExamTitle, file.filePath(), file.lastModified()});
    // The entries first, each under its title alone; then their counts, now
    // or, after start-up, once the main window is up.
    savedWork_.BanksWithScores =
        BanksToPractise(catalogue_, savedWork_.Scores, [](const QString&) { return std::optional<int>(); });
    countTimer_.stop();
    nextCount_ = 0;
    savedWork_.CountsPending = !savedWork_.BanksWithScores.empty();
    progressCache_.Begin(ProgressCache::Pass::Counts);
    if (!savedWork_.CountsPending)
        EndCounting();
}

void Session::ReadPendingScores()
{
    if (!savedWork_.ScoresPending)
        return;
    log_.Trap(logsite::AdjustMenu, [&] {
        ReadScoreEntries();
        emit savedWorkChanged();
    });
}

void Session::CountMissesOf(size_t entry)
{
    BankToPractise& bank = savedWork_.BanksWithScores[entry];
    const CatalogueEntry* listed = catalogue_.Entry(bank.Bank.Kind, bank.Bank.Index);
    if (!listed)
        return;
    bank.Missed =
        practiseCounts_.MissedOf(paths_.QuestionsFolder, paths_.UserFolder, listed->FileName, progressCache_, passPhrase_);
}

void Session::EndCounting()
{
    countTimer_.stop();
    savedWork_.CountsPending = false;
    progressCache_.End(ProgressCache::Pass::Counts);
}

void Session::StartCountingMisses()
{
    ReadPendingScores();
    if (savedWork_.CountsPending)
        countTimer_.start();
}

bool Session::CountNextMisses()
{
    ReadPendingScores();
    if (!savedWork_.CountsPending) {
        countTimer_.stop();
        return false;
    }
    log_.Trap(logsite::AdjustMenu, [&] {
        if (nextCount_ < savedWork_.BanksWithScores.size())
            CountMissesOf(nextCount_++);
        if (nextCount_ >= savedWork_.BanksWithScores.size()) {
            EndCounting();
            emit practiseCountsReady();
        }
    });
    return savedWork_.CountsPending;
}

void Session::CountMisses()
{
    while (CountNextMisses()) {
    }
}

void Session::ReadOptions()
{
    const ReadOptionsResult read = ReadOptionsRestoringDefaults(paths_.UserFolder, [this] {
        platform_.MessageBox(tr("The options file appears to be corrupt. Default settings will be restored."),
                             kApplicationTitle);
    });
    options_ = read.Values;
    // Defaults that cannot be written hold for this run of the program; the
    // log names the file, and the exam goes on.
    if (read.RestoreError != 0)
        log_.Append(logsite::ReadOptions, SystemError(read.RestoreError),
                    QStringLiteral("[FILE]") + OptionsFilePath(paths_.UserFolder) + QLatin1Char('.'));
}

int Session::ApplyOptions(const OptionValues& chosen)
{
    // The values change only together with the file, so the time per question
    // (read from the file at the next load) and the font size (taken from
    // memory at the next page) never disagree.
    if (const int err = SaveOptions(paths_.UserFolder, chosen); err != 0)
        return err;
    options_ = chosen;
    return 0;
}

QString Session::ProgressFileOf(const QString& bankFileName) const
{
    return ProgressFilePath(paths_.UserFolder, bankFileName);
}

std::optional<AnswerKey> Session::AnswerKeyOfBank(const QString& bankFileName)
{
    return PractiseCounts::KeyOf(paths_.QuestionsFolder, bankFileName, progressCache_, passPhrase_);
}

void Session::ReplaceRunThen(std::function<void()> replace)
{
    if (!run_.Started() || run_.PractisingMissed()) {
        replace();
        return;
    }
    // Closed, the time ran out and handed the run over; so it may have done
    // under the message that tells of the save: nothing is left to replace.
    const int handOvers = handOvers_;
    saves_.OfferToSaveProgress([this, handOvers, replace = std::move(replace)](SavedWork::Offer offer) {
        if (offer == SavedWork::Offer::Saved)
            RefreshSavedWork();
        if ((offer == SavedWork::Offer::Declined || offer == SavedWork::Offer::Saved) && handOvers == handOvers_)
            replace();
    });
}

void Session::SelectBank(BankKind kind, int index)
{
    ReplaceRunThen([this, kind, index] { LoadListedBank(kind, index); });
}

bool Session::LoadListedBank(BankKind kind, int index)
{
    const CatalogueEntry* listed = catalogue_.Entry(kind, index);
    if (!listed) {
        // The menu's design entry stands alone when the Questions folder holds
        // no bank of this kind; there is nothing to load behind it.
        platform_.MessageBox(tr("No question file is listed under this entry. Add question files to "
                                "the Questions folder beside the program and restart it."),
                             kApplicationTitle);
        return false;
    }
    return LoadBank(*listed, kind);
}

bool Session::LoadBank(const CatalogueEntry& listed, BankKind kind)
{
    const CatalogueEntry entry = listed;
    bool refused = false;
    log_.Trap(
        kind == BankKind::Exam ? logsite::SelectExam : logsite::SelectQuiz,
        [&] {
            // The window goes to the state of a chosen bank before the bank is
            // read; a run whose time ran out is not handed over any more.
            bank_ = QuestionBank();
            practised_.clear();
            saves_.SetCustom(std::nullopt);
            controller_.SetStudyBank(nullptr);
            run_.ResetForBank(QString(), QString(), kind, 0, std::chrono::seconds(0));
            emit runChanged();
            emit messageToShow(tr("Select a new Domain Quiz or Exam from the file menu to begin."));
            ReadOptions();

            const QString path = paths_.QuestionsFolder + entry.FileName;
            emit bankLoading();
            LoadReport report;
            TrapBankFailure(log_, logsite::ReadFile, path, [&] {
                LoadedBank loaded = LoadQuestionFile(path, passPhrase_, [this] { emit bankLoadStep(); });
                bank_ = std::move(loaded.Bank);
                report = loaded.Report;
            });
            if (report.UnreadableAnswers > 0) {
                // Questions of a kind this version does not know would be
                // misread: the bank is not offered at all.
                refused = true;
                emit bankLoaded();
                return;
            }
            emit pageToShow(bank_.Intro());
            emit bankLoaded();
            if (report.Corrupt)
                platform_.MessageBox(tr("The question file appears to be corrupt. As a result, some "
                                        "questions may not have answers."),
                                     kApplicationTitle);

            run_.ResetForBank(entry.Title, entry.FileName, kind, bank_.Count(), options_.TimePerQuestion());
            emit runChanged();
        },
        FileDetails(entry.FileName));
    if (refused) {
        ReturnToIdle();
        platform_.MessageBox(tr("The question file \"%1\" holds questions of a kind this version of the program "
                                "cannot read. Install a newer version of the program to use it.")
                                 .arg(entry.FileName),
                             kApplicationTitle, PlatformServices::Icon::Warning);
        return false;
    }
    return true;
}

void Session::LoadSavedRun(BankKind kind, int index)
{
    ReplaceRunThen([this, kind, index] { TakeUpSavedRun(kind, index); });
}

void Session::TakeUpSavedRun(BankKind kind, int index)
{
    const auto takeUp = [&] {
        if (!LoadListedBank(kind, index))
            return;
        const CatalogueEntry entry = *catalogue_.Entry(kind, index);
        log_.Trap(logsite::RestorePracticeExam, [&] {
            const QString progressFile = ProgressFileOf(entry.FileName);
            const QByteArray progress = ReadSavedRunBytes(progressFile);
            RunSnapshot saved = ReadSavedRun(progress, bank_.Count());
            FitToBank(saved, bank_);
            run_.Resume(saved);
            // The marks saved with the progress; without them (missing,
            // damaged, or of other progress) the run goes on unmarked.
            const QString marksFile = RunMarksFilePath(progressFile);
            log_.Attempt(
                logsite::RestorePracticeExam, [&] { run_.RestoreMarks(ReadRunMarksFile(marksFile, progress)); },
                QStringLiteral("[FILE]") + marksFile + QLatin1Char('.'));
            const QString kindWord = KindWord(ExamKindOf(run_.Title()));
            platform_.MessageBox(
                tr("Your previous %1 has been loaded.\r\nPress OK to continue.").arg(kindWord),
                tr("Load Existing %1").arg(kindWord));
            // Shown, and the countdown going on from the saved time, once the
            // message is closed.
            emit runResumed(entry.Title);
            if (run_.PastLastQuestion()) {
                platform_.MessageBox(
                    tr("Press the 'Finish' button to end and score your %1.").arg(kindWord),
                    kApplicationTitle);
                emit pageToShow(tr("Click 'Finish' to end and score your %1, or click the 'Previous' button to go "
                                   "back and re-check your test")
                                    .arg(kindWord));
            }
        });
    };
    if (kind == BankKind::Exam)
        log_.Trap(logsite::LoadExam, takeUp);
    else
        takeUp();
}

void Session::OpenSavedScore(const QString& scoreFile)
{
    if (IsCustomScoreFile(scoreFile)) {
        ReplaceRunThen([this, scoreFile] { ShowCustomScore(scoreFile); });
        return;
    }
    const std::optional<ListedBank> bank = BankOfScoreFile(catalogue_, scoreFile);
    if (!bank)
        return;
    ReplaceRunThen([this, bank = *bank, scoreFile] {
        if (LoadListedBank(bank.Kind, bank.Index))
            ShowSavedScore(scoreFile);
    });
}

void Session::ShowSavedScore(const QString& scoreFile)
{
    RunSnapshot saved;
    try {
        saved = ReadSavedRunFile(scoreFile, bank_.Count());
        FitToBank(saved, bank_);
    } catch (const QavError&) {
        // Deleted or damaged since the menu was built: said plainly, and the
        // program goes on from the idle window.
        platform_.MessageBox(tr("The saved score cannot be opened. It may have been moved, deleted or damaged."),
                             kApplicationTitle);
        ReturnToIdle();
        return;
    }
    run_.OpenScore(saved);
    const QString kindWord = KindWord(ExamKindOf(run_.Title()));
    platform_.MessageBox(
        tr("Your previous %1 has been opened.\r\nPress OK to continue.").arg(kindWord),
        tr("Open Existing %1").arg(kindWord));
    emit runResumed(tr("Chapter: %1").arg(run_.Title()));
    // The report dates a reopened score by its file, as the score menu does.
    emit resultsReady(QFileInfo(scoreFile).lastModified());
}

void Session::PractiseMissedQuestions(BankKind kind, int index)
{
    const CatalogueEntry* listed = catalogue_.Entry(kind, index);
    if (!listed)
        return;
    const CatalogueEntry entry = *listed;
    const QString progressFile = ProgressFileOf(entry.FileName);
    // The questions missed, or, when none is, the candidate told why.
    const auto missedIn = [this, progressFile, title = entry.Title](const AnswerKey& key) {
        const BankAnswers answers = ReadBankAnswers(progressFile, int(key.size()));
        std::vector<int> missed = MissedQuestions(answers.ScoresNewestFirst, answers.Practice, key);
        if (missed.empty())
            platform_.MessageBox(AnyScoreMissed(answers.ScoresNewestFirst, key)
                                     ? tr("Every question your saved scores of %1 missed has since been answered "
                                          "right, so there is nothing to practise.")
                                           .arg(title)
                                     : tr("Your saved scores of %1 missed no question, so there is nothing to "
                                          "practise.")
                                           .arg(title),
                                 kApplicationTitle);
        return missed;
    };
    // The misses are counted before anything is touched: with nothing to
    // practise, a run under way goes on as it was. A bank that does not load
    // here is loaded below, which reports why.
    if (const std::optional<AnswerKey> key = AnswerKeyOfBank(entry.FileName); key && missedIn(*key).empty())
        return;
    ReplaceRunThen([this, kind, index, entry, missedIn] {
        if (LoadListedBank(kind, index))
            PractiseMissedOf(entry, kind, missedIn(AnswerKeyOf(bank_)));
    });
}

void Session::PractiseMissedOf(const CatalogueEntry& entry, BankKind kind, std::vector<int> missed)
{
    if (missed.empty()) {
        ReturnToIdle();
        return;
    }
    bank_ = bank_.Subset(missed, MissedQuestionsIntro(entry.Title, int(missed.size())));
    // The quiz's question i is the bank's question missed[i - 1]: its answers
    // are stored under the bank's numbers when it is finished.
    missed.resize(size_t(bank_.Count()));
    practised_ = std::move(missed);
    run_.ResetForBank(tr("Missed questions: %1").arg(entry.Title), entry.FileName, kind, bank_.Count(),
                      options_.TimePerQuestion(), true);
    emit runChanged();
    emit pageToShow(bank_.Intro());
}

void Session::SaveProgress()
{
    if (saves_.SaveProgress())
        RefreshSavedWork();
}

void Session::EndRun(std::function<void()> answered)
{
    if (!run_.Started()) {
        ReturnToIdle();
        if (answered)
            answered();
        return;
    }
    const int handOvers = handOvers_;
    saves_.OfferToSaveProgress([this, handOvers, answered = std::move(answered)](SavedWork::Offer offer) {
        if (offer == SavedWork::Offer::Saved)
            RefreshSavedWork();
        // The time ran out and handed the run over (closing the question, or
        // under the message of the save): nothing is left to end.
        if (offer == SavedWork::Offer::Closed || handOvers != handOvers_)
            return;
        // The idle state, whatever was answered about saving, unless the save
        // asked for failed.
        if (offer != SavedWork::Offer::Failed)
            ReturnToIdle();
        if (answered)
            answered();
    });
}

void Session::ExitConfirmed(std::function<void()> kept)
{
    // A run under way is offered for saving first, whatever else the time
    // brings meanwhile; then the program ends at once. A run the candidate
    // asked to keep and that could not be saved keeps the program going.
    if (!run_.Started())
        platform_.EndProgram(0);
    saves_.OfferToSaveProgress([this, kept = std::move(kept)](SavedWork::Offer offer) {
        if (offer != SavedWork::Offer::Failed)
            platform_.EndProgram(0);
        if (kept)
            kept();
    });
}

void Session::FinishRun()
{
    ++handOvers_;
    run_.Finish();
    emit runChanged();
    const auto handOver = [this](bool stored) {
        if (stored)
            RefreshSavedWork();
        emit resultsReady(QDateTime());
    };
    // A practise run is no score of the bank: its answers go to the bank's
    // practice record, under the bank's question numbers.
    if (run_.PractisingMissed())
        saves_.SavePractice(PractisedAnswers(run_.Snapshot(), AnswerKeyOf(bank_), practised_, platform_.Now()), handOver);
    else if (saves_.Custom())
        // Every answer of a custom exam counts for its own bank too.
        saves_.SaveScore([this, handOver](bool stored) {
            StoreCustomAnswers();
            handOver(stored);
        });
    else
        saves_.SaveScore(handOver);
}

ProgressReport Session::CollectProgress()
{
    ProgressReport report;
    // Not fatal: a failure here costs the candidate only this window's numbers.
    log_.Attempt(logsite::ShowProgress, [&] {
        report = qav::CollectProgress(catalogue_, paths_.UserFolder, paths_.QuestionsFolder, passPhrase_,
                                      progressCache_);
    });
    return report;
}

QStringList Session::ProgressStamp() const
{
    return ScoreFilesStamp(catalogue_, paths_.UserFolder, paths_.QuestionsFolder);
}

PositionDomains Session::ResultDomains()
{
    // A custom exam knows the domain quiz of each of its questions.
    if (const std::optional<CustomRun>& custom = saves_.Custom()) {
        PositionDomains domains;
        for (int p = 1; p <= run_.QuestionCount(); ++p) {
            const int question = run_.QuestionAt(p);
            QString title;
            if (question >= 1 && size_t(question) <= custom->Questions.size()) {
                const QString& file = custom->Questions[size_t(question - 1)].Question.BankFile;
                title = file;
                for (int i = 0; i < catalogue_.QuizCount; ++i)
                    if (catalogue_.QuizList[size_t(i)].FileName == file)
                        title = catalogue_.QuizList[size_t(i)].Title;
            }
            domains.push_back(title);
        }
        return domains;
    }
    if (run_.Kind() != BankKind::Exam)
        return {};
    QStringList stamp;
    QStringList files;
    for (int i = 0; i < catalogue_.QuizCount; ++i) {
        const CatalogueEntry& quiz = catalogue_.QuizList[size_t(i)];
        const QFileInfo info(paths_.QuestionsFolder + quiz.FileName);
        files << quiz.FileName;
        stamp << quiz.FileName << quiz.Title << QString::number(info.size())
              << QString::number(info.lastModified().toMSecsSinceEpoch());
    }
    if (stamp != domainIndexStamp_) {
        // Read once: a full catalogue's quizzes take a moment, an unchanged one
        // nothing at the next results. A quiz that cannot be read is no
        // domain; the exam's results go on without it.
        DomainIndex index;
        for (int i = 0; i < catalogue_.QuizCount; ++i) {
            const CatalogueEntry& quiz = catalogue_.QuizList[size_t(i)];
            QuestionBank bank;
            try {
                bank = LoadQuestionFile(paths_.QuestionsFolder + quiz.FileName, passPhrase_).Bank;
            } catch (const QavError&) {
            }
            index.Add(quiz.Title, bank);
        }
        domainIndex_ = std::move(index);
        domainIndexStamp_ = stamp;
        domainIndexFiles_ = files;
    }
    // A bank listed as an exam and a quiz at once is not its own domain.
    return DomainsOfPositions(run_, bank_.Count(),
                              domainIndex_.Trace(bank_, int(domainIndexFiles_.indexOf(run_.FileName()))));
}

ReadinessReport Session::CollectReadiness()
{
    ReadinessReport report;
    // Not fatal, as the rest of the progress window.
    log_.Attempt(logsite::ShowProgress, [&] {
        report = readiness_.Collect(catalogue_, paths_.UserFolder, paths_.QuestionsFolder, passPhrase_,
                                    progressCache_, PassMark());
    });
    return report;
}

QStringList Session::ReadinessStamp() const
{
    return ReadinessFilesStamp(catalogue_, paths_.UserFolder, paths_.QuestionsFolder);
}

double Session::PassMark() const
{
    return options_.PassMark();
}

}  // namespace qav
