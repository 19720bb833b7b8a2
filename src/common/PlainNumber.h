#pragma once
// A whole number as the program's own text files write it: decimal digits
// only, no sign, no blank, no leading zero (0 itself is "0").
#include <QByteArrayView>

#include <optional>

namespace qav {

// The number text holds, or nothing when it is not written so or has more
// than maxDigits digits (at most 9, so that it fits an int).
inline std::optional<int> PlainNumber(QByteArrayView text, int maxDigits)
{
    if (text.isEmpty() || text.size() > maxDigits || maxDigits > 9 || (text.size() > 1 && text.front() == '0'))
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace qav
