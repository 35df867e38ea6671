#include "platform/ZipArchive.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cstdint>
#include <exception>
#include <limits>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace Platform {

namespace {

constexpr std::uint32_t LocalHeaderSignature = 0x04034B50;
constexpr std::uint32_t CentralHeaderSignature = 0x02014B50;
constexpr std::uint32_t EndOfDirectorySignature = 0x06054B50;
constexpr qsizetype LocalHeaderSize = 30;
constexpr qsizetype CentralHeaderSize = 46;
constexpr qsizetype EndOfDirectorySize = 22;
constexpr qsizetype LongestComment = 0xFFFF;
constexpr std::uint16_t VersionDeflate = 20;  // 2.0: the version that brought deflate
constexpr std::uint16_t MethodStored = 0;
constexpr std::uint16_t MethodDeflated = 8;
constexpr std::uint16_t FlagEncrypted = 0x0001;
// A raw deflate stream: no zlib header and trailer, the zip entry has its own.
constexpr int RawDeflateWindowBits = -15;

// --- writing ---

class TLittleEndianWriter {
public:
  explicit TLittleEndianWriter(QByteArray& out) : FOut(out) {}
  void U16(std::uint16_t value) {
    const std::uint16_t le = qToLittleEndian(value);
    FOut.append(reinterpret_cast<const char*>(&le), sizeof le);
  }
  void U32(std::uint32_t value) {
    const std::uint32_t le = qToLittleEndian(value);
    FOut.append(reinterpret_cast<const char*>(&le), sizeof le);
  }
  void Bytes(QByteArrayView bytes) { FOut.append(bytes.data(), bytes.size()); }

private:
  QByteArray& FOut;
};

struct TDosStamp {
  std::uint16_t Time = 0;
  std::uint16_t Date = (1 << 5) | 1;  // 1980-01-01, the earliest DOS date
};

TDosStamp DosStamp(const QDateTime& moment) {
  TDosStamp stamp;
  const QDate date = moment.date();
  const QTime time = moment.time();
  if (!moment.isValid() || date.year() < 1980 || date.year() > 2107) {
    return stamp;
  }
  stamp.Date = static_cast<std::uint16_t>(((date.year() - 1980) << 9) | (date.month() << 5) | date.day());
  stamp.Time = static_cast<std::uint16_t>((time.hour() << 11) | (time.minute() << 5) | (time.second() / 2));
  return stamp;
}

std::uint32_t Crc32(QByteArrayView bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
  qsizetype left = bytes.size();
  while (left > 0) {
    const uInt chunk = static_cast<uInt>(std::min<qsizetype>(left, std::numeric_limits<uInt>::max()));
    crc = crc32(crc, data, chunk);
    data += chunk;
    left -= chunk;
  }
  return static_cast<std::uint32_t>(crc);
}

// Measured on a large company's data file (14.5 MB) in 512 KiB chunks:
// level 3 packs it to 13.4 % with a quarter fewer instructions than level 4
// (13.8 %) and two thirds of those of level 5 (12.5 %); levels 1 and 2 save
// a little more time but pack to 15-16 %, level 6 (11.7 %) costs twice as
// much. Levels 1 to 3 pack long runs of one byte four times worse than the
// lazy levels, still below 0.5 %.
constexpr int DeflateLevel = 3;
// The most of the preceding content a chunk's compressor may refer back to:
// deflate's whole window.
constexpr qsizetype DeflateWindow = qsizetype(1) << 15;

// The entry's content as the concatenation of its pieces, each range of it
// seen as one run of bytes.
class TPiecedContent {
public:
  explicit TPiecedContent(TContentPieces pieces) : FPieces(pieces) {
    FStarts.reserve(pieces.size());
    for (const QByteArrayView piece : pieces) {
      FStarts.push_back(FSize);
      FSize += piece.size();
    }
  }
  qsizetype Size() const { return FSize; }
  // The bytes [from, to): the piece's own bytes when one piece holds them
  // all, otherwise a copy gathered into `gathered`.
  QByteArrayView Range(qsizetype from, qsizetype to, QByteArray& gathered) const {
    if (from >= to) {
      return {};
    }
    std::size_t piece = PieceAt(from);
    qsizetype offset = from - FStarts[piece];
    if (to - from <= FPieces[piece].size() - offset) {
      return FPieces[piece].sliced(offset, to - from);
    }
    gathered.resize(to - from);
    qsizetype filled = 0;
    while (filled < to - from) {
      const qsizetype take = std::min(FPieces[piece].size() - offset, to - from - filled);
      std::memcpy(gathered.data() + filled, FPieces[piece].data() + offset, static_cast<std::size_t>(take));
      filled += take;
      ++piece;
      offset = 0;
    }
    return gathered;
  }

private:
  // The piece that holds the byte at the position (below Size): the last
  // one that starts at or before it, which is never an empty one.
  std::size_t PieceAt(qsizetype position) const {
    return static_cast<std::size_t>(std::upper_bound(FStarts.begin(), FStarts.end(), position) - FStarts.begin()) -
           1;
  }

