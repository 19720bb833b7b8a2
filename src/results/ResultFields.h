#pragma once
#include <QtGlobal>

namespace qav {

// The score of the finished run, filled when the results window opens.
struct ResultFields {
    qint16 TotalCorrect = 0;
    qint16 TestScore = 0;
    qint16 WrongCount = 0;

    void Clear() { *this = ResultFields{}; }
};

}  // namespace qav
