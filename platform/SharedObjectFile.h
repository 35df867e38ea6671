#pragma once
// Whether a file can be handed to the system's loader without harm. The
// loader maps a library's segments straight from the file: a library cut
// short (an interrupted copy or download) is mapped past the file's end and
// the first touch of the missing pages ends the process with a bus error,
// before any message could be shown. Checked first, such a file is refused
// like a missing one. Answers false rather than throwing.
#include <QString>

namespace Platform {

// True when the file is readable and is an ELF shared object of this
// program's class (32 or 64 bits) and byte order whose program header table
// and every segment's bytes in the file lie within the file's size.
bool IsWholeSharedObject(const QString& path);

} // namespace Platform