  TContentPieces FPieces;
  std::vector<qsizetype> FStarts;
  qsizetype FSize = 0;
};

// One chunk's share of the entry: its compressed bytes and its CRC-32.
struct TDeflatedChunk {
  QByteArray Packed;
  uLong Crc = 0;
};

// One thread's compressor: a deflate stream and a buffer it compresses into,
// both kept from chunk to chunk (a fresh stream would clear its tables and a
// fresh buffer would be faulted in for every chunk).
class TChunkDeflater {
public:
  TChunkDeflater() {
    if (deflateInit2(&FStream, DeflateLevel, Z_DEFLATED, RawDeflateWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
      throw EZipError(QStringLiteral("Cannot start the deflate compressor"));
    }
  }
  ~TChunkDeflater() { deflateEnd(&FStream); }
  TChunkDeflater(const TChunkDeflater&) = delete;
  TChunkDeflater& operator=(const TChunkDeflater&) = delete;

  // Compresses content[begin, end) as one piece of the entry's deflate
  // stream. The compressor starts from the window before the chunk, as a
  // single pass would have it, so matches reach back across the boundary;
  // the chunk ends with the final block when `last` is set, otherwise with a
  // sync flush (an empty stored block, byte-aligned and not final).
  TDeflatedChunk Deflate(const TPiecedContent& content, qsizetype begin, qsizetype end, bool last) {
    z_stream& z = FStream;
    const QByteArrayView piece = content.Range(begin, end, FGatheredPiece);
    if (deflateReset(&z) != Z_OK) {
      throw EZipError(QStringLiteral("Cannot restart the deflate compressor"));
    }
    if (begin > 0) {
      const qsizetype from = std::max<qsizetype>(0, begin - DeflateWindow);
      const QByteArrayView window = content.Range(from, begin, FGatheredWindow);
      if (deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(window.data()),
                               static_cast<uInt>(window.size())) != Z_OK) {
        throw EZipError(QStringLiteral("Cannot prime the deflate compressor"));
      }
    }
    // deflateBound covers a single Z_FINISH; a sync flush adds its empty
    // stored block (at most 6 bytes with the bits before it). The loop grows
    // the buffer should either estimate fall short.
    constexpr qsizetype FlushRoom = 16;
    const auto bound = static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(piece.size()))) + FlushRoom;
    if (FOut.size() < bound) {
      FOut.resize(bound);
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
    z.avail_in = static_cast<uInt>(piece.size());
    z.next_out = reinterpret_cast<Bytef*>(FOut.data());
    z.avail_out = static_cast<uInt>(FOut.size());
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    for (;;) {
      const int status = deflate(&z, flush);
      if (status == Z_STREAM_ERROR) {
        throw EZipError(QStringLiteral("Deflate compression failed"));
      }
      // Done once the final block is out, or, for a flush, once all input
      // is taken and the flush left room in the buffer (so it is complete).
      if (last ? status == Z_STREAM_END : (z.avail_in == 0 && z.avail_out != 0)) {
        break;
      }
      if (z.avail_out == 0) {
        const auto produced = static_cast<qsizetype>(z.total_out);
        FOut.resize(FOut.size() + FlushRoom + FOut.size() / 8);
        z.next_out = reinterpret_cast<Bytef*>(FOut.data()) + produced;
        z.avail_out = static_cast<uInt>(FOut.size() - produced);
      }
    }
    TDeflatedChunk chunk;
    chunk.Packed = FOut.first(static_cast<qsizetype>(z.total_out));
    chunk.Crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(piece.data()),
                      static_cast<uInt>(piece.size()));
    return chunk;
  }

