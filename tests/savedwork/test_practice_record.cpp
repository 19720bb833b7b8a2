// The practice record of a bank: its text, what reads as no record, and
// storing a practise run's answers into it.
#include "savedwork/PracticeRecord.h"

#include "common/QavError.h"
#include "savedwork/ProgressFiles.h"

#include "TestDataTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

using namespace qav;
using qav::test::TestDataTree;

namespace {

QDateTime At(int hour)
{
    return QDateTime(QDate(2026, 12, 13), QTime(hour, 0), Qt::UTC);
}

TEST(PracticeRecord, TheTextReadsBackAndAnythingElseHoldsNoAnswer)
{
    const PracticeRecord record{{3, {true, QDateTime(QDate(2026, 12, 13), QTime(8, 16, 13, 250), Qt::UTC)}},
                                {1000, {false, QDateTime(QDate(2027, 1, 2), QTime(23, 0), Qt::UTC)}}};
    const QByteArray text = PracticeRecordText(record);
    EXPECT_EQ(text,
              "QAV Demo practice 1\r\n"
              "3 right 2026-12-13T08:16:13.250Z\r\n"
              "1000 wrong 2027-01-02T23:00:00.000Z\r\n");
    EXPECT_EQ(ParsePracticeRecord(text), record);
    EXPECT_EQ(ParsePracticeRecord("QAV Demo practice 1\r\n"), PracticeRecord{});
    // A local time is written in UTC and reads back as the same moment.
    const QDateTime local(QDate(2026, 6, 1), QTime(12, 0), Qt::OffsetFromUTC, 3600);
    EXPECT_EQ(ParsePracticeRecord(PracticeRecordText({{1, {false, local}}}))->at(1).At, local);

    const QByteArray line1 = "QAV Demo practice 1\r\n";
    const QByteArray damaged[] = {
        "",
        "QAV Demo practice 2\r\n",
        "3 right 2026-12-13T08:16:13.250Z\r\n",
        line1 + "3 fine 2026-12-13T08:16:13.250Z",
        line1 + "0 right 2026-12-13T08:16:13.250Z",
        line1 + "1001 right 2026-12-13T08:16:13.250Z",
        line1 + "03 right 2026-12-13T08:16:13.250Z",
        line1 + "-3 right 2026-12-13T08:16:13.250Z",
        line1 + "3 right 2026-12-13T08:16:13Z",
        line1 + "3 right 2026-12-13T08:16:13.250",
        line1 + "3 right 2026-13-13T08:16:13.250Z",
        line1 + "3 right",
        line1 + "3 right 2026-12-13T08:16:13.250Z x",
        line1 + "3  right 2026-12-13T08:16:13.250Z",
        line1 + "4 right 2026-12-13T08:16:13.250Z\r\n3 right 2026-12-13T08:16:13.250Z",
        line1 + "3 right 2026-12-13T08:16:13.250Z\r\n3 wrong 2026-12-13T08:16:13.250Z",
        line1 + "3 right 2026-12-13T08:16:13.250Z\r\n\r\n4 right 2026-12-13T08:16:13.250Z",
    };
    for (const QByteArray& text : damaged)
        EXPECT_EQ(ParsePracticeRecord(text), std::nullopt) << text.toStdString();
}

TEST(PracticeRecord, StoringKeepsTheOtherAnswersAndReplacesOnlyWhatHoldsNone)
{
    TestDataTree tree;
    const QString path = PracticeFilePath(ProgressFilePath(tree.UserFolder(), QStringLiteral("bank.qst")));
    EXPECT_EQ(ReadPracticeFile(path).Error, ENOENT);

    StorePracticeAnswers(path, {{1, {false, At(9)}}, {2, {true, At(9)}}});
    // A later run: its answers take the place of the older ones, the rest
    // stays. One dated before the answers kept (the clock set back since, or
    // ahead when they were stored) is the newer all the same: it is kept,
    // dated just after them.
    EXPECT_EQ(StorePracticeAnswers(path, {{1, {true, At(10)}}, {2, {false, At(8)}}, {3, {false, At(10)}}}).Error, 0);
    const PracticeFile read = ReadPracticeFile(path);
    EXPECT_EQ(read.Error, 0);
    EXPECT_EQ(read.Record,
              (PracticeRecord{{1, {true, At(10)}}, {2, {false, At(9).addMSecs(1)}}, {3, {false, At(10)}}}));

    // A damaged record reads as empty and is replaced by the next answers.
    TestDataTree::Write(path, "QAV Demo practice 1\r\n2 right yesterday\r\n");
    EXPECT_EQ(ReadPracticeFile(path).Error, EBADMSG);
    EXPECT_TRUE(ReadPracticeFile(path).Record.empty());
    EXPECT_EQ(StorePracticeAnswers(path, {{4, {true, At(11)}}}).Error, EBADMSG);
    EXPECT_EQ(ReadPracticeFile(path).Record, (PracticeRecord{{4, {true, At(11)}}}));

    // Too large to be a record: damaged, and only its first bytes are read.
    TestDataTree::Write(path, "QAV Demo practice 1\r\n" + QByteArray(100 * 1024, '1'));
    EXPECT_EQ(ReadPracticeFile(path).Error, EBADMSG);

    // A link is never followed, and the answers replace it; a folder cannot
    // be replaced: the store fails and the folder stays.
    const QString elsewhere = tree.UserFolder() + QStringLiteral("/elsewhere");
    TestDataTree::Write(elsewhere, "not to be touched");
    QFile::remove(path);
    ASSERT_TRUE(QFile::link(elsewhere, path));
    EXPECT_EQ(ReadPracticeFile(path).Error, ELOOP);
    StorePracticeAnswers(path, {{5, {true, At(11)}}});
    EXPECT_EQ(TestDataTree::Read(elsewhere), "not to be touched");
    EXPECT_EQ(ReadPracticeFile(path).Record, (PracticeRecord{{5, {true, At(11)}}}));
    // A pipe is not waited on.
    QFile::remove(path);
    ASSERT_EQ(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
    EXPECT_EQ(ReadPracticeFile(path).Error, EINVAL);
    StorePracticeAnswers(path, {{6, {false, At(11)}}});
    EXPECT_EQ(ReadPracticeFile(path).Record, (PracticeRecord{{6, {false, At(11)}}}));
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    EXPECT_THROW(StorePracticeAnswers(path, {{6, {true, At(11)}}}), QavError);
    EXPECT_TRUE(QFileInfo(path + QStringLiteral("/inside")).isDir());
}

}  // namespace
