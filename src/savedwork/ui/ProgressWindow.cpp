/*
 * A non-modal dialog, deleted on close, with two sections side by side: score progress (bank
 * chooser, trend chart and quiz bars, or a note when there are no scores) and readiness (table,
 * notes and chart), which stays hidden until a non-empty readiness report arrives. All its data
 * comes from the Sources callbacks. Refresh asks Collect and Readiness for new reports.
 * RefreshIfChanged compares the Stamp callbacks with the stamps kept in the last reports, and it
 * runs each time the window becomes active. The constructor only builds the widgets; they show
 * nothing until Refresh or ShowReport runs.
 */
#include "savedwork/ui/ProgressWindow.h"

#include "common/ui/ScreenFit.h"
#include "savedwork/ui/ProgressCharts.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qav {

ProgressWindow::ProgressWindow(Sources sources, QWidget* parent) : QDialog(parent), sources_(std::move(sources))
{
    setObjectName(QStringLiteral("progressWindow"));
    // Closing the window deletes it, so whoever opened it must not keep using its pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setWindowTitle(tr("Progress"));

    // Shown instead of the charts while the report has no banks.
    emptyNote_ = new QLabel(kNoScoresText, this);
    emptyNote_->setObjectName(QStringLiteral("emptyNote"));
    emptyNote_->setWordWrap(true);

    charts_ = new QWidget(this);
    charts_->setObjectName(QStringLiteral("charts"));
    bankLabel_ = new QLabel(tr("&Bank:"), charts_);
    bankLabel_->setObjectName(QStringLiteral("bankLabel"));
    bankChooser_ = new QComboBox(charts_);
    bankChooser_->setObjectName(QStringLiteral("bankChooser"));
    bankChooser_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    bankChooser_->setMaxVisibleItems(15);
    // With the "&Bank:" mnemonic, Alt+B moves focus to the chooser.
    bankLabel_->setBuddy(bankChooser_);
    trendChart_ = new ScoreTrendChart(charts_);
    trendChart_->setObjectName(QStringLiteral("trendChart"));
    quizHeading_ = new QLabel(tr("Latest domain quiz scores"), charts_);
    quizHeading_->setObjectName(QStringLiteral("quizHeading"));
    QFont heading = quizHeading_->font();
    heading.setBold(true);
    quizHeading_->setFont(heading);
    quizBars_ = new QuizScoreBars(charts_);
    quizBars_->setObjectName(QStringLiteral("quizBars"));

    readinessArea_ = new QWidget(this);
    readinessArea_->setObjectName(QStringLiteral("readiness"));
    readinessHeading_ = new QLabel(readinessArea_);
    readinessHeading_->setObjectName(QStringLiteral("readinessHeading"));
    readinessHeading_->setFont(heading);
    readinessHeading_->setWordWrap(true);
    readinessTable_ = new QTableWidget(0, 4, readinessArea_);
    readinessTable_->setObjectName(QStringLiteral("readinessTable"));
    readinessTable_->setHorizontalHeaderLabels(
        {tr("Domain"), tr("Chance of passing"), tr("90% interval"), tr("Answers")});
    readinessTable_->setAccessibleName(tr("Readiness by domain"));
    readinessTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    readinessTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    readinessTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table instead of moving between its cells, so the tab order below still
    // reaches the chart.
    readinessTable_->setTabKeyNavigation(false);
    readinessTable_->verticalHeader()->hide();
    readinessTable_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 4; ++column)
        readinessTable_->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    readinessNote_ = new QLabel(readinessArea_);
    readinessNote_->setObjectName(QStringLiteral("readinessNote"));
    readinessNote_->setWordWrap(true);
    readinessChartHeading_ = new QLabel(tr("Chance of passing the full exam over time"), readinessArea_);
    readinessChartHeading_->setObjectName(QStringLiteral("readinessChartHeading"));
    readinessChartHeading_->setFont(heading);
    readinessChart_ = new ReadinessTrendChart(readinessArea_);
    readinessChart_->setObjectName(QStringLiteral("readinessChart"));

    skippedNote_ = new QLabel(this);
    skippedNote_->setObjectName(QStringLiteral("skippedNote"));
    skippedNote_->setWordWrap(true);
    closeButton_ = new QPushButton(tr("&Close"), this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);

    auto* chooserRow = new QHBoxLayout;
    chooserRow->addWidget(bankLabel_);
    chooserRow->addWidget(bankChooser_, 1);
    auto* chartColumn = new QVBoxLayout(charts_);
    chartColumn->setContentsMargins(0, 0, 0, 0);
    chartColumn->addLayout(chooserRow);
    chartColumn->addWidget(trendChart_, 1);
    chartColumn->addSpacing(8);
    chartColumn->addWidget(quizHeading_);
    chartColumn->addWidget(quizBars_);

    auto* readinessColumn = new QVBoxLayout(readinessArea_);
    readinessColumn->setContentsMargins(0, 0, 0, 0);
    readinessColumn->addWidget(readinessHeading_);
    readinessColumn->addWidget(readinessTable_, 1);
    readinessColumn->addWidget(readinessNote_);
    readinessColumn->addSpacing(8);
    readinessColumn->addWidget(readinessChartHeading_);
    readinessColumn->addWidget(readinessChart_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    auto* progressColumn = new QVBoxLayout;
    progressColumn->addWidget(emptyNote_);
    progressColumn->addWidget(charts_, 1);
    auto* sections = new QHBoxLayout;
    sections->addLayout(progressColumn, 1);
    sections->addSpacing(12);
    sections->addWidget(readinessArea_, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(sections, 1);
    column->addWidget(skippedNote_);
    column->addLayout(buttons);
    // Stays hidden until ShowReadiness receives a report that is not Empty.
    readinessArea_->hide();

    // Tab follows the screen: chooser, score chart, quiz bars, readiness
    // table and chart, Close.
    setTabOrder(bankChooser_, trendChart_);
    setTabOrder(trendChart_, quizBars_);
    setTabOrder(quizBars_, readinessTable_);
    setTabOrder(readinessTable_, readinessChart_);
    setTabOrder(readinessChart_, closeButton_);

    // Selecting a bank redraws only the trend chart from the report already held.
    connect(bankChooser_, &QComboBox::currentIndexChanged, this, [this](int index) { ShowBank(index); });
    OpenWithinScreen(*this, QSize(1180, 600));
}

void ProgressWindow::Refresh()
{
    // Each source is optional, and an unset one leaves its section as it was.
    if (sources_.Collect)
        ShowReport(sources_.Collect());
    if (sources_.Readiness)
        ShowReadiness(sources_.Readiness());
}

void ProgressWindow::RefreshIfChanged()
{
    // If either stamp differs, both reports are collected again. Without a stamp callback, that
    // section never counts as changed.
    if ((sources_.Stamp && sources_.Stamp() != report_.Stamp)
        || (sources_.ReadinessStamp && sources_.ReadinessStamp() != readiness_.Stamp))
        Refresh();
}

void ProgressWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Checked each time the window becomes active, e.g. on coming back after saving a score
    // elsewhere.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        RefreshIfChanged();
}