private:
  z_stream FStream{};
  QByteArray FOut;
  // Room for a chunk, or the window before it, that spans pieces.
  QByteArray FGatheredPiece;
  QByteArray FGatheredWindow;
};

// The processors this process may run on (its affinity, where the system
// tells it), at least one.
int AvailableProcessors() {
  int count = static_cast<int>(std::thread::hardware_concurrency());
#ifdef __linux__
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    const int permitted = CPU_COUNT(&allowed);
    count = count > 0 ? std::min(count, permitted) : permitted;
  }
#endif
  return std::max(count, 1);
}

// The chunks a content of the size is deflated in: at least one.
std::size_t ChunkCount(qsizetype size) {
  return static_cast<std::size_t>(std::max<qsizetype>(1, (size + DeflateChunkSize - 1) / DeflateChunkSize));
}

// Runs job(i, deflater) for every i below count on up to `threads` threads
// (0: one per available processor), the calling thread among them; threads
// take the next job in turn, each with a compressor of its own. A thread that
// cannot be started only makes the work slower. The first failure of any job
// is raised once all threads have stopped.
template <class TJob>
void DeflateJobs(std::size_t count, int threads, const TJob& job) {
  std::atomic<std::size_t> next{0};
  std::mutex failureLock;
  std::exception_ptr failure;
  const auto work = [&] {
    try {
      TChunkDeflater deflater;
      for (std::size_t i = next++; i < count; i = next++) {
        job(i, deflater);
      }
    } catch (...) {
      const std::lock_guard<std::mutex> guard(failureLock);
      if (!failure) {
        failure = std::current_exception();
      }
      next = count;  // the others stop at their next chunk
    }
  };
  const std::size_t wanted = std::min(count, static_cast<std::size_t>(threads > 0 ? threads : AvailableProcessors()));
  std::vector<std::thread> helpers;
  try {
    helpers.reserve(wanted - 1);
    for (std::size_t t = 1; t < wanted; ++t) {
      helpers.emplace_back(work);
    }
  } catch (const std::exception&) {
    // Fewer helpers than asked for (std::system_error, std::bad_alloc).
  }
  work();
  for (std::thread& helper : helpers) {
    helper.join();
  }
  if (failure) {
    std::rethrow_exception(failure);
  }
}

// Deflates the content chunk by chunk (DeflateJobs), the last chunk ending
// with the final block.
std::vector<TDeflatedChunk> DeflateInChunks(const TPiecedContent& content, int threads) {
  std::vector<TDeflatedChunk> chunks(ChunkCount(content.Size()));
  DeflateJobs(chunks.size(), threads, [&](std::size_t i, TChunkDeflater& deflater) {
    const qsizetype begin = static_cast<qsizetype>(i) * DeflateChunkSize;
    const qsizetype end = std::min(content.Size(), begin + DeflateChunkSize);
    chunks[i] = deflater.Deflate(content, begin, end, end == content.Size());
  });
  return chunks;
}

// The compressed entry, ready to be written: its deflate stream in pieces,
// in order (views into Chunks or into the caller's parts), the CRC-32 and the
// sizes of the whole.
struct TPackedEntry {
  std::vector<TDeflatedChunk> Chunks;
  std::vector<QByteArrayView> Data;
  uLong Crc = 0;
  qsizetype PackedSize = 0;
  qsizetype Size = 0;
};

// Both sizes and the central directory's offset, after the local header and
// the data, must fit their 32-bit fields.
void CheckEntrySizes(const TPackedEntry& entry, const QByteArray& entryName) {
  if (entry.Size >= qsizetype(0xFFFFFFFF) || entryName.size() > 0xFFFF ||
      entry.PackedSize + LocalHeaderSize + entryName.size() >= qsizetype(0xFFFFFFFF)) {
    throw EZipError(QStringLiteral("Content too large for a zip archive"));
  }
}

// A deflate stream's last block when its data ended with a sync flush: an
// empty block of fixed codes with the final bit set.
constexpr char EmptyFinalBlock[2] = {0x03, 0x00};

