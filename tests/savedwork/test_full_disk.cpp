// Saving into a full or read-only folder: the old files stay as they were, the
// failure is reported, and a log that cannot be written neither hangs nor
// keeps the program from returning or ending.
//
// Each case runs in a forked child that makes its folder full or read-only
// for itself alone: a file size limit (always available), or, as root where
// mounting is allowed, a small tmpfs or a read-only bind mount in a private
// mount namespace. The child reports every failed check through a pipe.
#include "ChildReport.h"
#include "common/QavError.h"
#include "common/SafeFile.h"
#include "savedwork/PracticeRecord.h"
#include "savedwork/ProgressFiles.h"
#include "savedwork/SavedRun.h"
#include "savedwork/ScoreHistory.h"
#include "settings/OptionsFile.h"
#include "settings/OptionsStore.h"

#include "FakePlatform.h"
#include "Routines.h"
#include "TestDataTree.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qav;
using qav::test::Routines;
using qav::test::TestDataTree;

namespace {

enum class Limit { FileSize, FullTmpfs, ReadOnlyMount };
enum class Folder { User, Log };

constexpr int kUnavailable = 77;
// Under the file size limit a file may grow to this many bytes; every old
// file is larger, so no write reaches it unrefused.
constexpr rlim_t kFileSizeLimit = 8;

const QByteArray kOldProgress = "0130002002000\r\n" + QByteArray(400, '7');
const QByteArray kOldLog = "an older entry\r\n" + QByteArray(200, '*');
const QByteArray kOldPage = "<html>" + QByteArray(300, 'p') + "</html>";

// A bank's practice record as the program writes it.
QByteArray OldPractice()
{
    const QDateTime at(QDate(2026, 12, 12), QTime(9, 30), Qt::UTC);
    return PracticeRecordText({{2, {true, at}}, {7, {false, at}}});
}

QByteArray OldScore(int slot)
{
    return "old score " + QByteArray::number(slot) + QByteArray(100 * slot, 's');
}

class Child {
public:
    explicit Child(int fd) : fd_(fd) {}
    void Check(bool ok, const std::string& what) const
    {
        if (!ok)
            Say(what + "\n");
    }
    void Say(const std::string& text) const { (void)!::write(fd_, text.data(), text.size()); }

private:
    int fd_;
};

class FullDiskTest : public ::testing::Test {
protected:
    FullDiskTest() { tree.Install(platform); }

    QString Progress() const { return ProgressFilePath(tree.UserFolder(), QStringLiteral("exam.qst")); }
    QString Options() const { return OptionsFilePath(tree.UserFolder()); }

    // The files the program had saved before the folder filled up.
    void WriteOldFiles(Folder folder) const
    {
        if (folder == Folder::User) {
            TestDataTree::Write(Progress(), kOldProgress);
            TestDataTree::Write(Options(), FormatOptionsText(OldOptions()));
            for (int n = 1; n <= kScoreSlots; ++n)
                TestDataTree::Write(ScoreFilePath(Progress(), n), OldScore(n));
            TestDataTree::Write(PracticeFilePath(Progress()), OldPractice());
        } else {
            TestDataTree::Write(tree.ErrorLog(), kOldLog);
            TestDataTree::Write(tree.PageFile(), kOldPage);
        }
    }
    static OptionValues OldOptions()
    {
        OptionValues o;
        o.QuestionHours = 1;
        o.QuestionMinutes = 2;
        o.QuestionSeconds = 3;
        o.QuestionFontSize = 4;
        return o;
    }

