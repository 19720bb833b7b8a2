#pragma once
// The program's flows without any window: start-up and the data folders, the
// return to the idle state, choosing a bank, taking a saved run up again,
// reopening a score, practising the misses, ending and finishing a run, and
// the progress over the kept scores. The session owns the program's state;
// the windows read it, ask it, and follow its signals.
#include "common/DataPaths.h"
#include "common/ErrorLog.h"
#include "common/FileRoutines.h"
#include "common/PageWriter.h"
#include "common/PlatformServices.h"
#include "exam/CustomExam.h"
#include "exam/ExamRun.h"
#include "exam/RunController.h"
#include "questionbank/Catalogue.h"
#include "questionbank/QuestionBank.h"
#include "results/DomainResults.h"
#include "results/DomainTrace.h"
#include "savedwork/MissedQuestions.h"
#include "savedwork/ProgressCache.h"
#include "savedwork/ReadinessHistory.h"
#include "savedwork/SavedWork.h"
#include "savedwork/ScoreHistory.h"
#include "savedwork/ScoreProgress.h"
#include "settings/OptionValues.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <vector>

namespace qav {

// What the menus offer of the saved work: which banks have saved progress to
// load, the kept scores, and the banks whose scores can be practised, each
// with how many of its questions are missed once that is counted.
struct SavedWorkEntries {
    std::array<bool, kCatalogueSlots> ExamProgress{};
    std::array<bool, kCatalogueSlots> QuizProgress{};
    std::vector<ScoreEntry> Scores;
    std::vector<BankToPractise> BanksWithScores;
    // A custom exam's progress is saved, to be taken up again.
    bool CustomProgress = false;
    // The misses of BanksWithScores are still to be counted (each Missed is
    // empty until then).
    bool CountsPending = false;
    // The score files are still to be read: Scores and BanksWithScores are
    // empty until then (start-up leaves them so until the main window is
    // painted or a menu that lists them opens).
    bool ScoresPending = false;
};

class Session : public QObject {
    Q_OBJECT
public:
    // passPhrase deciphers the banks; settingsFile (INI) remembers the user's
    // own settings between runs of the program (empty: nothing is remembered).
    Session(PlatformServices& platform, QString passPhrase, QString settingsFile = {});
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    PlatformServices& Platform() const { return platform_; }
    const DataPaths& Paths() const { return paths_; }
    ErrorLog& Log() { return log_; }
    PageWriter& Pages() { return pages_; }
    const QString& SettingsFile() const { return settingsFile_; }
    // The options of the moment. The session alone changes them (ReadOptions,
    // ApplyOptions); the windows read them.
    const OptionValues& Options() const { return options_; }
    const CatalogueLists& Catalogue() const { return catalogue_; }
    const SavedWorkEntries& SavedWorkOffered() const { return savedWork_; }
    // The run under way or last finished, and its bank. Windows read the run
    // and ask its rules; only the session sets it up, and only its controller
    // steps it.
    const ExamRun& Run() const { return run_; }
    const QuestionBank& Bank() const { return bank_; }
    // The run's flow: its steps, the countdown and the delayed finish; the
    // exam panel forwards the candidate's intents to it. A run it hands over
    // (Finish, the last answer) goes to FinishRun.
    RunController& Controller() { return controller_; }

    // Start-up: the data folders fixed and checked (a missing one ends the
    // program with the re-installation message), leftovers of saves cut
    // short cleared away, and the idle state. The score entries and the
    // practise counts, which read the score files and the answer key of every
    // bank with scores, are left pending, so that nothing that grows with the
    // history delays the main window: see StartCountingMisses.
    void StartUp();
    // The idle state: the catalogue listed afresh, the saved-work entries
    // brought up to date, no bank, no run, the welcome page.
    void ReturnToIdle();
    // The load entries, the score entries and the practise entries brought up
    // to date with the files in the User folder, the misses counted (but for
    // the start-up's refresh, which leaves the score entries and the counts
    // pending).
    void RefreshSavedWork();