TPackedEntry PackEntry(TContentPieces pieces, const QByteArray& entryName, int threads) {
  const TPiecedContent content(pieces);
  if (content.Size() >= qsizetype(0xFFFFFFFF) || entryName.size() > 0xFFFF) {
    throw EZipError(QStringLiteral("Content too large for a zip archive"));
  }
  TPackedEntry entry;
  entry.Chunks = DeflateInChunks(content, threads);
  entry.Size = content.Size();
  entry.Crc = crc32(0L, Z_NULL, 0);
  qsizetype offset = 0;
  for (const TDeflatedChunk& chunk : entry.Chunks) {
    entry.Data.push_back(chunk.Packed);
    entry.PackedSize += chunk.Packed.size();
    const qsizetype length = std::min(DeflateChunkSize, content.Size() - offset);
    entry.Crc = crc32_combine(entry.Crc, chunk.Crc, static_cast<z_off_t>(length));
    offset += length;
  }
  CheckEntrySizes(entry, entryName);
  return entry;
}

TPackedEntry EntryOfParts(TDeflatedParts parts, const QByteArray& entryName) {
  TPackedEntry entry;
  entry.Crc = crc32(0L, Z_NULL, 0);
  for (const TDeflatedPart* part : parts) {
    entry.Data.push_back(part->Packed);
    entry.PackedSize += part->Packed.size();
    entry.Size += part->Size;
    entry.Crc = crc32_combine(entry.Crc, part->Crc, static_cast<z_off_t>(part->Size));
  }
  entry.Data.push_back(QByteArrayView(EmptyFinalBlock, sizeof EmptyFinalBlock));
  entry.PackedSize += static_cast<qsizetype>(sizeof EmptyFinalBlock);
  CheckEntrySizes(entry, entryName);
  return entry;
}

// The bytes of an archive besides the compressed data.
qsizetype ArchiveOverhead(const QByteArray& entryName) {
  return LocalHeaderSize + CentralHeaderSize + EndOfDirectorySize + 2 * entryName.size();
}

// Hands the archive to the sink in three steps: the local header, each
// chunk's data, then the central directory with its end record.
void WriteEntry(const TPackedEntry& entry, const QByteArray& entryName, const QDateTime& modified,
                const TZipSink& sink) {
  const TDosStamp stamp = DosStamp(modified);
  // The fields that the local and the central header share, from "version
  // needed to extract" to "extra field length".
  const auto entryFields = [&](TLittleEndianWriter& w) {
    w.U16(VersionDeflate);
    w.U16(0);  // flags
    w.U16(MethodDeflated);
    w.U16(stamp.Time);
    w.U16(stamp.Date);
    w.U32(static_cast<std::uint32_t>(entry.Crc));
    w.U32(static_cast<std::uint32_t>(entry.PackedSize));
    w.U32(static_cast<std::uint32_t>(entry.Size));
    w.U16(static_cast<std::uint16_t>(entryName.size()));
    w.U16(0);  // extra field length
  };

  // Local header, then the entry's data.
  QByteArray header;
  TLittleEndianWriter local(header);
  local.U32(LocalHeaderSignature);
  entryFields(local);
  local.Bytes(entryName);
  sink(header);
  for (const QByteArrayView data : entry.Data) {
    sink(data);
  }
  // Central directory of the one entry.
  const auto directoryOffset = static_cast<std::uint32_t>(header.size() + entry.PackedSize);
  QByteArray directory;
  TLittleEndianWriter w(directory);
  w.U32(CentralHeaderSignature);
  w.U16(VersionDeflate);  // made by: MS-DOS attributes, version 2.0
  entryFields(w);
  w.U16(0);  // comment length
  w.U16(0);  // disk number
  w.U16(0);  // internal attributes
  w.U32(0);  // external attributes
  w.U32(0);  // offset of the local header
  w.Bytes(entryName);
  const auto directorySize = static_cast<std::uint32_t>(directory.size());
  // End of central directory.
  w.U32(EndOfDirectorySignature);
  w.U16(0);  // this disk
  w.U16(0);  // disk of the directory
  w.U16(1);  // entries on this disk
  w.U16(1);  // entries in all
  w.U32(directorySize);
  w.U32(directoryOffset);
  w.U16(0);  // comment length
  sink(directory);
}

// --- reading ---

[[noreturn]] void Damaged(const char* what) {
  throw EZipError(QStringLiteral("Invalid zip archive: %1").arg(QLatin1String(what)));
}

