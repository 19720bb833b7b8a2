/*
 * Builds the custom exam dialog and keeps its question count within what the checked domains can
 * give. Each list row stands for the domain at the same index in domains_, so Available and
 * Request read the check states by index. FollowChoices runs once at construction and again
 * whenever a check or the pick changes. It reclamps the count, while wanted_ keeps the candidate's
 * own value so that a larger pool can bring it back. Accepting emits startRequested before the
 * dialog closes, and does nothing while no question is available.
 */
#include "exam/ui/CustomExamWindow.h"

#include "common/ui/ScreenFit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qav {

CustomExamWindow::CustomExamWindow(std::vector<CustomDomain> domains, std::chrono::seconds perQuestion,
                                   QWidget* parent)
    : QDialog(parent), domains_(std::move(domains))
{
    setObjectName(QStringLiteral("customExamWindow"));
    setWindowTitle(tr("Custom Exam"));
    auto* column = new QVBoxLayout(this);

    auto* domainsLabel = new QLabel(tr("&Domains to draw from:"), this);
    column->addWidget(domainsLabel);
    domainList_ = new QListWidget(this);
    domainList_->setObjectName(QStringLiteral("domainList"));
    domainsLabel->setBuddy(domainList_);
    for (const CustomDomain& domain : domains_) {
        // %n takes the domain's question count for the plural form; %1 and %2 take the title and
        // the number missed.
        auto* item = new QListWidgetItem(tr("%1 (%n question(s), %2 missed)", "", domain.Questions)
                                             .arg(domain.Title)
                                             .arg(domain.Missed.size()),
                                         domainList_);
        // Rows are checkable but start unchecked, so Available is 0 and Start is disabled until a
        // domain is chosen.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    column->addWidget(domainList_, 1);

    auto* form = new QFormLayout;
    countBox_ = new QSpinBox(this);
    countBox_->setObjectName(QStringLiteral("questionCount"));
    form->addRow(tr("&Number of questions:"), countBox_);
    availableLabel_ = new QLabel(this);
    availableLabel_->setObjectName(QStringLiteral("availableLabel"));
    form->addRow(QString(), availableLabel_);
    pickBox_ = new QComboBox(this);
    pickBox_->setObjectName(QStringLiteral("questionPick"));
    pickBox_->addItem(tr("All questions"), int(CustomPick::All));
    pickBox_->addItem(tr("Only missed questions"), int(CustomPick::Missed));
    pickBox_->addItem(tr("Only questions never answered"), int(CustomPick::NeverAnswered));
    form->addRow(tr("&Which questions:"), pickBox_);
    secondsBox_ = new QSpinBox(this);
    secondsBox_->setObjectName(QStringLiteral("secondsPerQuestion"));
    secondsBox_->setRange(1, 3600);
    secondsBox_->setSuffix(tr(" s"));
    // The given seconds are clamped to the box's range first: 0 becomes 1 and 7200 becomes 3600.
    secondsBox_->setValue(int(std::clamp<qint64>(perQuestion.count(), 1, 3600)));
    form->addRow(tr("&Time per question:"), secondsBox_);
    feedbackBox_ = new QComboBox(this);
    feedbackBox_->setObjectName(QStringLiteral("feedback"));
    feedbackBox_->addItem(tr("At the end"), int(CustomFeedback::AtTheEnd));
    feedbackBox_->addItem(tr("After each question (study mode)"), int(CustomFeedback::AfterEachQuestion));
    form->addRow(tr("&Show the answers:"), feedbackBox_);
    column->addLayout(form);

    buttons_ = new QDialogButtonBox(this);
    start_ = buttons_->addButton(tr("&Start"), QDialogButtonBox::AcceptRole);
    start_->setObjectName(QStringLiteral("startCustomExam"));
    start_->setDefault(true);
    buttons_->addButton(QDialogButtonBox::Cancel);
    column->addWidget(buttons_);

    connect(domainList_, &QListWidget::itemChanged, this, [this] { FollowChoices(); });
    connect(pickBox_, &QComboBox::currentIndexChanged, this, [this] { FollowChoices(); });
    connect(buttons_, &QDialogButtonBox::accepted, this, [this] {
        // Checked again before emitting, so nothing is started with no question to draw.
        if (Available() == 0)
            return;
        emit startRequested(Request());
        accept();
    });
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Only the candidate's own edits reach wanted_, because FollowChoices blocks the box's signals
    // while it clamps the value.
    connect(countBox_, &QSpinBox::valueChanged, this, [this](int value) { wanted_ = value; });
    // Sets the count's range, the label and Start for the opening state, in which no domain is
    // checked.
    FollowChoices();
    // Wide enough for the longest domain's line, as far as the screen allows.
    const int listWidth = domainList_->sizeHintForColumn(0) + 2 * domainList_->frameWidth()
        + domainList_->verticalScrollBar()->sizeHint().width();
    const QMargins margins = column->contentsMargins();
    // The window is at least 520 wide. For example, a 600-pixel list with margins of 11 on each
    // side opens 622 wide and 420 high.
    OpenWithinScreen(*this, QSize(std::max(520, listWidth + margins.left() + margins.right()), 420));
}

int CustomExamWindow::Available() const
{
    // The pick is read back from the combo's item data, where each CustomPick is stored as an int.
    const auto pick = CustomPick(pickBox_->currentData().toInt());
    int available = 0;
    for (int i = 0; i < domainList_->count(); ++i)
        if (domainList_->item(i)->checkState() == Qt::Checked)
            available += int(domains_[size_t(i)].Eligible(pick).size());
    return available;
}

CustomExamRequest CustomExamWindow::Request() const
{
    CustomExamRequest request;
    for (int i = 0; i < domainList_->count(); ++i)
        if (domainList_->item(i)->checkState() == Qt::Checked)
            request.BankFiles.push_back(domains_[size_t(i)].BankFile);
    request.QuestionCount = countBox_->value();
    request.Pick = CustomPick(pickBox_->currentData().toInt());
    request.PerQuestion = std::chrono::seconds(secondsBox_->value());
    request.Feedback = CustomFeedback(feedbackBox_->currentData().toInt());
    return request;
}

void CustomExamWindow::FollowChoices()
{
    const int available = Available();
    // The count is what the candidate set (25 until then), as far as the
    // domains allow.
    const QSignalBlocker keep(countBox_);
    // With nothing available the range is 0 to 0, so the count shows 0; otherwise it runs from 1
    // to the number available.
    countBox_->setRange(available > 0 ? 1 : 0, std::max(available, 0));
    // With wanted_ at 25 and 10 available, the box shows 10; checking more domains so that 40 are
    // available shows 25 again.
    countBox_->setValue(std::min(wanted_, available));
    availableLabel_->setText(tr("%n question(s) to draw from", "", available));
    start_->setEnabled(available > 0);
}

}  // namespace qav
