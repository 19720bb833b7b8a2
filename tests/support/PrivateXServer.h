#pragma once
// A private X server (Xvfb) for the tests that must go through a real window
// system: keys sent by another client, the keyboard focus a window gets or
// loses. Started before the application, on a display number the server
// picks itself, so tests running side by side never meet; stopped with the
// test process.
#include <QString>

#include <sys/types.h>

namespace qav::test {

class PrivateXServer {
public:
    PrivateXServer() = default;
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;
    ~PrivateXServer();

    // Starts Xvfb with one screen of the given size and waits (a bounded
    // time) until it takes connections. False when there is no Xvfb or it
    // does not come up.
    bool Start(const char* screenSize);
    // ":<n>", empty before a successful Start.
    QString Display() const { return display_; }

private:
    pid_t pid_ = -1;
    QString display_;
};

// Runs one of the X tools (xdotool, ...) against the private display and
// returns its exit status; -1 when it cannot be run. output, when given,
// receives what the tool wrote.
int RunXTool(const QString& program, const QStringList& arguments, QByteArray* output = nullptr);

// Whether the tests run on the private X server through Qt's xcb platform.
bool OnPrivateXServer();

}  // namespace qav::test
