#include "savedwork/ui/ProgressWindow.h"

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
    setWindowTitle(QStringLiteral("Progress"));

    emptyNote = new QLabel(kNoScoresText, this);
    emptyNote->setObjectName(QStringLiteral("emptyNote"));
    emptyNote->setWordWrap(true);

    charts = new QWidget(this);
    charts->setObjectName(QStringLiteral("charts"));
    bankLabel = new QLabel(QStringLiteral("&Bank:"), charts);
    bankLabel->setObjectName(QStringLiteral("bankLabel"));
    bankChooser = new QComboBox(charts);
    bankChooser->setObjectName(QStringLiteral("bankChooser"));
    bankChooser->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    bankChooser->setMaxVisibleItems(15);
    bankLabel->setBuddy(bankChooser);
    trendChart = new ScoreTrendChart(charts);
    trendChart->setObjectName(QStringLiteral("trendChart"));
    quizHeading = new QLabel(QStringLiteral("Latest domain quiz scores"), charts);
    quizHeading->setObjectName(QStringLiteral("quizHeading"));
    QFont heading = quizHeading->font();
    heading.setBold(true);
    quizHeading->setFont(heading);
    quizBars = new QuizScoreBars(charts);
    quizBars->setObjectName(QStringLiteral("quizBars"));

    skippedNote = new QLabel(this);
    skippedNote->setObjectName(QStringLiteral("skippedNote"));
    skippedNote->setWordWrap(true);
    closeButton = new QPushButton(QStringLiteral("&Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

    auto* chooserRow = new QHBoxLayout;
    chooserRow->addWidget(bankLabel);
    chooserRow->addWidget(bankChooser, 1);
    auto* chartColumn = new QVBoxLayout(charts);
    chartColumn->setContentsMargins(0, 0, 0, 0);
    chartColumn->addLayout(chooserRow);
    chartColumn->addWidget(trendChart, 1);
    chartColumn->addSpacing(8);
    chartColumn->addWidget(quizHeading);
    chartColumn->addWidget(quizBars);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    auto* column = new QVBoxLayout(this);
    column->addWidget(emptyNote);
    column->addWidget(charts, 1);
    column->addWidget(skippedNote);
    column->addLayout(buttons);

    // Tab follows the screen: chooser, score chart, quiz bars, Close.
    setTabOrder(bankChooser, trendChart);
    setTabOrder(trendChart, quizBars);
    setTabOrder(quizBars, closeButton);

    connect(bankChooser, &QComboBox::currentIndexChanged, this, [this](int index) { ShowBank(index); });
    resize(640, 560);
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
    if (const int i = bankChooser->currentIndex(); i >= 0 && size_t(i) < report_.Banks.size())
        shown = std::pair{report_.Banks[size_t(i)].FileName, report_.Banks[size_t(i)].Kind};
    report_ = std::move(report);

    std::optional<size_t> choose = MostRecentBank(report_);
    for (size_t i = 0; shown && i < report_.Banks.size(); ++i)
        if (report_.Banks[i].FileName == shown->first && report_.Banks[i].Kind == shown->second)
            choose = i;

    {
        const QSignalBlocker quiet(bankChooser);
        bankChooser->clear();
        for (size_t i = 0; i < report_.Banks.size(); ++i)
            bankChooser->addItem(ProgressCaption(report_, i));
        bankChooser->setCurrentIndex(choose ? int(*choose) : -1);
    }
    ShowBank(bankChooser->currentIndex());
    quizBars->SetStandings(report_.LatestQuizScores);

    const bool empty = report_.Empty();
    emptyNote->setVisible(empty);
    charts->setVisible(!empty);
    const QString skipped = SkippedScoresNote(report_.SkippedScores);
    skippedNote->setText(skipped);
    skippedNote->setVisible(!skipped.isEmpty());
    // The keyboard starts on the chooser when the charts appear; a refresh
    // while they stay leaves the focus where the candidate put it.
    if (empty)
        closeButton->setFocus();
    else if (!chartsShown_)
        bankChooser->setFocus();
    chartsShown_ = !empty;
}

void ProgressWindow::ShowBank(int index)
{
    if (index >= 0 && size_t(index) < report_.Banks.size())
        trendChart->SetSeries(report_.Banks[size_t(index)]);
    else
        trendChart->SetSeries(BankProgress{});
}

}  // namespace qav
