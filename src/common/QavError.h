#pragma once
// The error value of the program's failure convention: every trapped handler
// turns what it caught into an ErrorInfo and hands it to LogError.
#include <QString>
#include <exception>
#include <string>

namespace qav {

// Source of failures raised by the program's own code.
inline const QString kOwnErrorSource = QStringLiteral("QAV_Demo");

struct ErrorInfo {
    qint32 Number = 0;
    QString Description;
    QString Source;

    bool isSet() const { return Number != 0 || !Description.isEmpty() || !Source.isEmpty(); }
    void Clear() { *this = ErrorInfo{}; }
};

// Numbers are errno values so a user can look them up: the system's own number
// where the failure came from the system, otherwise the closest errno meaning.
class QavError : public std::exception {
public:
    QavError(qint32 number, QString description, QString source = kOwnErrorSource)
        : info_{number, std::move(description), std::move(source)}, what_(info_.Description.toStdString()) {}
    explicit QavError(ErrorInfo info) : info_(std::move(info)), what_(info_.Description.toStdString()) {}

    const ErrorInfo& info() const noexcept { return info_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    ErrorInfo info_;
    std::string what_;
};

}  // namespace qav
