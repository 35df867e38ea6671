#pragma once
// Zip archives of one entry (PKWARE application note format), compressed with
// raw deflate: the form in which the data file, backups and server answers are
// packed.
//
// Writing makes an archive of exactly one entry. The content is deflated in
// chunks of DeflateChunkSize on as many threads as the processors this process
// may run on (one is enough): each chunk is primed with the 32 KiB before it,
// so the packing is nearly that of one pass, and ends on a byte boundary, so
// the chunks joined are one ordinary deflate stream that any reader inflates.
// The archive's bytes depend on the content, name and stamp only, never on
// the number of threads. Reading takes the first
// entry of any plain zip archive (stored or deflated, as other zip writers
// make them) and ignores the rest. What is read comes from outside, so every
// offset, length and count is checked against the archive's bytes, the entry
// is inflated into a buffer no larger than its declared size (itself held to a
// cap), and its size and CRC-32 must match what the archive declares.
//
// Throws: EZipError for an archive that cannot be read (damaged, truncated,
// encrypted, another compression method, zip64, larger than the cap, or
// memory running out while it is unpacked) or an entry too large to write.
#include "platform/Exception.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace Platform {

// An archive that is damaged or that this reader cannot unpack.
class EZipError : public Exception {
public:
  using Exception::Exception;
};

// The largest content ever unpacked: far above any company's data file, far
// below what would exhaust memory. A smaller limit may be asked for.
inline constexpr qint64 MaxUnzippedSize = qint64(256) << 20;

// The size of the pieces of content deflated on their own threads: large
// enough that priming and flushing cost little, small enough that a data file
// of a few megabytes keeps several processors busy.
inline constexpr qsizetype DeflateChunkSize = qsizetype(512) << 10;

// Receives an archive's bytes in order as they are made; what it raises
// stops the writing and passes to the writer's caller.
using TZipSink = std::function<void(QByteArrayView bytes)>;

// An archive holding content as its only entry, deflated, stamped with the
// local date and time given (DOS resolution: even seconds, years 1980-2107).
// threads caps the compressing threads; 0 takes one per available processor.
QByteArray ZipSingleEntry(QByteArrayView content, const QByteArray& entryName, const QDateTime& modified,
                          int threads = 0);

// The same archive handed to the sink piece by piece (the local header, the
// compressed chunks, the central directory), so that it can go straight into
// a file without being put together in memory first.
void WriteZipSingleEntry(QByteArrayView content, const QByteArray& entryName, const QDateTime& modified,
                         const TZipSink& sink, int threads = 0);

// A content given as pieces: the content is their concatenation, in order.
// The bytes and the archive are those of the joined content, while only a
// chunk (or the window before it) that spans pieces is ever copied.
using TContentPieces = std::span<const QByteArrayView>;
void WriteZipSingleEntry(TContentPieces content, const QByteArray& entryName, const QDateTime& modified,
                         const TZipSink& sink, int threads = 0);

// A part of an entry's content deflated on its own: a raw deflate stream that
// ends byte-aligned without a final block, so that parts joined in order are
// the deflate stream of their contents joined (the writer below closes it).
// A part refers to nothing before it, so it can be kept and joined again, in
// other company, for as long as its own content stays as it was; joining
// costs a little packing against a single pass.
struct TDeflatedPart {
  QByteArray Packed;
  std::uint32_t Crc = 0;  // CRC-32 of the part's content
  qsizetype Size = 0;     // the content's size
};
using TDeflatedParts = std::span<const TDeflatedPart* const>;

// Each content deflated as a part of its own, in chunks of DeflateChunkSize
// taken by up to `threads` threads (0: one per available processor) across
// all the contents. The parts' bytes depend on their contents only.
std::vector<TDeflatedPart> DeflateParts(std::span<const QByteArrayView> contents, int threads = 0);

// The archive whose one entry holds the parts' contents joined, in order,
// handed to the sink as WriteZipSingleEntry does.
void WriteZipSingleEntry(TDeflatedParts parts, const QByteArray& entryName, const QDateTime& modified,
                         const TZipSink& sink);

// The content of the first entry; empty for an archive without entries.
// Raises EZipError when the archive is damaged or the entry's declared or
// inflated size exceeds the smaller of maxSize and MaxUnzippedSize.
QByteArray UnzipFirstEntry(QByteArrayView archive, qint64 maxSize = MaxUnzippedSize);

// The first `count` bytes of the content of the entry whose local header
// opens the archive (fewer when the entry is shorter), inflating no more than
// that: enough to read a file's head without unpacking it. The archive may be
// only the beginning of a file; nothing past the head is checked (neither the
// rest of the data nor the CRC). Raises EZipError when the header is damaged,
// the entry is encrypted or of another method, or the head cannot be
// inflated from the bytes given.
QByteArray UnzipFirstEntryHead(QByteArrayView archive, qsizetype count);

}  // namespace Platform
