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

    QLabel* title = nullptr;
    QLabel* version = nullptr;
    QLabel* description = nullptr;
    QLabel* company = nullptr;
    QLabel* disclaimer = nullptr;
    QPushButton* okButton = nullptr;
};

// The version this program was built as.
ProgramVersion BuiltVersion();

}  // namespace qav
