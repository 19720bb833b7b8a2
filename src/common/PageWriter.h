#pragma once
// The page file every browser pane shows (qtmp.htm in the Log folder): each
// page replaces the last, wrapped in the question font size of the moment.
#include "common/ErrorLog.h"

#include <QByteArray>
#include <QString>

namespace qav {

class PageWriter {
public:
    PageWriter(ErrorLog& log, const DataPaths& paths) : log_(log), paths_(paths) {}

    // Writes the page file; false when it could not be written (the failure is
    // logged under "Write_HTML" and nobody is told).
    bool Write(const QString& fragment, qint16 fontSize);
    // The page file's path, what a pane navigates to.
    QString Location() const { return paths_.QuestionPage(); }

private:
    ErrorLog& log_;
    const DataPaths& paths_;
};

}  // namespace qav