// Little-endian fields of the archive, each checked against its end.
class TArchiveReader {
public:
  explicit TArchiveReader(QByteArrayView bytes) : FBytes(bytes) {}
  qsizetype Size() const { return FBytes.size(); }
  void Require(qsizetype offset, qsizetype length, const char* what) const {
    if (offset < 0 || length < 0 || offset > FBytes.size() || length > FBytes.size() - offset) {
      Damaged(what);
    }
  }
  std::uint16_t U16(qsizetype offset) const {
    Require(offset, 2, "field past the end");
    return qFromLittleEndian<std::uint16_t>(FBytes.data() + offset);
  }
  std::uint32_t U32(qsizetype offset) const {
    Require(offset, 4, "field past the end");
    return qFromLittleEndian<std::uint32_t>(FBytes.data() + offset);
  }
  QByteArrayView Slice(qsizetype offset, qsizetype length, const char* what) const {
    Require(offset, length, what);
    return FBytes.sliced(offset, length);
  }

private:
  QByteArrayView FBytes;
};

// The offset of the end-of-central-directory record: the last one whose
// comment ends exactly at the end of the archive, or failing that the last
// signature found (a writer that miscounted its comment).
qsizetype FindEndOfDirectory(const TArchiveReader& reader) {
  const qsizetype last = reader.Size() - EndOfDirectorySize;
  const qsizetype first = std::max<qsizetype>(0, last - LongestComment);
  qsizetype found = -1;
  for (qsizetype at = last; at >= first; --at) {
    if (reader.U32(at) == EndOfDirectorySignature) {
      if (at + EndOfDirectorySize + reader.U16(at + 20) == reader.Size()) {
        return at;
      }
      if (found < 0) {
        found = at;
      }
    }
  }
  if (found < 0) {
    Damaged("no end of central directory");
  }
  return found;
}

struct TEntry {
  std::uint16_t Flags = 0;
  std::uint16_t Method = 0;
  std::uint32_t Crc = 0;
  std::uint32_t CompressedSize = 0;
  std::uint32_t Size = 0;
  std::uint32_t LocalHeaderOffset = 0;
};

TEntry ReadCentralHeader(const TArchiveReader& reader, qsizetype at) {
  reader.Require(at, CentralHeaderSize, "central directory past the end");
  if (reader.U32(at) != CentralHeaderSignature) {
    Damaged("bad central directory header");
  }
  TEntry entry;
  entry.Flags = reader.U16(at + 8);
  entry.Method = reader.U16(at + 10);
  entry.Crc = reader.U32(at + 16);
  entry.CompressedSize = reader.U32(at + 20);
  entry.Size = reader.U32(at + 24);
  entry.LocalHeaderOffset = reader.U32(at + 42);
  return entry;
}

// Frees an inflate stream on every way out.
class TInflater {
public:
  TInflater() {
    if (inflateInit2(&FStream, RawDeflateWindowBits) != Z_OK) {
      throw EZipError(QStringLiteral("Cannot start the inflate decompressor"));
    }
  }
  ~TInflater() { inflateEnd(&FStream); }
  TInflater(const TInflater&) = delete;
  TInflater& operator=(const TInflater&) = delete;
  z_stream& Stream() { return FStream; }

private:
  z_stream FStream{};
};

// Inflates in steps into a buffer that grows (doubling, from 1 MiB) up to one
// byte past the declared size and never beyond: what the header claims is
// never reserved up front, and an entry that inflates past its declared size
// is refused as soon as it does.
QByteArray Inflate(QByteArrayView packed, qint64 declared) {
  constexpr qsizetype FirstStep = qsizetype(1) << 20;
  TInflater inflater;
  z_stream& z = inflater.Stream();
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  const qsizetype limit = static_cast<qsizetype>(declared) + 1;
  QByteArray out;
  for (;;) {
    if (z.avail_out == 0) {
      if (out.size() >= limit) {
        Damaged("entry larger than declared");
      }
      out.resize(std::min(limit, out.size() + std::max(FirstStep, out.size())));
      const auto produced = static_cast<qsizetype>(z.total_out);
      z.next_out = reinterpret_cast<Bytef*>(out.data()) + produced;
      z.avail_out = static_cast<uInt>(out.size() - produced);
    }
    const int status = inflate(&z, Z_NO_FLUSH);
    if (status == Z_STREAM_END) {
      break;
    }
    if (status == Z_OK || status == Z_BUF_ERROR) {
      // No room left: grow and go on. Room left but no input: cut short.
      if (z.avail_out != 0 && z.avail_in == 0) {
        Damaged("compressed data cut short");
      }
      continue;
    }
    Damaged("damaged compressed data");
  }
  const auto produced = static_cast<qsizetype>(z.total_out);
  if (produced > declared) {
    Damaged("entry larger than declared");
  }
  if (produced != declared) {
    Damaged("entry size differs from the declared size");
  }
  out.resize(produced);
  return out;
}

