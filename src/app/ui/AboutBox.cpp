/*
 * Builds the About dialog as one column of word-wrapped, named labels over a right-aligned OK
 * button, which is the default button and closes the dialog. The version, date, ownership, company
 * and warning texts come from the AboutText helpers, fed with the given version. BuiltVersion
 * packs the three version numbers the build defines.
 */
#include "app/ui/AboutBox.h"

#include "common/ApplicationTitle.h"
#include "common/ui/FixedSizeWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qav {
namespace {

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

}  // namespace

ProgramVersion BuiltVersion()
{
    return {QAV_VERSION_MAJOR, QAV_VERSION_MINOR, QAV_VERSION_REVISION};
}

AboutBox::AboutBox(const ProgramVersion& v, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("About %1").arg(kApplicationTitle));

    title_ = NamedLabel("lblTitle", kApplicationTitle, this);
    QFont big = title_->font();
    // The title font grows by a factor of 1.6 and turns bold, so a 9-point font becomes 14.4
    // points.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title_->setFont(big);
    version_ = NamedLabel("lblVersion", VersionLine(v), this);
    description_ = NamedLabel("lblDescription", DateLine(v) + QStringLiteral("\r\n") + OwnershipNotice(), this);
    company_ = NamedLabel("Label2", CompanyLabel(), this);
    disclaimer_ = NamedLabel("lblDisclaimer", LegalWarning(), this);
    okButton_ = new QPushButton(tr("OK"), this);
    okButton_->setObjectName(QStringLiteral("cmdOK"));
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::close);

    auto* column = new QVBoxLayout(this);
    for (QLabel* label : {title_, version_, description_, company_, disclaimer_})
        column->addWidget(label);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    column->addLayout(buttons);
    // The warning label's minimum width keeps the whole column at least 400 wide, so the wrapped
    // texts break at that width or wider.
    disclaimer_->setMinimumWidth(400);
    KeepFixedSize(*this);
}

}  // namespace qav
