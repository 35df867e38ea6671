#pragma once
// The parse steps of language loads: one text from a file, a memory stream
// or a resource, or several parts of one kind joined into one text. Each
// step hands the parser the exact bytes to parse, after the library's stream
// decoder (when one is set) has seen them and accepted them. Every failure
// (missing or unreadable source, refused by the decoder, refused by the
// parser) is the result false; nothing is thrown.
//
// Joining: the parts are appended byte for byte in the given order, nothing
// between them; a UTF-8 byte-order mark at the start of any part but the
// first is left out (a part of 2 bytes or fewer is always taken whole). A
// file part that does not exist, a resource the module lacks and an empty
// stream are skipped. A file part that exists but cannot be read fails the
// whole join, so a language is never loaded with a part silently missing.
// Files are read only when regular and within CIniFile::MaxFileSize, the
// joined text too.
#include "translation/MemoryStream.h"

#include <QByteArray>
#include <QList>
#include <optional>

class CIniFile;

namespace Guitalvero {

// The whole content of the file at an 8-bit path, or nothing when it cannot
// be read, is no regular file or is larger than CIniFile::MaxFileSize.
std::optional<QByteArray> ReadWholeFile(const QByteArray& path);

// The file at the parser's path.
bool ParseFile(CIniFile& parser);
// The caller's stream itself: the decoder may rewrite it in place.
bool ParseStream(CIniFile& parser, TMemoryStream& stream);
// The RCDATA resource `id` of the library's resource module.
bool ParseResource(CIniFile& parser, int id);

bool ParseFiles(CIniFile& parser, const QList<QByteArray>& paths);
bool ParseResources(CIniFile& parser, const QList<int>& ids);
bool ParseStreams(CIniFile& parser, const QList<TMemoryStream*>& streams);

} // namespace Guitalvero
