#pragma once
// The wait cursor while a handler works for longer than a click should take
// (a report of a long run drawn, every scored bank loaded); restored however
// the handler leaves.
#include <QGuiApplication>

namespace qav {

class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace qav
