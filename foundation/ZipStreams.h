#pragma once
// Packing a stream into a zip archive of exactly one deflated entry and
// unpacking the first entry of an archive: the data file, backups and the
// answers of the in-process server and of the online backup travel this way
// (the callers decide when).
//
// Streams belong to the caller and must be open. The entry's name is the MD5
// of the current local date and time as text (32 hexadecimal digits); it
// carries no meaning and readers ignore it.
//
// Unpacking reads data from outside: a damaged or truncated archive, a CRC or
// size that does not match, or an entry larger than maxSize raises
// Platform::EZipError and changes neither the output nor, for the in-place
// form, the caller's stream. Callers test IsZipStream first.
#include "platform/ZipArchive.h"

class QBuffer;
class QIODevice;

// Whether the stream holds at least 4 bytes and begins with the zip local
// header signature 50 4B 03 04. The stream's position is kept.
bool IsZipStream(QIODevice* stream);

// Replaces the archive's content by a single-entry archive of all the source's
// bytes, read from its start; the archive is left positioned at its end.
void ZipStream(QIODevice* source, QBuffer* archive);

// Replaces the stream's content by its single-entry archive.
void ZipStreamInPlace(QBuffer* stream);

// Hands the single-entry archive of a content deflated in parts
// (Platform::DeflateParts) to the sink piece by piece, for writers that put it
// straight into a file or a buffer without joining the content first.
void ZipPartsTo(Platform::TDeflatedParts parts, const Platform::TZipSink& sink);

// Replaces the output's content by the whole content of the archive's first
// entry (empty for an archive without entries), read from the archive's
// start; the output is left at position 0. Entries after the first are
// ignored.
void UnzipStream(QIODevice* archive, QBuffer* output, qint64 maxSize = Platform::MaxUnzippedSize);

// Replaces the stream's content by its first entry's content, position 0.
void UnzipStreamInPlace(QBuffer* stream, qint64 maxSize = Platform::MaxUnzippedSize);
