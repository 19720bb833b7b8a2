/*
 * Start forks and runs Xvfb, passing it the write end of a pipe through -displayfd, then reads the
 * display number one character at a time from the read end. The destructor sends SIGTERM to the
 * server and reaps it. RunXTool runs a helper program with QProcess and gives up after ten
 * seconds. OnPrivateXServer only compares Qt's platform name.
 */
#include "PrivateXServer.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace qav::test {

PrivateXServer::~PrivateXServer()
{
    // pid_ is set only after a successful fork. The wait is retried on EINTR so the child is
    // always reaped before the object goes.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

bool PrivateXServer::Start(const char* screenSize)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return false;
    int ready[2];
    if (::pipe(ready) != 0)
        return false;
    const std::string program = xvfb.toStdString();
    // The descriptor number is built before fork, so the child only closes, sets its death signal,
    // redirects and execs.
    const std::string fd = std::to_string(ready[1]);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return false;
    }
    if (pid == 0) {
        ::close(ready[0]);
        // The server goes with the test process, however that ends.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The server's chatter stays out of the test output.
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
        }
        // -displayfd: the server takes the first free display and writes its
        // number once it accepts connections.
        ::execl(program.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screenSize, "-nolisten", "tcp",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // pid_ is recorded before the read, so the destructor stops the server even when Start then
    // fails. Closing the parent's write end makes the read see end-of-file if the server dies.
    pid_ = pid;
    ::close(ready[1]);
    std::string number;
    for (;;) {
        pollfd wait{ready[0], POLLIN, 0};
        // The 20-second limit applies to each character, not to the whole wait.
        const int polled = ::poll(&wait, 1, 20000);
        if (polled < 0 && errno == EINTR)
            continue;
        char c = 0;
        // The read stops on a timeout, an error, end-of-file or a newline. For example, the server
        // writing "5\n" leaves number as "5", and the display becomes ":5".
        if (polled <= 0 || ::read(ready[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    ::close(ready[0]);
    // An empty number means the server never reported a display. The child is still stopped later
    // by the destructor.
    if (number.empty())
        return false;
    display_ = QStringLiteral(":") + QString::fromStdString(number);
    return true;
}

int RunXTool(const QString& program, const QStringList& arguments, QByteArray* output)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return -1;
    QProcess tool;
    tool.start(path, arguments);
    if (!tool.waitForFinished(10000))
        return -1;
    if (output)
        *output = tool.readAllStandardOutput();
    // A tool that crashed or was killed counts as -1, the same as one that could not be found or
    // did not finish in time.
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

bool OnPrivateXServer()
{
    return QGuiApplication::platformName() == QStringLiteral("xcb");
}

}  // namespace qav::test
