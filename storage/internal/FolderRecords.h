#pragma once
// What the writers that replace several files of one folder together share:
// the names their records may hold, and the folder's flush after a rename.
#include <QString>

namespace Multistorage {

// A name that stands for a file directly in the folder.
bool IsPlainFileName(const QString& name);

// Flushes the folder's entries to disk; 0, or the error number.
int SyncFolder(const QString& folder);

}  // namespace Multistorage
