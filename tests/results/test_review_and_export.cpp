// The second row of the results window: the review of every question and the
// export of the results to a PDF file, through a real results window over the
// main window and the fake platform.
#include "MainWindowFixture.h"

#include "BankFixture.h"
#include "common/PaneHtml.h"
#include "common/ui/HtmlPane.h"
#include "results/RunReport.h"
#include "results/ui/ReportPdf.h"
#include "results/ui/CloseExplanationDialog.h"
#include "results/ui/ResultsWindow.h"
#include "results/ui/ReviewWindow.h"
#include "savedwork/ui/ScoreMenu.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <functional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using namespace qav;
using qav::test::TestDataTree;
using qav::test::Ui;

namespace {

class ReviewAndExportTest : public qav::test::MainWindowFixture {
protected:
    // The user's settings, where the export remembers its folder.
    ReviewAndExportTest() { settingsFile = home.filePath(QStringLiteral("config/qav-demo.ini")); }

    // A bank of count questions "Q1".."Qn" titled title, started and finished
    // with the positions in wrong answered wrongly.
    ResultsWindow& Finish(const QString& title, int count, const std::set<int>& wrong)
    {
        QList<QByteArray> lines = qavtest::Header(title);
        for (int k = 1; k <= count; ++k)
            lines += qavtest::Question(QStringLiteral("Q%1").arg(k), QStringLiteral("E%1").arg(k),
                                       QString(QChar(u'a' + k % 4)));
        EXPECT_TRUE(qavtest::WriteFile(tree.QuestionsFolder() + QStringLiteral("/bank.qst"), qavtest::Join(lines)));
        TestDataTree::Write(tree.UserFolder() + QStringLiteral("/option.usr"), "1\r\n0\r\n0\r\n1\r\n30\r\n0");
        MainWindow& f = Start();
        f.show();
        session->SelectBank(BankKind::Exam, 0);
        f.Exam().StartRun();
        for (int p = 1; p <= count; ++p) {
            const int right = Run().QuestionAt(p) % 4 + 1;
            Ui(f).choices[size_t((wrong.count(p) ? right % 4 + 1 : right) - 1)]->click();
            Ui(f).nextButton->click();
        }
        EXPECT_NE(f.Results(), nullptr);
        return *f.Results();
    }

