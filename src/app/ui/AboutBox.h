#pragma once
// "About QAV Demo": the title, the version, the release date, the company and
// a legal warning. Application-modal without a nested event loop; deletes
// itself when closed.
#include "app/AboutText.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace qav {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(const ProgramVersion& version, QWidget* parent);

private:
    QLabel* title_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* description_ = nullptr;
    QLabel* company_ = nullptr;
    QLabel* disclaimer_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

// The version this program was built as.
ProgramVersion BuiltVersion();

}  // namespace qav