void ProgressWindow::ShowReport(ProgressReport report)
{
    // The bank on screen before, told by its file and kind, stays chosen.
    std::optional<std::pair<QString, BankKind>> shown;
    // The bank is remembered by file and kind rather than by index. Indices shift when banks come
    // or go, and a bank listed as both exam and quiz has two entries with the same file.
    if (const int i = bankChooser_->currentIndex(); i >= 0 && size_t(i) < report_.Banks.size())
        shown = std::pair{report_.Banks[size_t(i)].FileName, report_.Banks[size_t(i)].Kind};
    report_ = std::move(report);

    // The most recent bank is the default. If the previously shown bank is still in the report, it
    // wins.
    std::optional<size_t> choose = MostRecentBank(report_);
    for (size_t i = 0; shown && i < report_.Banks.size(); ++i)
        if (report_.Banks[i].FileName == shown->first && report_.Banks[i].Kind == shown->second)
            choose = i;

    {
        // Blocks signals while rebuilding: without the blocker, clear, the first addItem and
        // setCurrentIndex would each call ShowBank. ShowBank then runs exactly once, below.
        const QSignalBlocker quiet(bankChooser_);
        bankChooser_->clear();
        for (size_t i = 0; i < report_.Banks.size(); ++i)
            bankChooser_->addItem(ProgressCaption(report_, i));
        // An empty report leaves no selection (-1). ShowBank then clears the chart with an empty
        // BankProgress.
        bankChooser_->setCurrentIndex(choose ? int(*choose) : -1);
    }
    ShowBank(bankChooser_->currentIndex());
    quizBars_->SetStandings(report_.LatestQuizScores);

    const bool empty = report_.Empty();
    emptyNote_->setVisible(empty);
    charts_->setVisible(!empty);
    // The note is empty text when no score was skipped, and it is then hidden.
    const QString skipped = SkippedScoresNote(report_.SkippedScores);
    skippedNote_->setText(skipped);
    skippedNote_->setVisible(!skipped.isEmpty());
    // The keyboard starts on the chooser when the charts appear; a refresh
    // while they stay leaves the focus where the candidate put it.
    if (empty)
        closeButton_->setFocus();
    else if (!chartsShown_)
        bankChooser_->setFocus();
    // Records whether the charts are showing, so focus moves to the chooser only when they first
    // appear.
    chartsShown_ = !empty;
}

