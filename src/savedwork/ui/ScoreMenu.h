#pragma once
// "View Previous Scores": one entry per score file, "<title> (Saved on:
// <date and time>)", each bank's oldest first; "No scores available" when none.
#include "savedwork/ScoreHistory.h"

#include <QObject>
#include <vector>

class QAction;
class QMenu;

namespace qav {

class ScoreMenu : public QObject {
    Q_OBJECT
public:
    ScoreMenu(QMenu& menu, QObject* parent);

    // Entry 0 disabled and every other entry removed; then each score file
    // fills the last entry (entry 0 first) and a hidden placeholder follows.
    void Rebuild(const std::vector<ScoreEntry>& entries);

    // Entry 0 first; the last is always the hidden placeholder once rebuilt.
    const std::vector<QAction*>& Entries() const { return entries_; }

signals:
    // An entry was chosen: the path of its score file.
    void scoreChosen(const QString& path);

private:
    QAction* AddEntry();

    QMenu& menu_;
    std::vector<QAction*> entries_;
};

}  // namespace qav