    // Makes path full or read-only for the calling process. Returns an empty
    // text, or why the mechanism is not available here.
    std::string Apply(Limit limit, const QString& path, Folder folder) const
    {
        const QByteArray native = path.toLocal8Bit();
        if (limit == Limit::FileSize) {
            // The program's own start-up makes a write past the limit fail
            // with EFBIG instead of ending the process.
            safefile::IgnoreFileSizeSignal();
            const rlimit r{kFileSizeLimit, kFileSizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &r) != 0)
                return std::string("setrlimit: ") + std::strerror(errno);
            return {};
        }
        if (::geteuid() != 0)
            return "not running as root";
        if (::unshare(CLONE_NEWNS) != 0)
            return std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno);
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("making mounts private: ") + std::strerror(errno);
        if (limit == Limit::ReadOnlyMount) {
            if (::mount(native.constData(), native.constData(), nullptr, MS_BIND, nullptr) != 0
                || ::mount(nullptr, native.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
                return std::string("read-only bind mount: ") + std::strerror(errno);
            // A read-only mount that still takes a file is no test of one.
            if (::access(native.constData(), W_OK) == 0 || errno != EROFS)
                return "the read-only bind mount is still writable";
            return {};
        }
        if (::mount("tmpfs", native.constData(), "tmpfs", 0, "size=64k") != 0)
            return std::string("tmpfs: ") + std::strerror(errno);
        WriteOldFiles(folder);
        // Fill every block that is left.
        const int fd = ::open((native + "/filler").constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return std::string("filler: ") + std::strerror(errno);
        const char block[4096] = {};
        while (::write(fd, block, sizeof block) > 0) {
        }
        while (::write(fd, block, 1) > 0) {
        }
        ::close(fd);
        return {};
    }

    // Runs body in a child whose folder is made full or read-only. Fails the
    // test for every failed check; true when the mechanism was not available
    // (why is in *reason).
    bool RunLimited(Limit limit, Folder folder, int expectedError,
                    const std::function<void(const Child&, Routines&, int)>& body, std::string* reason)
    {
        if (limit != Limit::FullTmpfs)
            WriteOldFiles(folder);
        int report[2];
        if (::pipe(report) != 0)
            return false;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(report[0]);
            const Child child(report[1]);
            const std::string unavailable =
                Apply(limit, folder == Folder::User ? tree.UserFolder() : tree.LogFolder(), folder);
            if (!unavailable.empty()) {
                child.Say(unavailable);
                ::_exit(kUnavailable);
            }
            Routines routines(platform, tree.Paths());
            try {
                body(child, routines, expectedError);
            } catch (const std::exception& e) {
                child.Say(std::string("unexpected exception: ") + e.what() + "\n");
            }
            ::_exit(0);
        }
        ::close(report[1]);
        const std::string text = qavtest::ReadChildReport(report[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == kUnavailable) {
            *reason = text;
            return true;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child ended with status " << status;
        EXPECT_EQ(text, "") << "checks failed in the child";
        return false;
    }

    void RunBoth(Limit limit, int expectedError)
    {
        std::string reason;
        for (const Folder folder : {Folder::User, Folder::Log}) {
            const bool unavailable = RunLimited(
                limit, folder, expectedError, folder == Folder::User ? SavingIntoUser : SavingWithLog, &reason);
            if (unavailable)
                GTEST_SKIP() << "this way of making a folder full or read-only is not available here: " << reason;
        }
    }

    // The User folder is full or read-only; the Log folder is fine.
    static void SavingIntoUser(const Child& child, Routines& data, int expected)
    {
        const QString user = data.paths.UserFolder;
        const QString progress = ProgressFilePath(user, QStringLiteral("exam.qst"));
        int error = 0;
        try {
            WriteSavedFile(progress, QByteArray(5000, 'n'));
        } catch (const QavError& e) {
            error = e.info().Number;
        }
        child.Check(error == expected, "progress: error " + std::to_string(error));
        child.Check(TestDataTree::Read(progress) == kOldProgress, "the old progress file changed");

        const int optionsError = SaveOptions(user, OptionValues{});
        child.Check(optionsError == expected, "options: error " + std::to_string(optionsError));
        child.Check(TestDataTree::Read(OptionsFilePath(user)) == FormatOptionsText(OldOptions()),
                    "the old options file changed");

        // A score is written in full before any slot moves: a save that cannot
        // be written leaves all five kept scores where and as they were.
        error = 0;
        try {
            StoreScore(data.files, progress, QByteArray(5000, 'n'));
        } catch (const QavError& e) {
            error = e.info().Number;
        }
        const bool readOnly = expected == EROFS;
        child.Check(error == expected, "score: error " + std::to_string(error));
        for (int n = 1; n <= kScoreSlots; ++n)
            child.Check(TestDataTree::Read(ScoreFilePath(progress, n)) == OldScore(n),
                        "old score " + std::to_string(n) + " changed or lost");

        // The answers of a practise run: the old record stays whole.
        error = 0;
        try {
            StorePracticeAnswers(PracticeFilePath(progress),
                                 {{7, {true, QDateTime(QDate(2026, 12, 13), QTime(10, 0), Qt::UTC)}}});
        } catch (const QavError& e) {
            error = e.info().Number;
        }
        child.Check(error == expected, "practice: error " + std::to_string(error));
        child.Check(TestDataTree::Read(PracticeFilePath(progress)) == OldPractice(), "the old practice record changed");

        // A move within the folder is a rename: it needs no room, and in a
        // read-only folder it fails, logged, and the file stays.
        data.files.MoveFile(progress, progress + QStringLiteral(".moved"));
        child.Check(TestDataTree::Read(readOnly ? progress : progress + QStringLiteral(".moved")) == kOldProgress,
                    "the moved progress file is gone or changed");
        const QByteArray log = TestDataTree::Read(data.paths.ErrorLogFile());
        if (readOnly) {
            child.Check(log.contains("Location: Program_Data.Move_File"), "no Move_File entry in the error log");
        }
    }

    // The Log folder is full or read-only: the page is not written, and the
    // error log neither hangs nor stops a fatal error from ending the program.
    static void SavingWithLog(const Child& child, Routines& data, int)
    {
        auto& platform = static_cast<qav::test::FakePlatform&>(data.log.Platform());
        child.Check(!data.pages.Write(QStringLiteral("<p>a new page</p>"), 0), "the page writer reported success");
        child.Check(TestDataTree::Read(data.paths.QuestionPage()) == kOldPage, "the old page changed");

        data.log.Append(logsite::FormLoad, SystemError(EIO));
        child.Check(!platform.Ended(), "an error that is not fatal did not simply return");

        const bool ended = qav::test::Ends([&] { data.log.Fatal(logsite::FormLoad, SystemError(EIO)); });
        child.Check(ended && platform.Ended(), "a fatal error did not end the program");
        child.Check(platform.messages.size() == 1 && platform.messages[0].title == QStringLiteral("Drovanel Error"),
                    "a fatal error showed no error box");
        // A full log may still take an entry in the room its last block has
        // left; what was there before is never cut.
        child.Check(TestDataTree::Read(data.paths.ErrorLogFile()).startsWith(kOldLog), "the old log was cut");
    }

    TestDataTree tree;
    qav::test::FakePlatform platform;
};

// Portable: runs everywhere, root or not.
TEST_F(FullDiskTest, AFileSizeLimitLeavesTheOldFilesAndReportsTheFailure)
{
    RunBoth(Limit::FileSize, EFBIG);
}

TEST_F(FullDiskTest, AFullTmpfsLeavesTheOldFilesAndReportsTheFailure)
{
    RunBoth(Limit::FullTmpfs, ENOSPC);
}

TEST_F(FullDiskTest, AReadOnlyFolderLeavesTheOldFilesAndReportsTheFailure)
{
    RunBoth(Limit::ReadOnlyMount, EROFS);
}

}  // namespace
