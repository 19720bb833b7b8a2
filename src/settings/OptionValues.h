#pragma once
// The six numbers of option.usr, entries 1..6; all 0 until the file is first read.
#include <QtGlobal>
#include <array>

namespace qav {

struct OptionValues {
    std::array<qint16, 7> Values{};  // index 0 unused

    qint16& operator[](int entry) { return Values[static_cast<size_t>(entry)]; }
    qint16 operator[](int entry) const { return Values[static_cast<size_t>(entry)]; }

    qint16 QuestionTimeHours() const { return Values[3]; }
    qint16 QuestionTimeMinutes() const { return Values[4]; }
    qint16 QuestionTimeSeconds() const { return Values[5]; }
    // Read by the page writer every time it writes a page.
    const qint16& QuestionFontSize() const { return Values[6]; }
};

}  // namespace qav
