#pragma once
// A window that asks one question with "Yes" and "No" ("No" is the default
// and has the focus, so Enter changes nothing until the focus moves; Return
// presses the button with the focus). It deletes itself when closed. The windows that
// ask before ending a run, closing the explanations or leaving the program
// are made of it.
#include <QDialog>

class QLabel;
class QPushButton;

namespace qav {

class QuestionDialog : public QDialog {
    Q_OBJECT
public:
    // The names are the object names the controls carry (the window's design
    // names), as tests and support look them up.
    struct Names {
        const char* window;
        const char* yes;
        const char* no;
    };
    QuestionDialog(const Names& names, const QString& title, const QString& question, QWidget* parent);

protected:
    // The dialog's own controls, for the dialogs built on it.
    QLabel* question_ = nullptr;
    QPushButton* yesButton_ = nullptr;
    QPushButton* noButton_ = nullptr;
};

}  // namespace qav