    // Pending score entries are read at once (savedWorkChanged), and pending
    // practise counts are counted one bank per turn of the event loop from
    // now on; the main window calls this once it is painted. The
    // practiseCountsReady signal tells when all are in.
    void StartCountingMisses();
    // Reads the pending score entries at once, their practise counts left
    // pending (the score menu opens); nothing when none are pending.
    void ReadPendingScores();
    // The counting's tick: reads pending score entries, else counts the next
    // pending bank. False when no count remains.
    bool CountNextMisses();
    // Counts all pending practise counts at once (the practise menu opens).
    void CountMisses();
    // The session's one cache of answer keys, which the practise counts and
    // the progress share.
    const ProgressCache& AnswerKeys() const { return progressCache_; }
    // Reads option.usr into the options, restoring the default file when it
    // cannot be read.
    void ReadOptions();
    // The values chosen in the options window: saved as option.usr and, once
    // saved, the options of the moment. Returns 0, or the errno of a failed
    // save, which changes nothing.
    int ApplyOptions(const OptionValues& chosen);

    // The entries and steps below that may ask whether to save a started run
    // return at once; the rest of their work follows the answer.

    // A select entry: the bank of that kind and index loaded, ready to start.
    // Nothing is loaded when no bank is listed there, or when a started run
    // stays (its save failed, or it ran out of time meanwhile).
    void SelectBank(BankKind kind, int index);
    // The work of a select entry once the catalogue has named the bank: its
    // file in the Questions folder, its title, and the menus it was chosen
    // from. Ends the program when the bank cannot be read.
    // False when the bank was refused: written in a form this version
    // cannot read. The session is idle again then.
    bool LoadBank(const CatalogueEntry& entry, BankKind kind);
    // A load entry: the bank with its saved progress, under way again.
    void LoadSavedRun(BankKind kind, int index);
    // A score entry: the bank with the saved answers, for the results.
    void OpenSavedScore(const QString& scoreFile);
    // A practise entry: the bank cut down to the questions whose most recent
    // answer, in its saved scores or its practice record, was wrong, ready to
    // start; said plainly when none is.
    void PractiseMissedQuestions(BankKind kind, int index);
    // The domain quizzes a custom exam may be drawn from, each with its missed
    // questions and those never answered.
    std::vector<CustomDomain> CustomExamDomains();
    // "Custom Exam...": once a started run gave way (the save question), the
    // exam drawn as asked, ready to start. Said plainly when nothing could be
    // drawn.
    void StartCustomExam(const CustomExamRequest& request);
    // The saved custom exam, under way again; questions whose bank changed or
    // vanished since are left out, and named.
    void LoadCustomRun();
    // The custom exam of the run under way or last finished (its questions'
    // banks and numbers), or nothing for any other run.
    const std::optional<CustomRun>& Custom() const { return saves_.Custom(); }
    // The score file is one of the custom exam's.
    bool IsCustomScoreFile(const QString& path) const;

    // The bank's question numbers of the questions of a practise run under
    // way or last finished, its question 1 first; empty for any other run.
    const std::vector<int>& PractisedQuestions() const { return practised_; }

    // "Save Domain Quiz or Exam": the run stored as the bank's progress.
    void SaveProgress();
    // "Yes" to End Exam: a started run is offered for saving, then the idle
    // state; when the save the candidate asked for failed the run stays.
    // Either way answered follows; it does not when the time ran out and
    // handed the run over meanwhile.
    void EndRun(std::function<void()> answered = {});
    // "Yes" to leaving the program: a started run is offered for saving, then
    // the program ends. kept follows instead when the save asked for failed:
    // the program goes on.
    void ExitConfirmed(std::function<void()> kept = {});
    // The run is over (Finish, the last answer, or the time): stored as the
    // bank's newest score (a practise run: its answers in the bank's practice
    // record), then handed to the results.
    void FinishRun();

    // The progress over the kept scores, and the stamp that tells when it is
    // out of date. The banks' answer keys and the scores worked out are kept
    // for the session, so a report over unchanged files reads none again.
    ProgressReport CollectProgress();
    QStringList ProgressStamp() const;
    // How ready the candidate is, from the answers of the domain quizzes'
    // scores and practice, against the pass mark; and its stamp.
    ReadinessReport CollectReadiness();
    QStringList ReadinessStamp() const;
    // The pass mark the readiness figures aim at, a fraction of the questions.
    double PassMark() const;

