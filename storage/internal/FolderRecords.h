#pragma once
// What the writers that replace several files of one folder together share:
// the names their records may hold, and the folder's flush after a rename.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Multistorage {

// A name that stands for a file directly in the folder.
bool IsPlainFileName(const QString& name);

// The atomic writer's temporary names the record at `path` (tab-separated
// lines, at most `maxSize` bytes) holds as their first fields; lines of any
// other form are passed over. Empty when there is no record; false when one
// stands that cannot be read (any temporary of the folder may then be one it
// names). Nothing is thrown.
bool RecordedTemporaries(const QString& path, qint64 maxSize, QStringList& names);

// Flushes the folder's entries to disk; 0, or the error number.
int SyncFolder(const QString& folder);

}  // namespace Multistorage
