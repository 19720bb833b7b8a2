#pragma once
// File writes into the shared per-machine data folders. Another local user can
// plant a symbolic link at a well-known name there, so these writes never follow
// a link at the target name. Each returns 0 or the errno of the failure.
#include <QByteArray>
#include <QString>

namespace qav::safefile {

// Appends bytes to path, creating it (mode 0644) when absent; fails with ELOOP
// when path is a symbolic link.
int AppendNoFollow(const QString& path, const QByteArray& bytes);

// Replaces path by a file holding exactly bytes: written to a fresh temporary
// file in the same folder, then renamed over path, so a link at path is
// replaced, not followed, and readers never see a half-written file.
int ReplaceAtomically(const QString& path, const QByteArray& bytes);

}  // namespace qav::safefile