    // The domain of each position of the run whose results are shown. A run
    // of an exam bank: for each question whose text a listed domain quiz
    // holds too, that quiz's title (the first quiz in catalogue order), else
    // empty text; nothing for a quiz's run. The quizzes are read at the first
    // call and kept for the session while their files stay as they were.
    PositionDomains ResultDomains();

signals:
    // The catalogue was listed afresh: the select and load entries follow it.
    void catalogueListed();
    // The saved-work entries changed (SavedWorkOffered()).
    void savedWorkChanged();
    // The pending practise counts are all counted (SavedWorkOffered()).
    void practiseCountsReady();
    // A bank is being read: its start, one step per line slot, its end.
    void bankLoading();
    void bankLoadStep();
    void bankLoaded();
    // The main pane shows a page (written to the page file) or a message.
    void pageToShow(const QString& fragment);
    void messageToShow(const QString& text);
    // The run's state changed: the exam panel shows it.
    void runChanged();
    // A run taken up again is shown; lineTitle opens its question line.
    void runResumed(const QString& lineTitle);
    // The idle state is shown again.
    void wentIdle();
    // The run is over and its results are to be shown, the run dated runDate.
    void resultsReady(const QDateTime& runDate);

private:
    // The work of a select entry, without the save question. False when no
    // bank is listed there.
    bool LoadListedBank(BankKind kind, int index);
    // replace follows once a started run may give way to another bank: the
    // save question first. It does not when the save failed, or when the time
    // ran out and handed the run over meanwhile.
    void ReplaceRunThen(std::function<void()> replace);
    // The rest of the load, score and practise entries once the run under
    // way gave way: the saved run taken up, the score shown, the misses of
    // the bank just loaded (entry, of kind) set up for practice.
    void TakeUpSavedRun(BankKind kind, int index);
    void ShowSavedScore(const QString& scoreFile);
    void PractiseMissedOf(const CatalogueEntry& entry, BankKind kind, std::vector<int> missed);
    // The custom exam's parts of the flows above.
    void ComposeCustomExam(const CustomExamRequest& request);
    void TakeUpCustomRun();
    void ShowCustomScore(const QString& scoreFile);
    // The bank of a saved custom exam read again from its banks, and its run
    // fitted to what is left: the files of questions left out (changed or
    // gone) go to changed. Nothing when no question is left.
    std::optional<RunSnapshot> RebuildCustomExam(const CustomRun& custom, QStringList& changed);
    // The custom exam's file at path (its bytes to bytes) read and rebuilt
    // as RebuildCustomExam does; nothing when it cannot be read, is no custom
    // exam's, or keeps no question.
    std::optional<RunSnapshot> ReadCustomExam(const QString& path, QByteArray& bytes, QStringList& changed);
    // Every answer of a finished custom exam in its own bank's practice record.
    void StoreCustomAnswers();
    bool HasCustomProgress() const;
    QString ReadTitle(const QString& path);
    QString ProgressFileOf(const QString& bankFileName) const;
    // The answer key of a listed bank file, or nothing when it cannot be loaded.
    std::optional<AnswerKey> AnswerKeyOfBank(const QString& bankFileName);
    // Counts the misses of the practise entry at position entry.
    void CountMissesOf(size_t entry);
    // The end of a round of practise counts.
    void EndCounting();
    // The score entries and the practise entries read from the User folder,
    // the counts pending (or ended when no bank has scores).
    void ReadScoreEntries();

    PlatformServices& platform_;
    const QString passPhrase_;
    const QString settingsFile_;
    DataPaths paths_;
    ErrorLog log_;
    FileRoutines files_;
    PageWriter pages_;
    OptionValues options_;
    CatalogueLists catalogue_;
    SavedWorkEntries savedWork_;
    QuestionBank bank_;
    ExamRun run_;
    RunController controller_{run_, log_};
    SavedWork saves_;
    // The answer keys and scores worked out, shared by the practise counts
    // and the progress (declared before what uses it).
    ProgressCache progressCache_;
    PractiseCounts practiseCounts_;
    ReadinessKeeper readiness_;
    // The start-up's refresh leaves the score entries and the counts
    // pending; the next practise entry to count, and the timer that counts
    // them.
    bool holdCounts_ = false;
    size_t nextCount_ = 0;
    QTimer countTimer_;
    std::vector<int> practised_;
    // Finished runs handed over to the results so far: the message that
    // tells a save asked for before the run gives way runs the event loop,
    // and the time can run out and hand the run over under it.
    int handOvers_ = 0;
    // The listed quizzes' questions for ResultDomains, and the quiz files
    // (name, title, size, time) they were read from.
    DomainIndex domainIndex_;
    QStringList domainIndexStamp_;
    QStringList domainIndexFiles_;
};

}  // namespace qav