QByteArray UnzipChecked(QByteArrayView archive, qint64 maxSize) {
  const TArchiveReader reader(archive);
  if (reader.Size() < EndOfDirectorySize) {
    Damaged("too short");
  }
  const qsizetype end = FindEndOfDirectory(reader);
  const std::uint16_t entryCount = reader.U16(end + 10);
  const std::uint32_t directoryOffset = reader.U32(end + 16);
  if (entryCount == 0xFFFF || directoryOffset == 0xFFFFFFFF) {
    Damaged("zip64 archives are not supported");
  }
  if (entryCount == 0) {
    return {};
  }
  if (directoryOffset > static_cast<std::uint32_t>(end)) {
    Damaged("central directory past its end record");
  }
  const TEntry entry = ReadCentralHeader(reader, directoryOffset);
  if ((entry.Flags & FlagEncrypted) != 0) {
    Damaged("encrypted entry");
  }
  if (entry.Method != MethodStored && entry.Method != MethodDeflated) {
    Damaged("unsupported compression method");
  }
  if (entry.Size == 0xFFFFFFFF || entry.CompressedSize == 0xFFFFFFFF || entry.LocalHeaderOffset == 0xFFFFFFFF) {
    Damaged("zip64 archives are not supported");
  }
  if (static_cast<qint64>(entry.Size) > std::min(maxSize, MaxUnzippedSize)) {
    Damaged("entry larger than the allowed size");
  }

  const qsizetype local = entry.LocalHeaderOffset;
  reader.Require(local, LocalHeaderSize, "local header past the end");
  if (reader.U32(local) != LocalHeaderSignature) {
    Damaged("bad local header");
  }
  const qsizetype dataOffset = local + LocalHeaderSize + reader.U16(local + 26) + reader.U16(local + 28);
  const QByteArrayView packed = reader.Slice(dataOffset, entry.CompressedSize, "entry data past the end");

  QByteArray content;
  if (entry.Method == MethodStored) {
    if (entry.CompressedSize != entry.Size) {
      Damaged("stored entry with two sizes");
    }
    content = packed.toByteArray();
  } else {
    content = Inflate(packed, entry.Size);
  }
  if (Crc32(content) != entry.Crc) {
    Damaged("CRC-32 mismatch");
  }
  return content;
}

}  // namespace

QByteArray ZipSingleEntry(QByteArrayView content, const QByteArray& entryName, const QDateTime& modified,
                          int threads) {
  const TPackedEntry entry = PackEntry(TContentPieces(&content, 1), entryName, threads);
  QByteArray archive;
  archive.reserve(entry.PackedSize + ArchiveOverhead(entryName));
  WriteEntry(entry, entryName, modified, [&archive](QByteArrayView bytes) { archive.append(bytes); });
  return archive;
}

void WriteZipSingleEntry(QByteArrayView content, const QByteArray& entryName, const QDateTime& modified,
                         const TZipSink& sink, int threads) {
  WriteZipSingleEntry(TContentPieces(&content, 1), entryName, modified, sink, threads);
}

void WriteZipSingleEntry(TContentPieces content, const QByteArray& entryName, const QDateTime& modified,
                         const TZipSink& sink, int threads) {
  WriteEntry(PackEntry(content, entryName, threads), entryName, modified, sink);
}

