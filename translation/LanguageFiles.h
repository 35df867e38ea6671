#pragma once
// Language files on disk: the list of available language files (headers of
// the files matching a mask), restoring a language text held as a resource
// to a file, and the default language file, which this library does not
// name. Nothing here throws; failures are results.
#include "translation/LangHeader.h"

#include <QByteArray>
#include <vector>

namespace Guitalvero {

// The headers collected by the last scan, in the order found (by name).
class TAvailableHeaders {
public:
  // Empties the list, then reads the header of every entry matching the mask
  // ("folder/pattern", wildcards * and ?; without a folder, the current one)
  // and keeps those with a valid header. Each FileName is the mask's folder
  // part followed by the entry's name. Result: the number of headers kept.
  unsigned ScanLanguageFiles(const QByteArray& mask);
  unsigned Count() const { return static_cast<unsigned>(FHeaders.size()); }
  // The header at `index`, or nullptr past the end.
  const LangHeader* FindAvailableHeader(unsigned index) const;
  // The first header whose FileName equals `fileName` ignoring case, or nullptr.
  const LangHeader* FindAvailableHeaderByFile(const QByteArray& fileName) const;

private:
  std::vector<LangHeader> FHeaders;
};

// The library's one list, empty until the first scan.
TAvailableHeaders& AvailableHeaders();

// Writes the RCDATA resource `id` of the library's resource module, byte for
// byte, as the whole file `path` (replacing it). False, with no file touched,
// when the resource is missing; false when the file cannot be written.
bool RestoreLanguageFile(const QByteArray& path, int id);

// The library names no default language file: its name is the empty text,
// and restoring it writes nothing and so reports failure (false), never a
// success for a file that was not written.
bool RestoreDefaultLanguageFile(const QByteArray& folder);
QByteArray DefaultFileName();

} // namespace Guitalvero
