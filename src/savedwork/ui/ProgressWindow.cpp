#include "savedwork/ui/ProgressWindow.h"

#include "common/ui/ScreenFit.h"
#include "savedwork/ui/ProgressCharts.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qav {

ProgressWindow::ProgressWindow(Sources sources, QWidget* parent) : QDialog(parent), sources_(std::move(sources))
{
    setObjectName(QStringLiteral("progressWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setWindowTitle(tr("Progress"));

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

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    auto* column = new QVBoxLayout(this);
    column->addWidget(emptyNote_);
    column->addWidget(charts_, 1);
    column->addWidget(skippedNote_);
    column->addLayout(buttons);

    // Tab follows the screen: chooser, score chart, quiz bars, Close.
    setTabOrder(bankChooser_, trendChart_);
    setTabOrder(trendChart_, quizBars_);
    setTabOrder(quizBars_, closeButton_);

    connect(bankChooser_, &QComboBox::currentIndexChanged, this, [this](int index) { ShowBank(index); });
    OpenWithinScreen(*this, QSize(640, 560));
}

void ProgressWindow::Refresh()
{
    if (sources_.Collect)
        ShowReport(sources_.Collect());
}

void ProgressWindow::RefreshIfChanged()
{
    if (sources_.Stamp && sources_.Stamp() != report_.Stamp)
        Refresh();
}

void ProgressWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        RefreshIfChanged();
}

void ProgressWindow::ShowReport(ProgressReport report)
{
    // The bank on screen before, told by its file and kind, stays chosen.
    std::optional<std::pair<QString, BankKind>> shown;
    if (const int i = bankChooser_->currentIndex(); i >= 0 && size_t(i) < report_.Banks.size())
        shown = std::pair{report_.Banks[size_t(i)].FileName, report_.Banks[size_t(i)].Kind};
    report_ = std::move(report);

    std::optional<size_t> choose = MostRecentBank(report_);
    for (size_t i = 0; shown && i < report_.Banks.size(); ++i)
        if (report_.Banks[i].FileName == shown->first && report_.Banks[i].Kind == shown->second)
            choose = i;

    {
        const QSignalBlocker quiet(bankChooser_);
        bankChooser_->clear();
        for (size_t i = 0; i < report_.Banks.size(); ++i)
            bankChooser_->addItem(ProgressCaption(report_, i));
        bankChooser_->setCurrentIndex(choose ? int(*choose) : -1);
    }
    ShowBank(bankChooser_->currentIndex());
    quizBars_->SetStandings(report_.LatestQuizScores);

    const bool empty = report_.Empty();
    emptyNote_->setVisible(empty);
    charts_->setVisible(!empty);
    const QString skipped = SkippedScoresNote(report_.SkippedScores);
    skippedNote_->setText(skipped);
    skippedNote_->setVisible(!skipped.isEmpty());
    // The keyboard starts on the chooser when the charts appear; a refresh
    // while they stay leaves the focus where the candidate put it.
    if (empty)
        closeButton_->setFocus();
    else if (!chartsShown_)
        bankChooser_->setFocus();
    chartsShown_ = !empty;
}

void ProgressWindow::ShowBank(int index)
{
    if (index >= 0 && size_t(index) < report_.Banks.size())
        trendChart_->SetSeries(report_.Banks[size_t(index)]);
    else
        trendChart_->SetSeries(BankProgress{});
}

}  // namespace qav
