// The session's flows of the custom exam: the domains it offers, composing
// one, taking a saved one up again, reopening its scores, and the answers of
// a finished one going to the history of their own banks.
#include "app/Session.h"

#include "common/ApplicationTitle.h"
#include "common/SafeFile.h"
#include "exam/ExamKind.h"
#include "questionbank/QuestionFileLoader.h"
#include "savedwork/MissedQuestions.h"
#include "savedwork/RunMarksFile.h"
#include "savedwork/SavedRun.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <map>
#include <set>

namespace qav {
namespace {

// Builds the custom exam's intro page. For each offered domain, in the order given, it counts the
// drawn questions whose BankFile matches and lists only domains with at least one, HTML-escaped,
// for example "A (3), C (2)" when B gave none. %n takes the plural form of the total drawn, and
// the feedback mode picks the closing sentence.
QString CustomExamIntro(const std::vector<CustomQuestion>& questions, const std::vector<CustomDomain>& domains,
                        CustomFeedback feedback)
{
    QStringList parts;
    for (const CustomDomain& domain : domains) {
        const auto count = std::count_if(questions.begin(), questions.end(),
                                         [&](const CustomQuestion& q) { return q.BankFile == domain.BankFile; });
        if (count > 0)
            parts << QStringLiteral("%1 (%2)").arg(domain.Title.toHtmlEscaped()).arg(count);
    }
    return QCoreApplication::translate("qav::Session", "<b>Custom Exam</b><br><br>%n question(s) drawn from: %1.", "",
                                       int(questions.size()))
               .arg(parts.join(QStringLiteral(", ")))
        + QStringLiteral("<br><br>")
        + (feedback == CustomFeedback::AfterEachQuestion
               ? QCoreApplication::translate("qav::Session", "Study mode: each question tells whether your answer "
                                                             "was right as soon as you answer it.")
               : QCoreApplication::translate("qav::Session", "You see your results when you finish."))
        + QStringLiteral("<br><br>")
        + QCoreApplication::translate("qav::Session", "Press Start to begin.");
}

}  // namespace

// True for any path whose full text begins with the custom progress path plus ".score", whatever
// follows it. The comparison is case-sensitive, so the path must be spelled exactly as
// CustomProgressPath builds it.
bool Session::IsCustomScoreFile(const QString& path) const
{
    const QString prefix = CustomProgressPath(paths_.UserFolder) + QStringLiteral(".score");
    return path.startsWith(prefix);
}

// Walks the quiz catalogue in catalogue order, so the domains come out in that order. Each one
// carries its title, file, question count, missed questions and never-answered questions.
std::vector<CustomDomain> Session::CustomExamDomains()
{
    std::vector<CustomDomain> domains;
    log_.Attempt(logsite::CustomExam, [&] {
        for (int i = 0; i < catalogue_.Count(BankKind::Quiz); ++i) {
            const CatalogueEntry* entry = catalogue_.Entry(BankKind::Quiz, i);
            // A file name with a line end cannot be named in the custom
            // exam's file.
            if (!entry || entry->FileName.contains(u'\r') || entry->FileName.contains(u'\n'))
                continue;
            // A quiz whose key cannot be loaded, or whose key holds no question, offers nothing to
            // draw and is left out.
            const std::optional<AnswerKey> key = AnswerKeyOfBank(entry->FileName);
            if (!key || key->empty())
                continue;
            // The key's size is taken as the bank's question count when its scores and practice
            // record are read.
            const BankAnswers answers = ReadBankAnswers(ProgressFileOf(entry->FileName), int(key->size()));
            domains.push_back({entry->Title, entry->FileName, int(key->size()),
                               MissedQuestions(answers.ScoresNewestFirst, answers.Practice, *key),
                               NeverAnsweredQuestions(answers, *key)});
        }
    });
    return domains;
}

// The request is copied into the lambda because the lambda may run only after the save question
// has been answered.
void Session::StartCustomExam(const CustomExamRequest& request)
{
    ReplaceRunThen([this, request] { ComposeCustomExam(request); });
}

// Domains are gathered again at this point, so a requested file that is no longer offered is
// skipped. Pools follow the request's order.
void Session::ComposeCustomExam(const CustomExamRequest& request)
{
    const std::vector<CustomDomain> offered = CustomExamDomains();
    std::vector<CustomDomain> chosen;
    std::vector<CustomPool> pools;
    std::map<QString, QuestionBank> banks;
    QStringList unreadable;
    for (const QString& file : request.BankFiles) {
        const auto domain = std::find_if(offered.begin(), offered.end(),
                                         [&](const CustomDomain& d) { return d.BankFile == file; });
        // Skips a file no longer offered, and skips a file already loaded, so a file named twice
        // gives one pool.
        if (domain == offered.end() || banks.count(file))
            continue;
        try {
            LoadedBank loaded = LoadQuestionFile(paths_.QuestionsFolder + file, passPhrase_);
            // A single unreadable answer removes the whole quiz from the draw and adds it to the
            // warning list.
            if (loaded.Report.UnreadableAnswers > 0) {
                unreadable << domain->Title;
                continue;
            }
            banks[file] = std::move(loaded.Bank);
        } catch (const QavError&) {
            unreadable << domain->Title;
            continue;
        }
        chosen.push_back(*domain);
        // The pool holds the file, the question numbers the request's Pick allows, and the
        // domain's question count.
        pools.push_back({file, domain->Eligible(request.Pick), domain->Questions});
    }
    // The draw uses a uniform generator seeded from the platform's seed. It gives at most
    // QuestionCount questions and nothing when no pool has an eligible question.
    const std::vector<CustomQuestion> drawn =
        DrawCustomExam(pools, request.QuestionCount, SeededUniform(platform_.RandomSeed()));
    // The run that gave way is gone either way.
    if (drawn.empty())
        ReturnToIdle();
    // The warning about unreadable quizzes appears even when the draw succeeded, and before the
    // "nothing drawn" message when it did not.
    if (!unreadable.isEmpty())
        platform_.MessageBox(tr("These domain quizzes cannot be read and are left out: %1.")
                                 .arg(unreadable.join(QStringLiteral(", "))),
                             kApplicationTitle, PlatformServices::Icon::Warning);
    if (drawn.empty()) {
        platform_.MessageBox(tr("None of the chosen domain quizzes has a question of the kind chosen, so there is "
                                "no exam to take."),
                             kApplicationTitle);
        return;
    }
    log_.Trap(logsite::CustomExam, [&] {
        practised_.clear();
        // The question list starts empty and is filled from the draw below.
        CustomRun custom{request.Feedback, request.PerQuestion, {}, {}};
        std::vector<QuestionRecord> records;
        for (const CustomQuestion& q : drawn) {
            // Every drawn question comes from a pool, and a pool is added only after its bank is
            // stored in banks, so this lookup always finds a loaded bank.
            const QuestionRecord& record = banks[q.BankFile].Question(q.Number);
            records.push_back(record);
            // The fingerprint lets RebuildCustomExam notice later that a question's text in its
            // bank changed.
            custom.Questions.push_back({q, QuestionFingerprint(record)});
        }
        // Question i of the composed bank is drawn[i-1], which keeps it aligned with
        // custom.Questions[i-1].
        bank_ = QuestionBank(CustomExamIntro(drawn, chosen, request.Feedback), std::move(records));
        saves_.SetCustom(custom);
        run_.ResetForBank(kCustomExamTitle, kCustomExamTitle, BankKind::Exam, bank_.Count(), request.PerQuestion);
        // The controller gets the bank only in study mode, so that answers are checked as they are
        // given; otherwise it gets null.
        controller_.SetStudyBank(request.Feedback == CustomFeedback::AfterEachQuestion ? &bank_ : nullptr);
        emit runChanged();
        emit pageToShow(bank_.Intro());
    });
}

// Each distinct bank file is loaded once. A bank that throws, or has any unreadable answer, stays
// as an empty optional, and its questions count as changed.
std::optional<RunSnapshot> Session::RebuildCustomExam(const CustomRun& custom, QStringList& changed)
{
    // Each bank read once; one that vanished or cannot be read is named.
    std::map<QString, std::optional<QuestionBank>> banks;
    for (const CustomQuestionRef& ref : custom.Questions) {
        if (banks.count(ref.Question.BankFile))
            continue;
        std::optional<QuestionBank>& bank = banks[ref.Question.BankFile];
        try {
            LoadedBank loaded = LoadQuestionFile(paths_.QuestionsFolder + ref.Question.BankFile, passPhrase_);
            if (loaded.Report.UnreadableAnswers == 0)
                bank = std::move(loaded.Bank);
        } catch (const QavError&) {
        }
    }
    // The questions still as they were drawn keep their places, numbered anew.
    std::vector<int> renumbered(custom.Questions.size() + 1, 0);
    // renumbered maps an old question number (its 1-based place in custom.Questions) to its new
    // number, with 0 meaning left out. For example, four questions with the second changed give
    // [0,1,0,2,3].
    std::vector<QuestionRecord> records;
    CustomRun kept = custom;
    kept.Questions.clear();
    std::set<QString> changedFiles;
    for (size_t i = 0; i < custom.Questions.size(); ++i) {
        const CustomQuestionRef& ref = custom.Questions[i];
        const std::optional<QuestionBank>& bank = banks[ref.Question.BankFile];
        // A question is kept only when its bank loaded, its number is still within the bank, and
        // its fingerprint matches the one saved.
        if (bank && ref.Question.Number <= bank->Count()
            && QuestionFingerprint(bank->Question(ref.Question.Number)) == ref.Fingerprint) {
            records.push_back(bank->Question(ref.Question.Number));
            kept.Questions.push_back(ref);
            renumbered[i + 1] = int(records.size());
        } else {
            changedFiles.insert(ref.Question.BankFile);
        }
    }
    // Because the files pass through a std::set, changed lists each file once, in sorted order.
    for (const QString& file : changedFiles)
        changed << file;
    // When no question survives there is nothing to resume.
    if (records.empty())
        return std::nullopt;

    const int oldCount = int(custom.Questions.size());
    // The saved run text is read with the old question count so its positions line up with
    // custom.Questions.
    const RunSnapshot old = ReadSavedRun(custom.RunText, oldCount);
    RunSnapshot run;
    run.Time = old.Time;
    run.CurrentPosition = old.CurrentPosition;
    run.FurthestPosition = old.FurthestPosition;
    // Rebuilds the order position by position. Old position p held question Order[p-1], and a
    // position holding 0 is dropped here and padded back at the end.
    for (int p = 1; p <= oldCount; ++p) {
        const int question = old.Order[size_t(p - 1)];
        // Positions are shifted to match. Example: current 3 and furthest 4, with position 1 left
        // out, give current 2 and furthest 4-1=3. A left-out question at the current position
        // itself leaves current as it is, so the next question moves into that place.
        if (question > 0 && renumbered[size_t(question)] == 0) {
            // A position of a question left out: the positions after it move up.
            if (p < old.CurrentPosition)
                --run.CurrentPosition;
            if (p <= old.FurthestPosition)
                --run.FurthestPosition;
            continue;
        }
        if (question > 0) {
            run.Order.push_back(renumbered[size_t(question)]);
            run.Answers.push_back(old.Answers[size_t(p - 1)]);
        }
    }
    // The order and answers are padded or cut to the new question count; padded order slots are 0
    // and padded answers default-constructed.
    run.Order.resize(records.size(), 0);
    run.Answers.resize(records.size());
    // Keeps the current position at 1 or above.
    run.CurrentPosition = std::max(run.CurrentPosition, 1);

    practised_.clear();
    // A resumed custom exam's bank has no intro page.
    bank_ = QuestionBank(QString(), std::move(records));
    FitToBank(run, bank_);
    // Only the kept questions are stored as the custom exam, so a later save names only questions
    // that still exist.
    saves_.SetCustom(kept);
    run_.ResetForBank(kCustomExamTitle, kCustomExamTitle, BankKind::Exam, bank_.Count(), custom.PerQuestion);
    controller_.SetStudyBank(custom.Feedback == CustomFeedback::AfterEachQuestion ? &bank_ : nullptr);
    return run;
}

// bytes returns the file's raw contents so the caller can match the marks file against them. A
// read or parse failure is swallowed and yields nothing, and the rebuild runs under the log's
// Attempt.
std::optional<RunSnapshot> Session::ReadCustomExam(const QString& path, QByteArray& bytes, QStringList& changed)
{
    std::optional<CustomRun> custom;
    try {
        bytes = ReadSavedRunBytes(path);
        custom = ParseCustomRun(bytes);
    } catch (const QavError&) {
    }
    std::optional<RunSnapshot> run;
    if (custom)
        log_.Attempt(logsite::CustomExam, [&] { run = RebuildCustomExam(*custom, changed); });
    return run;
}

void Session::LoadCustomRun()
{
    ReplaceRunThen([this] { TakeUpCustomRun(); });
}

void Session::TakeUpCustomRun()
{
    const QString progressFile = CustomProgressPath(paths_.UserFolder);
    QByteArray bytes;
    QStringList changed;
    const std::optional<RunSnapshot> run = ReadCustomExam(progressFile, bytes, changed);
    // The run that gave way is already gone, so the idle state comes before the message.
    if (!run) {
        ReturnToIdle();
        platform_.MessageBox(tr("The saved Custom Exam cannot be loaded: its file is damaged, or none of its "
                                "questions is in the Questions folder any more."),
                             kApplicationTitle);
        return;
    }
    log_.Trap(logsite::CustomExam, [&] {
        run_.Resume(*run);
        // The marks belong to the positions as saved: kept only when every
        // question is still there.
        if (changed.isEmpty())
            log_.Attempt(logsite::CustomExam,
                         [&] { run_.RestoreMarks(ReadRunMarksFile(RunMarksFilePath(progressFile), bytes)); });
        // The plain message is replaced by one naming the changed files whenever any question was
        // left out.
        QString text = tr("Your previous Custom Exam has been loaded.\r\nPress OK to continue.");
        if (!changed.isEmpty())
            text = tr("These question files changed or are gone since the Custom Exam was saved: %1. Their "
                      "questions are left out; the rest of the exam is loaded.\r\nPress OK to continue.")
                       .arg(changed.join(QStringLiteral(", ")));
        platform_.MessageBox(text, tr("Load Existing %1").arg(kCustomExamTitle));
        emit runResumed(kCustomExamTitle);
        // Saved past its last question, as a bank's run may be.
        if (run_.PastLastQuestion()) {
            const QString kindWord = KindWord(ExamKind::Exam);
            platform_.MessageBox(tr("Press the 'Finish' button to end and score your %1.").arg(kindWord),
                                 kApplicationTitle);
            emit pageToShow(tr("Click 'Finish' to end and score your %1, or click the 'Previous' button to go "
                               "back and re-check your test")
                                .arg(kindWord));
        }
    });
}

// Works like taking up a saved custom exam, but opens the rebuilt run as a score. Questions left
// out are missing from its results.
void Session::ShowCustomScore(const QString& scoreFile)
{
    QByteArray bytes;
    QStringList changed;
    const std::optional<RunSnapshot> run = ReadCustomExam(scoreFile, bytes, changed);
    if (!run) {
        ReturnToIdle();
        platform_.MessageBox(tr("The saved score cannot be opened. It may have been moved, deleted or damaged."),
                             kApplicationTitle);
        return;
    }
    run_.OpenScore(*run);
    platform_.MessageBox(changed.isEmpty()
                             ? tr("Your previous Custom Exam has been opened.\r\nPress OK to continue.")
                             : tr("These question files changed or are gone since the Custom Exam was taken: %1. "
                                  "Their questions are left out of its results.\r\nPress OK to continue.")
                                   .arg(changed.join(QStringLiteral(", "))),
                         tr("Open Existing %1").arg(kCustomExamTitle));
    emit runResumed(kCustomExamTitle);
    // The run's date is the score file's last-modified time.
    emit resultsReady(QFileInfo(scoreFile).lastModified());
}

// Does nothing unless the run is a custom exam. Each asked question's position in the run maps
// back through custom->Questions to its own bank file and number, and every answer gets the same
// time stamp.
void Session::StoreCustomAnswers()
{
    const std::optional<CustomRun>& custom = saves_.Custom();
    if (!custom)
        return;
    const QDateTime now = platform_.Now();
    std::map<QString, PracticeRecord> byBank;
    for (const AskedQuestion& asked : AskedQuestions(run_.Snapshot(), AnswerKeyOf(bank_))) {
        // Skips question numbers outside the custom exam's list.
        if (asked.Question < 1 || size_t(asked.Question) > custom->Questions.size())
            continue;
        const CustomQuestion& q = custom->Questions[size_t(asked.Question - 1)].Question;
        // When one bank question occurs twice in the run, the later answer overwrites the earlier.
        byBank[q.BankFile][q.Number] = {asked.Right, now};
    }
    // Each bank's record on its own: one that fails is logged, and the others
    // and the score stand.
    for (const auto& [file, answers] : byBank) {
        const QString path = PracticeFilePath(ProgressFileOf(file));
        log_.Attempt(logsite::SavePractice, [&] { StorePracticeAnswers(path, answers); },
                     QStringLiteral("[FILE]") + QFileInfo(path).fileName() + QLatin1Char('.'));
    }
}

// Counts as progress only when the read reports error 0 and returns at least one byte; an empty
// file counts as none.
bool Session::HasCustomProgress() const
{
    const safefile::ReadResult read = safefile::ReadRegularFile(CustomProgressPath(paths_.UserFolder), 1);
    return read.error == 0 && !read.bytes.isEmpty();
}

}  // namespace qav
