#pragma once
// The header of a language text: its language symbol and display name from
// the [HEAD] section ("Symbol", "Name"), and the file it was read from. It is
// the header of a shell, the temporary header of a load and the item of the
// list of available language files. The readers accept a text only when both
// "Symbol" and "Name" are present and non-empty; they never throw.
#include "translation/MemoryStream.h"

#include <QByteArray>
#include <QString>

class CIniFile;

namespace Guitalvero {

class LangHeader {
public:
  QByteArray Symbol;   // 8-bit, e.g. "PL"
  QString Name;        // e.g. "Polski"
  QByteArray FileName; // the path read; empty for a resource or a stream
};

// Takes Symbol and Name from a parsed text as written (no value notation).
// Missing section or entry: false, header untouched. Otherwise both texts are
// written and the result is true only when both are non-empty once the value
// notation is applied (so "Name=#", a bare comment, is no name).
bool ReadHeader(const CIniFile& parser, LangHeader& header);

// Parses the file (stream decoder applied). A failed parse leaves the header
// untouched; otherwise FileName is set to the path whatever ReadHeader gave.
bool ReadHeaderFromFile(const QByteArray& path, LangHeader& header);

// Parse the resource or the caller's stream and read the header from what the
// parser filed, even when it stopped at a refused line; FileName becomes empty.
bool ReadHeaderFromResource(int id, LangHeader& header);
bool ReadHeaderFromStream(TMemoryStream& stream, LangHeader& header);

} // namespace Guitalvero
