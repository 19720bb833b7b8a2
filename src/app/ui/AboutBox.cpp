#include "app/ui/AboutBox.h"

#include "common/ApplicationTitle.h"
#include "common/ui/DialogSize.h"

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
    setWindowTitle(QStringLiteral("About ") + kApplicationTitle);

    title = NamedLabel("lblTitle", kApplicationTitle, this);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    version = NamedLabel("lblVersion", VersionLine(v), this);
    description = NamedLabel("lblDescription", DateLine(v) + QStringLiteral("\r\n") + kApplicationTitle + kOwnershipNotice, this);
    company = NamedLabel("Label2", kCompanyLabel, this);
    disclaimer = NamedLabel("lblDisclaimer", kLegalWarning, this);
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("cmdOK"));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::close);

    auto* column = new QVBoxLayout(this);
    for (QLabel* label : {title, version, description, company, disclaimer})
        column->addWidget(label);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    column->addLayout(buttons);
    disclaimer->setMinimumWidth(400);
    KeepDialogSize(*this);
}

}  // namespace qav
