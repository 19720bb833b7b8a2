#pragma once
// What a forked child wrote to its report pipe: the parent reads until the
// child closes its end, then closes its own.
#include <string>
#include <unistd.h>

namespace qavtest {

inline std::string ReadChildReport(int fd)
{
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    ::close(fd);
    return text;
}

}  // namespace qavtest