std::vector<TDeflatedPart> DeflateParts(std::span<const QByteArrayView> contents, int threads) {
  std::vector<TPiecedContent> pieced;
  pieced.reserve(contents.size());
  struct TJob {
    std::size_t Part;
    std::size_t Chunk;
  };
  std::vector<TJob> jobs;
  std::vector<std::vector<TDeflatedChunk>> chunks(contents.size());
  for (std::size_t k = 0; k < contents.size(); ++k) {
    pieced.emplace_back(TContentPieces(&contents[k], 1));
    if (contents[k].size() >= qsizetype(0xFFFFFFFF)) {
      throw EZipError(QStringLiteral("Content too large for a zip archive"));
    }
    // An empty part adds nothing to the stream.
    if (!contents[k].isEmpty()) {
      chunks[k].resize(ChunkCount(contents[k].size()));
      for (std::size_t c = 0; c < chunks[k].size(); ++c) {
        jobs.push_back({k, c});
      }
    }
  }
  DeflateJobs(jobs.size(), threads, [&](std::size_t i, TChunkDeflater& deflater) {
    const TPiecedContent& content = pieced[jobs[i].Part];
    const qsizetype begin = static_cast<qsizetype>(jobs[i].Chunk) * DeflateChunkSize;
    chunks[jobs[i].Part][jobs[i].Chunk] =
        deflater.Deflate(content, begin, std::min(content.Size(), begin + DeflateChunkSize), false);
  });
  std::vector<TDeflatedPart> parts(contents.size());
  for (std::size_t k = 0; k < contents.size(); ++k) {
    TDeflatedPart& part = parts[k];
    part.Size = contents[k].size();
    uLong crc = crc32(0L, Z_NULL, 0);
    qsizetype packed = 0;
    for (const TDeflatedChunk& chunk : chunks[k]) {
      packed += chunk.Packed.size();
    }
    part.Packed.reserve(packed);
    qsizetype offset = 0;
    for (const TDeflatedChunk& chunk : chunks[k]) {
      part.Packed.append(chunk.Packed);
      const qsizetype length = std::min(DeflateChunkSize, part.Size - offset);
      crc = crc32_combine(crc, chunk.Crc, static_cast<z_off_t>(length));
      offset += length;
    }
    part.Crc = static_cast<std::uint32_t>(crc);
  }
  return parts;
}

void WriteZipSingleEntry(TDeflatedParts parts, const QByteArray& entryName, const QDateTime& modified,
                         const TZipSink& sink) {
  WriteEntry(EntryOfParts(parts, entryName), entryName, modified, sink);
}

QByteArray UnzipFirstEntry(QByteArrayView archive, qint64 maxSize) {
  try {
    return UnzipChecked(archive, maxSize);
  } catch (const std::bad_alloc&) {
    // Memory ran out within the bounds: still an archive this reader cannot
    // unpack, so the caller's damaged-file road is taken.
    throw EZipError(QStringLiteral("Not enough memory to unpack the zip archive"));
  }
}

QByteArray UnzipFirstEntryHead(QByteArrayView archive, qsizetype count) {
  const TArchiveReader reader(archive);
  reader.Require(0, LocalHeaderSize, "local header past the end");
  if (reader.U32(0) != LocalHeaderSignature) {
    Damaged("bad local header");
  }
  const std::uint16_t flags = reader.U16(6);
  const std::uint16_t method = reader.U16(8);
  if ((flags & FlagEncrypted) != 0) {
    Damaged("encrypted entry");
  }
  if (method != MethodStored && method != MethodDeflated) {
    Damaged("unsupported compression method");
  }
  const qsizetype dataOffset = LocalHeaderSize + reader.U16(26) + reader.U16(28);
  reader.Require(0, dataOffset, "entry data past the end");
  const QByteArrayView packed = archive.sliced(dataOffset);
  if (method == MethodStored) {
    return packed.first(std::min(count, packed.size())).toByteArray();
  }
  TInflater inflater;
  z_stream& z = inflater.Stream();
  QByteArray out(count, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(std::min<qsizetype>(packed.size(), std::numeric_limits<uInt>::max()));
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(count);
  while (z.avail_out != 0) {
    const int status = inflate(&z, Z_NO_FLUSH);
    if (status == Z_STREAM_END) {
      break;
    }
    if (status != Z_OK || z.avail_in == 0) {
      Damaged(status == Z_OK || status == Z_BUF_ERROR ? "compressed data cut short" : "damaged compressed data");
    }
  }
  out.resize(static_cast<qsizetype>(z.total_out));
  return out;
}

}  // namespace Platform