    static void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The question text of the position on screen, as the pane reads it.
    QString QuestionAt(int position) const
    {
        return QStringLiteral("Q%1").arg(Run().QuestionAt(position));
    }
    static QStringList Entries(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir home;
};

// The report lays out every question and choice, whatever tags a question
// holds, as the panes do; the review shows its pages in the pane.
TEST(RunReportLayout, EveryQuestionAndChoiceShowsWhateverTagsTheQuestionsHold)
{
    const QuestionBank bank(
        QStringLiteral("intro"),
        {{QStringLiteral("First <link rel=stylesheet href=x> one?\r\n<br><br>a. A1\r\n<br>b. B1\r\n<br>c. C1"),
          QStringLiteral("E1"), QStringLiteral("a")},
         {QStringLiteral("Second <style> two?\r\n<br><br>a. A2\r\n<br>b. B2"), QStringLiteral("E2"),
          QStringLiteral("a")}});
    ExamRun run;
    run.ResetForBank(QStringLiteral("QAV Demo Tags"), QStringLiteral("tags.qst"), BankKind::Exam, 2,
                     std::chrono::seconds(60));
    run.OpenScore({{}, 3, 3, {1, 2}, {Choice::B, Choice::B}});
    const QString html = RunReportHtml(run, bank, QDateTime(QDate(2026, 12, 12), QTime(9, 0)), QLocale::c());

    QTextDocument document;
    document.setHtml(html);
    const QString shown = document.toPlainText();
    for (const char* text : {"First", "one?", "a. A1", "b. B1", "c. C1", "Second", "two?", "a. A2", "b. B2", "E2"})
        EXPECT_TRUE(shown.contains(QLatin1String(text))) << text;
    EXPECT_TRUE(ReportPdfBytes(html, run.Title()).startsWith("%PDF"));
}

// The report's PDF draws what Qt's own printing of the report draws, page
// for page, number for number and font for font, over a report of many pages
// with text in several scripts; only the moment it was made may differ.
TEST(RunReportLayout, ThePdfIsWhatPrintingTheReportDraws)
{
    std::vector<QuestionRecord> questions;
    for (int q = 1; q <= 60; ++q)
        questions.push_back({QStringLiteral("Question %1: which port?\r\n<br><br>a. 21\r\n<br>b. 443").arg(q),
                             QStringLiteral("Объяснение %1: Ελληνικά, עברית, العربية, 日本語.").arg(q),
                             QStringLiteral("b")});
    const QuestionBank bank(QStringLiteral("intro"), std::move(questions));
    ExamRun run;
    run.ResetForBank(QStringLiteral("QAV Demo Скрипты"), QStringLiteral("s.qst"), BankKind::Exam, bank.Count(),
                     std::chrono::seconds(60));
    RunSnapshot snapshot{{}, bank.Count() + 1, bank.Count() + 1, {}, {}};
    for (int p = 1; p <= bank.Count(); ++p) {
        snapshot.Order.push_back(p);
        snapshot.Answers.push_back(p % 3 ? Choice::B : Choice::A);
    }
    run.OpenScore(snapshot);
    const QString html = RunReportHtml(run, bank, QDateTime(QDate(2026, 12, 12), QTime(9, 0)), QLocale::c());

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(run.Title());
        writer.setCreator(QStringLiteral("QAV Demo"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        QTextDocument document;
        document.setHtml(html);
        document.print(&writer);
    }
    const auto undated = [](const QByteArray& pdf) {
        static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[0-9]+Z\\)"));
        return QString::fromLatin1(pdf).remove(date).toLatin1();
    };
    const QByteArray printed = undated(buffer.data());
    const QByteArray ours = undated(ReportPdfBytes(html, run.Title()));
    // Several pages, each with its number at the foot.
    ASSERT_GE(printed.count("/Type /Page\n"), 3);
    EXPECT_TRUE(ours == printed) << ours.size() << " bytes against " << printed.size();
}

// The report's images fit the page as they fit the pane: one wider than the
// text, or whose width the layout cannot read as pixels ("100%", as the
// platform's editor writes it), is scaled down to the text's width in
// proportion, never past the page's edge nor over the text after it.
TEST(RunReportLayout, AnImageIsScaledToTheTextWidthAndNeverCoversTheTextAfterIt)
{
    const auto png = [](int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return ImageDataUri(*ImageOfBytes(buffer.data()));
    };
    const QString wide = png(1600, 400);
    const struct {
        QString part;      // between the question's first line and the text after the image
        bool toTextWidth;  // else at its own size, 40 by 30
    } cases[] = {
        {"<p><img src=\"" + wide + "\" alt=\"diagram\"></p>", true},
        {"<p><img src=\"" + wide + "\" alt=\"diagram\" width=\"100%\" role=\"presentation\" class=\"img-fluid\"></p>",
         true},
        {"<p><img src=\"" + wide + "\" width=\"3200\"></p>", true},
        {"<blockquote><img src=\"" + wide + "\"></blockquote>", true},
        {"<ul><li><img src=\"" + wide + "\" width=\"100%\"></li></ul>", true},
        {"<p><img src=\"" + png(40, 30) + "\" width=\"100%\"></p>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part.right(60).toStdString());
        const QuestionBank bank(QStringLiteral("intro"),
                                {{"Which device does the diagram show?" + c.part
                                      + "<p>It joins two networks.</p>\r\n<br><br>a. A router\r\n<br>b. A hub",
                                  QStringLiteral("E1"), QStringLiteral("a")}});
        ExamRun run;
        run.ResetForBank(QStringLiteral("QAV Demo Images"), QStringLiteral("images.qst"), BankKind::Exam, 1,
                         std::chrono::seconds(60));
        run.OpenScore({{}, 2, 2, {1}, {Choice::A}});
        const QString html = RunReportHtml(run, bank, QDateTime(QDate(2026, 12, 12), QTime(9, 0)), QLocale::c());

        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        QTextDocument document;
        LayOutReport(document, html, writer);
        QAbstractTextDocumentLayout& layout = *document.documentLayout();
        document.pageCount();  // lays the report out

        // The image, and the block after its own: the text after it.
        QTextBlock block = document.begin();
        QTextFragment image;
        for (; block.isValid() && !image.isValid(); block = block.next())
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    image = it.fragment();
        ASSERT_TRUE(image.isValid());
        ASSERT_TRUE(block.text().startsWith(QStringLiteral("It joins two networks."))) << block.text().toStdString();
        // The size the layout draws the image at, and where.
        const QSizeF drawn = layout.handlerForObject(QTextFormat::ImageObject)
                                 ->intrinsicSize(&document, image.position(), image.charFormat());
        const QTextBlock own = document.findBlock(image.position());
        const int at = image.position() - own.position();
        const qreal left = own.layout()->position().x() + own.layout()->lineForTextPosition(at).cursorToX(at);
        const QRectF line = layout.blockBoundingRect(own);
        const QRectF after = layout.blockBoundingRect(block);
        EXPECT_GE(left, after.left());
        EXPECT_LE(left + drawn.width(), after.right());
        EXPECT_GE(after.top(), line.top() + drawn.height());
        if (c.toTextWidth) {
            EXPECT_GE(drawn.width(), after.width() * 0.9);
            EXPECT_NEAR(drawn.height() / drawn.width(), 0.25, 0.01);
        } else {
            EXPECT_NEAR(drawn.width() / drawn.height(), 40.0 / 30, 0.01);
            EXPECT_LT(drawn.width(), after.width() / 4);
        }
    }
}

TEST_F(ReviewAndExportTest, TheSecondRowKeepsTheFirstInPlaceAndNothingOverlapsAtAnySize)
{
    ResultsWindow& r = Finish(QStringLiteral("Sample QAV Demo"), 4, {2});
    // The five buttons of the first row where they always were.
    int slot = 0;
    for (QPushButton* b :
         {Ui(r).previousButton, Ui(r).nextButton, Ui(r).closeButton, Ui(r).exitButton, Ui(r).printButton})
        EXPECT_EQ(b->geometry(), QRect(8 + slot++ * 150, 7, 144, 30)) << b->objectName().toStdString();
    EXPECT_FALSE(Ui(r).printButton->isVisible());
    EXPECT_FALSE(Ui(r).printButton->isEnabled());
    EXPECT_EQ(Visible(Ui(r).reviewButton->text()), QStringLiteral("Review All Questions"));
    EXPECT_EQ(Visible(Ui(r).exportButton->text()), QStringLiteral("Export PDF..."));

    for (QPushButton* b : {Ui(r).reviewButton, Ui(r).exportButton}) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_EQ(b->parentWidget(), Ui(r).buttonFrame);
        EXPECT_TRUE(b->isVisible());
        EXPECT_TRUE(b->isEnabled());
        EXPECT_FALSE(b->toolTip().isEmpty());
        EXPECT_TRUE(b->focusPolicy() & Qt::TabFocus);
        EXPECT_GE(b->y(), Ui(r).closeButton->geometry().bottom());
        EXPECT_TRUE(Ui(r).buttonFrame->rect().contains(b->geometry()));
    }
    // Tab goes through the first row, then the second.
    EXPECT_EQ(Ui(r).exitButton->nextInFocusChain(), Ui(r).printButton);
    EXPECT_EQ(Ui(r).printButton->nextInFocusChain(), Ui(r).reviewButton);
    EXPECT_EQ(Ui(r).reviewButton->nextInFocusChain(), Ui(r).exportButton);

    for (const QSize size : {r.minimumSize(), QSize(960, 720), QSize(1400, 1000)}) {
        SCOPED_TRACE(size.height());
        r.resize(size);
        EXPECT_EQ(r.size(), size);
        // The smallest size holds the panels whole.
        EXPECT_GE(r.minimumSize().width(), Ui(r).buttonFrame->width());
        // The pane stretches between the panels; the button panel stands whole
        // inside the window.
        EXPECT_GT(Ui(r).pane->height(), 0);
        EXPECT_LT(Ui(r).pane->geometry().bottom(), Ui(r).buttonFrame->y());
        EXPECT_GE(Ui(r).pane->y(), Ui(r).scoreFrame->geometry().bottom());
        EXPECT_TRUE(r.rect().contains(Ui(r).buttonFrame->geometry()));
    }
}

TEST_F(ReviewAndExportTest, TheReviewStepsThroughEveryPositionAndFiltersTheWrongOnes)
{
    ResultsWindow& r = Finish(QStringLiteral("Sample QAV Demo"), 5, {2, 4});
    ASSERT_FALSE(r.Review());
    Ui(r).reviewButton->click();
    ASSERT_TRUE(r.Review());
    ReviewWindow& w = *r.Review();
    EXPECT_TRUE(w.isVisible());
    Ui(r).reviewButton->click();  // one window, brought forward
    EXPECT_EQ(r.Review(), &w);

    ASSERT_EQ(Ui(w).filterList->count(), 2);
    EXPECT_EQ(Ui(w).filterList->itemText(0), QStringLiteral("All questions"));
    EXPECT_EQ(Ui(w).filterList->itemText(1), QStringLiteral("Wrong answers only"));
    EXPECT_EQ(Ui(w).filterLabel->buddy(), Ui(w).filterList);
    for (QWidget* control :
         std::initializer_list<QWidget*>{Ui(w).filterList, Ui(w).previousButton, Ui(w).nextButton, Ui(w).closeButton})
        EXPECT_FALSE(control->toolTip().isEmpty()) << control->objectName().toStdString();

    // Every position in run order, the right ones too.
    const struct {
        const char* line;
        int position;
        const char* verdict;
        bool previous, next;
    } all[] = {
        {"Question 1 of 5", 1, "Correct", false, true}, {"Question 2 of 5", 2, "Wrong", true, true},
        {"Question 3 of 5", 3, "Correct", true, true},  {"Question 4 of 5", 4, "Wrong", true, true},
        {"Question 5 of 5", 5, "Correct", true, false},
    };
    for (const auto& step : all) {
        SCOPED_TRACE(step.line);
        EXPECT_EQ(Ui(w).questionLine->text(), QString::fromLatin1(step.line));
        const QString text = Ui(w).pane->toPlainText();
        EXPECT_TRUE(text.startsWith(QString::fromLatin1(step.verdict))) << text.toStdString();
        EXPECT_TRUE(text.contains(QuestionAt(step.position)));
        EXPECT_TRUE(text.contains(QStringLiteral("Explanation: E")));
        EXPECT_TRUE(text.contains(QStringLiteral("Your answer: ")));
        EXPECT_EQ(Ui(w).previousButton->isEnabled(), step.previous);
        EXPECT_EQ(Ui(w).nextButton->isEnabled(), step.next);
        Ui(w).nextButton->click();
    }
    EXPECT_EQ(w.Review().Position(), 5);  // the last Next did nothing

    // Wrong answers only: position 5 was right, and nothing wrong follows it,
    // so the list stands on the last wrong one.
    Ui(w).filterList->setCurrentIndex(1);
    EXPECT_EQ(Ui(w).questionLine->text(), QStringLiteral("Question 2 of 2"));
    EXPECT_EQ(w.Review().Position(), 4);
    EXPECT_TRUE(Ui(w).pane->toPlainText().startsWith(QStringLiteral("Wrong")));
    EXPECT_FALSE(Ui(w).nextButton->isEnabled());
    Ui(w).previousButton->click();
    EXPECT_EQ(Ui(w).questionLine->text(), QStringLiteral("Question 1 of 2"));
    EXPECT_TRUE(Ui(w).pane->toPlainText().contains(QuestionAt(2)));
    EXPECT_FALSE(Ui(w).previousButton->isEnabled());
    EXPECT_TRUE(Ui(w).nextButton->isEnabled());

    // Back to every question, on the same position.
    Ui(w).filterList->setCurrentIndex(0);
    EXPECT_EQ(Ui(w).questionLine->text(), QStringLiteral("Question 2 of 5"));
    EXPECT_TRUE(Ui(w).pane->toPlainText().contains(QuestionAt(2)));
    // The results' own explanations did not move.
    EXPECT_EQ(r.Cursor().Position, 2);
    EXPECT_EQ(Ui(r).questionNumber->text(), QStringLiteral("Sample QAV Demo | Question 1 of 2"));
}

TEST_F(ReviewAndExportTest, APerfectRunReviewsEveryQuestionAndSaysThereIsNothingWrong)
{
    ResultsWindow& r = Finish(QStringLiteral("Sample QAV Demo"), 3, {});
    Ui(r).reviewButton->click();
    ASSERT_TRUE(r.Review());
    ReviewWindow& w = *r.Review();
    EXPECT_EQ(Ui(w).questionLine->text(), QStringLiteral("Question 1 of 3"));
    w.ShowFilter(ReviewFilter::WrongOnly);
    EXPECT_EQ(Ui(w).filterList->currentIndex(), 1);
    EXPECT_EQ(Ui(w).questionLine->text(), QStringLiteral("No wrong answers"));
    EXPECT_EQ(Ui(w).pane->toPlainText().trimmed(), QStringLiteral("Every question was answered correctly."));
    EXPECT_FALSE(Ui(w).previousButton->isEnabled());
    EXPECT_FALSE(Ui(w).nextButton->isEnabled());
}

TEST_F(ReviewAndExportTest, TheReviewGoesWhenTheResultsGo)
{
    const struct {
        const char* name;
        std::function<void(ResultsWindow&)> leave;
    } paths[] = {
        {"Close Explanation, Yes",
         [](ResultsWindow& r) {
             Ui(r).closeButton->click();
             Ui(*r.ClosingQuestion()).yesButton->click();
         }},
        {"the frame's close button, Yes",
         [](ResultsWindow& r) {
             r.close();
             Ui(*r.ClosingQuestion()).yesButton->click();
         }},
        // What the delayed finish of a run closes.
        {"the other windows closed", [](ResultsWindow& r) { r.CloseQuestion(); }},
        {"the results deleted", [](ResultsWindow& r) { delete &r; }},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.name);
        form.reset();
        ResultsWindow& r = Finish(QStringLiteral("Sample QAV Demo"), 3, {1});
        Ui(r).reviewButton->click();
        QPointer<ReviewWindow> review = r.Review();
        ASSERT_TRUE(review);
        path.leave(r);
        DeleteClosedWindows();
        EXPECT_FALSE(review);
    }
    // "No" to closing keeps both.
    form.reset();
    ResultsWindow& r = Finish(QStringLiteral("Sample QAV Demo"), 3, {1});
    Ui(r).reviewButton->click();
    QPointer<ReviewWindow> review = r.Review();
    Ui(r).closeButton->click();
    Ui(*r.ClosingQuestion()).noButton->click();
    DeleteClosedWindows();
    ASSERT_TRUE(review);
    EXPECT_TRUE(review->isVisible());
    // The main window going takes the results and the review with it.
    form.reset();
    DeleteClosedWindows();
    EXPECT_FALSE(review);
}

// The rows of a domain table as it reads: name, correct, percent.
QList<QStringList> TableRows(const QWidget& window)
{
    QList<QStringList> rows;
    const auto* table = window.findChild<QTableWidget*>(QStringLiteral("domainTable"));
    if (!table)
        return rows;
    for (int r = 0; r < table->rowCount(); ++r)
        rows << QStringList{table->item(r, 0)->text(), table->item(r, 1)->text(), table->item(r, 2)->text()};
    return rows;
}

TEST_F(ReviewAndExportTest, AnExamsQuestionsHeldByDomainQuizzesAreResultsByDomainAndTheRunIsJudgedByThePassMark)
{
    // Questions 1 and 2 of the exam are also in quiz A (with an explanation
    // of their own), question 3 in quiz B; the quizzes are the program's own
    // bank files, the pass mark the options' file.
    const auto writeQuiz = [&](const QString& file, const QString& title, const QList<int>& questions) {
        QList<QByteArray> lines = qavtest::Header(title);
        for (const int k : questions)
            lines += qavtest::Question(QStringLiteral("Q%1").arg(k), QStringLiteral("quiz"), QString(QChar(u'a' + k % 4)));
        lines += qavtest::Question(QStringLiteral("Only in the quiz"), QStringLiteral("quiz"), QStringLiteral("a"));
        ASSERT_TRUE(qavtest::WriteFile(tree.QuestionsFolder() + QLatin1Char('/') + file, qavtest::Join(lines)));
    };
    writeQuiz(QStringLiteral("quiz-a.qst"), QStringLiteral("Domain Demo Quiz A"), {1, 2});
    writeQuiz(QStringLiteral("quiz-b.qst"), QStringLiteral("Domain Demo Quiz B"), {3});
    TestDataTree::Write(tree.UserFolder() + QStringLiteral("/passmark.cfg"), "60");
    QList<QByteArray> lines = qavtest::Header(QStringLiteral("Sample QAV Demo"));
    for (int k = 1; k <= 5; ++k)
        lines += qavtest::Question(QStringLiteral("Q%1").arg(k), QStringLiteral("E%1").arg(k), QString(QChar(u'a' + k % 4)));
    ASSERT_TRUE(qavtest::WriteFile(tree.QuestionsFolder() + QStringLiteral("/bank.qst"), qavtest::Join(lines)));
    TestDataTree::Write(tree.UserFolder() + QStringLiteral("/option.usr"), "1\r\n0\r\n0\r\n1\r\n30\r\n0");
    MainWindow& f = Start();
    f.show();
    session->SelectBank(BankKind::Exam, 0);
    f.Exam().StartRun();
    // Questions 1 and 3 answered wrongly: 3 of 5, 60 %.
    for (int p = 1; p <= 5; ++p) {
        const int question = Run().QuestionAt(p);
        const int right = question % 4 + 1;
        Ui(f).choices[size_t((question == 1 || question == 3 ? right % 4 + 1 : right) - 1)]->click();
        Ui(f).nextButton->click();
    }
    ASSERT_NE(f.Results(), nullptr);
    ResultsWindow& r = *f.Results();

    const QList<QStringList> expected = {
        {QStringLiteral("Domain Demo Quiz A"), QStringLiteral("1 of 2 correct"), QStringLiteral("50%")},
        {QStringLiteral("Domain Demo Quiz B"), QStringLiteral("0 of 1 correct"), QStringLiteral("0%")},
        {QStringLiteral("Other questions"), QStringLiteral("2 of 2 correct"), QStringLiteral("100%")},
    };
    const auto label = [](const QWidget& w, const char* name) {
        const auto* l = w.findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("(none)");
    };
    EXPECT_EQ(Ui(r).scoreValue->text(), QStringLiteral("60%"));
    EXPECT_EQ(label(r, "passLabel"), QStringLiteral("<b>Passed</b>"));
    EXPECT_EQ(label(r, "passMarkLabel"), QStringLiteral("Pass mark 60 %"));
    EXPECT_EQ(TableRows(r), expected);

    r.OpenReview();
    ASSERT_NE(r.Review(), nullptr);
    EXPECT_EQ(label(*r.Review(), "passLabel"), QStringLiteral("<b>Passed</b>"));
    EXPECT_EQ(label(*r.Review(), "passMarkLabel"), QStringLiteral("Pass mark 60 %"));
    EXPECT_EQ(TableRows(*r.Review()), expected);

    // The report the export draws says the same.
    QTextDocument report;
    report.setHtml(RunReportHtml(Run(), Bank(), r.RunDate(), QLocale::c(), r.Context()));
    const QString text = report.toPlainText();
    for (const char* shown : {"Score: 60% (3 of 5 correct)", "Passed, Pass mark 60 %", "Results by domain",
                              "Domain Demo Quiz A", "1 of 2 correct", "50%", "Domain Demo Quiz B", "0 of 1 correct",
                              "Other questions", "2 of 2 correct"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    QTemporaryDir out;
    platform.saveFileAnswers = {out.filePath(QStringLiteral("r.pdf"))};
    Ui(r).exportButton->click();
    EXPECT_TRUE(TestDataTree::Read(out.filePath(QStringLiteral("r.pdf"))).startsWith("%PDF"));

    // A stricter mark set since: the score reopened is judged by it.
    OptionValues stricter = session->Options();
    stricter.PassMarkPercent = 61;
    ASSERT_EQ(session->ApplyOptions(stricter), 0);
    Ui(r).closeButton->click();
    Ui(*r.ClosingQuestion()).yesButton->click();
    DeleteClosedWindows();
    PaintAndSettle();
    form->Scores().Entries()[0]->trigger();
    ASSERT_NE(form->Results(), nullptr);
    EXPECT_EQ(label(*form->Results(), "passLabel"), QStringLiteral("<b>Not passed</b>"));
    EXPECT_EQ(label(*form->Results(), "passMarkLabel"), QStringLiteral("Pass mark 61 %"));
    EXPECT_EQ(TableRows(*form->Results()), expected);
}

TEST_F(ReviewAndExportTest, ExportWritesAPdfAndOffersTheSameFolderNextTime)
{
    ResultsWindow& r = Finish(QStringLiteral("Sample QAV Demo"), 4, {2});
    EXPECT_EQ(r.RunDate(), platform.now);  // a run just finished: when the results opened
    QTemporaryDir out;
    // Even in a folder the user's group may write, the report is the user's
    // own file: it takes what the umask leaves, unlike the data tree's files.
    ASSERT_EQ(::chmod(out.path().toLocal8Bit().constData(), 02770), 0);
    const QString chosen = out.filePath(QStringLiteral("my results.pdf"));
    platform.saveFileAnswers = {chosen};
    platform.messages.clear();

    const mode_t umask = ::umask(077);
    Ui(r).exportButton->click();
    ::umask(umask);
    struct stat written {};
    ASSERT_EQ(::stat(chosen.toLocal8Bit().constData(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0600u);

    // Offered in the user's documents folder (or home) under the title and
    // the date of the run.
    ASSERT_EQ(platform.saveFileQuestions.size(), 1u);
    const auto& asked = platform.saveFileQuestions[0];
    EXPECT_EQ(asked.caption, QStringLiteral("Export PDF"));
    EXPECT_EQ(asked.filter, QStringLiteral("PDF files (*.pdf)"));
    EXPECT_EQ(asked.suggestedPath,
              QDir(ReportFolder(QString(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                QDir::homePath()))
                  .filePath(QStringLiteral("Sample QAV Demo 2026-12-12.pdf")));
    // A whole PDF under the chosen name, and nothing else beside it.
    const QByteArray pdf = TestDataTree::Read(chosen);
    EXPECT_TRUE(pdf.startsWith("%PDF")) << pdf.left(16).toStdString();
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(Entries(out.path()), QStringList{QStringLiteral("my results.pdf")});
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Export PDF"));
    EXPECT_EQ(platform.messages[0].icon, PlatformServices::Icon::Information);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("The results were saved to:\r\n") + chosen);

    // The folder is remembered in the settings file, so the next export
    // offers it, also after the program was started again: the stored score
    // reopened, dated by its file.
    EXPECT_EQ(RememberedReportFolder(settingsFile), out.path());
    Ui(r).closeButton->click();
    Ui(*r.ClosingQuestion()).yesButton->click();
    DeleteClosedWindows();
    form.reset();
    Start();
    const QString scoreFile = tree.UserFolder() + QStringLiteral("/bank.qst.usr.score1");
    {
        QFile score(scoreFile);
        ASSERT_TRUE(score.open(QIODevice::Append));
        ASSERT_TRUE(score.setFileTime(QDateTime(QDate(2025, 3, 4), QTime(18, 0)), QFileDevice::FileModificationTime));
    }
    PaintAndSettle();
    form->Scores().Entries()[0]->trigger();
    ASSERT_NE(form->Results(), nullptr);
    EXPECT_EQ(form->Results()->RunDate(), QDateTime(QDate(2025, 3, 4), QTime(18, 0)));
    form->Results()->ExportPdf();  // no answer queued: cancelled
    ASSERT_EQ(platform.saveFileQuestions.size(), 2u);
    EXPECT_EQ(platform.saveFileQuestions[1].suggestedPath, out.filePath(QStringLiteral("Sample QAV Demo 2025-03-04.pdf")));
}

TEST_F(ReviewAndExportTest, CancellingWritesNothingAndRemembersNothing)
{
    ResultsWindow& r = Finish(QStringLiteral("Sample QAV Demo"), 3, {1});
    platform.messages.clear();
    Ui(r).exportButton->click();
    EXPECT_EQ(platform.saveFileQuestions.size(), 1u);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(QFileInfo::exists(settingsFile));
    EXPECT_FALSE(QFileInfo::exists(platform.saveFileQuestions[0].suggestedPath));
}

TEST_F(ReviewAndExportTest, AFolderThatCannotTakeTheFileIsReportedAndLeavesNoFile)
{
    QTemporaryDir out;
    const QString kept = out.filePath(QStringLiteral("kept"));
    ASSERT_TRUE(QDir().mkpath(kept));
    ASSERT_TRUE(RememberReportFolder(settingsFile, kept));
    const QString notAFolder = out.filePath(QStringLiteral("plain file"));
    TestDataTree::Write(notAFolder, "not a folder");
    const QString readOnly = out.filePath(QStringLiteral("read-only"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    ASSERT_TRUE(QDir().mkpath(out.filePath(QStringLiteral("taken/report.pdf"))));

    const struct {
        const char* name;
        QString folder;
        QString chosen;
        const char* reason;
    } cases[] = {
        {"a folder gone since", out.filePath(QStringLiteral("gone")), out.filePath(QStringLiteral("gone/r.pdf")),
         "No such file or directory"},
        {"a file where the folder should be", notAFolder, notAFolder + QStringLiteral("/r.pdf"), "Not a directory"},
        {"a folder at the chosen name", out.filePath(QStringLiteral("taken")),
         out.filePath(QStringLiteral("taken/report.pdf")), "Is a directory"},
        {"a read-only folder", readOnly, readOnly + QStringLiteral("/r.pdf"), "Permission denied"},
    };
    ResultsWindow& r = Finish(QStringLiteral("Sample QAV Demo"), 3, {1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool readOnlyCase = c.folder == readOnly;
        if (readOnlyCase) {
            // Root writes into any folder: only another user can be refused.
            if (::geteuid() == 0)
                continue;
            ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        const QStringList before = QFileInfo(c.folder).isDir() ? Entries(c.folder) : QStringList();
        platform.saveFileAnswers = {c.chosen};
        platform.messages.clear();

        Ui(r).exportButton->click();

        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].icon, PlatformServices::Icon::Warning);
        EXPECT_EQ(platform.messages[0].text, QStringLiteral("The results could not be saved to:\r\n") + c.chosen
                                                 + QStringLiteral("\r\n\r\n") + QString::fromLatin1(c.reason));
        // No file under the name, no half file beside it.
        EXPECT_FALSE(QFileInfo(c.chosen).isFile());
        if (QFileInfo(c.folder).isDir()) {
            EXPECT_EQ(Entries(c.folder), before);
        }
        // The folder that failed is not offered next time.
        EXPECT_EQ(RememberedReportFolder(settingsFile), kept);
        if (readOnlyCase)
            QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

TEST_F(ReviewAndExportTest, ResultsClosedUnderTheFileQuestionWriteNothing)
{
    ResultsWindow& r = Finish(QStringLiteral("Sample QAV Demo"), 3, {1});
    QTemporaryDir out;
    const QString chosen = out.filePath(QStringLiteral("r.pdf"));
    platform.saveFileAnswers = {chosen};
    QPointer<ResultsWindow> results = &r;
    // While the question is open the results close and the run goes back to idle.
    platform.onSaveFileQuestion = [&](const auto&) {
        Ui(*results).closeButton->click();
        Ui(*results->ClosingQuestion()).yesButton->click();
        DeleteClosedWindows();
    };
    platform.messages.clear();

    r.ExportPdf();

    EXPECT_FALSE(results);
    EXPECT_FALSE(QFileInfo::exists(chosen));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(form->isVisible());
}

}  // namespace
