#pragma once
// "Custom Exam...": the candidate composes an exam from the domain quizzes.
// The window lists the domains with their question and missed counts, asks
// how many questions, which ones, the time per question and when to see the
// answers, and hands the request on; the session draws the exam.
#include "exam/CustomExam.h"

#include <QDialog>

#include <chrono>
#include <vector>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace qav {

class CustomExamWindow : public QDialog {
    Q_OBJECT
public:
    CustomExamWindow(std::vector<CustomDomain> domains, std::chrono::seconds perQuestion, QWidget* parent = nullptr);

    // What the window asks for as it stands.
    CustomExamRequest Request() const;
    // The most questions the chosen domains can give under the chosen pick.
    int Available() const;

signals:
    // Start: the exam as asked for.
    void startRequested(const qav::CustomExamRequest& request);

private:
    // The question count's range and Start follow the chosen domains and pick.
    void FollowChoices();

    std::vector<CustomDomain> domains_;
    QListWidget* domainList_ = nullptr;
    QSpinBox* countBox_ = nullptr;
    QComboBox* pickBox_ = nullptr;
    QSpinBox* secondsBox_ = nullptr;
    QComboBox* feedbackBox_ = nullptr;
    QLabel* availableLabel_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    QPushButton* start_ = nullptr;
    int wanted_ = 25;  // the question count the candidate asked for
};

}  // namespace qav
