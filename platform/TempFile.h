#pragma once
// Temporary files, made safely: created exclusively (mode 0600) in the
// temporary folder under a name with random characters, so that nobody can
// plant a file or link under the name beforehand. Raises EFileError when no
// file can be made (no temporary folder, no room, no permission).
#include <QString>

namespace Platform {

// A new, empty file whose name begins with `namePrefix` and ends in ".tmp";
// returns its full path. The caller owns the file and deletes it.
QString CreateTempFile(const QString& namePrefix);

} // namespace Platform
