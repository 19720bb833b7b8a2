#pragma once
// The error a call throws in the program's failure convention, if any.
#include "common/QavError.h"

#include <functional>
#include <optional>

namespace qav::test {

inline std::optional<QavError> ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const QavError& e) {
        return e;
    }
    return std::nullopt;
}

}  // namespace qav::test