void ProgressWindow::ShowBank(int index)
{
    if (index >= 0 && size_t(index) < report_.Banks.size())
        trendChart_->SetSeries(report_.Banks[size_t(index)]);
    else
        trendChart_->SetSeries(BankProgress{});
}

void ProgressWindow::ShowReadiness(ReadinessReport report)
{
    readiness_ = std::move(report);
    const ReadinessEstimate& now = readiness_.Now;
    // %n chooses the singular or plural form for the question count.
    readinessHeading_->setText(
        tr("Chance of reaching the pass mark (%1) on a full exam of %n questions", nullptr, now.ExamQuestions)
            .arg(ChanceText(readiness_.PassMark)));

    // A row's figures, or the words that stand for them with little evidence.
    const auto setRow = [this](int row, const QString& title, bool little, const ReadinessFigure& chance,
                               int answers, bool bold) {
        // With little evidence, the chance becomes the not-enough-answers words and the interval
        // is left blank. The answer count is always shown.
        const QStringList cells{title, little ? NotEnoughAnswersText() : ChanceText(chance.Estimate),
                                little ? QString() : IntervalText(chance), QString::number(answers)};
        for (int column = 0; column < int(cells.size()); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (column == 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (bold) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
            }
            // The table takes ownership of each item, and it replaces the item that was in that
            // cell before.
            readinessTable_->setItem(row, column, item);
        }
    };
    // Row 0 is the whole exam, in bold; domain d goes in row d+1.
    readinessTable_->setRowCount(int(now.Domains.size()) + 1);
    setRow(0, tr("Whole exam"), now.LittleEvidence, now.PassChance, now.Answers, true);
    for (size_t d = 0; d < now.Domains.size(); ++d) {
        const DomainReadiness& domain = now.Domains[d];
        // Titles is read by the same index as Domains.
        setRow(int(d) + 1, readiness_.Titles[d], domain.LittleEvidence, domain.PassChance, domain.Answers, false);
    }

    QStringList notes;
    if (now.LittleEvidence)
        notes += tr("The whole exam needs at least %n answers in every domain.", nullptr,
                    ReadinessSettings{}.MinAnswers);
    if (!readiness_.ExamFromExamBank)
        notes += tr("No exam is listed, so a full exam is taken to hold the questions of all domains.");
    if (readiness_.SkippedDomains > 0)
        notes += tr("%n domain quizzes could not be read and are left out.", nullptr, readiness_.SkippedDomains);
    readinessNote_->setText(notes.join(QLatin1Char(' ')));
    readinessNote_->setVisible(!notes.isEmpty());
    readinessChart_->SetReport(readiness_);
    readinessArea_->setVisible(!readiness_.Empty());
}

}  // namespace qav
