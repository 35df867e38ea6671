#include "datacore/SelectCells.h"

#include "foundation/StrUtils.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

constexpr std::uint64_t HighBits = 0x8080808080808080ULL;

bool AllAscii(const unsigned char* bytes, std::size_t size) {
  std::size_t i = 0;
  std::uint64_t seen = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, sizeof word);
    seen |= word;
  }
  for (; i < size; ++i) {
    seen |= bytes[i];
  }
  return (seen & HighBits) == 0;
}

// Whether the text may stay in a narrow column: well-formed UTF-8 of the
// basic plane without surrogates and noncharacters, not starting with a byte
// order mark (which QString::fromUtf8 drops).
bool IsNarrowText(const unsigned char* bytes, std::size_t size) {
  if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    return false;
  }
  const auto continuation = [](unsigned char byte) { return (byte & 0xC0) == 0x80; };
  std::size_t i = 0;
  while (i < size) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      ++i;
      // Runs of ASCII are skipped a word at a time, up to the first byte of
      // a word that is not ASCII (the first in memory is the lowest in a
      // little-endian word).
      while (i + 8 <= size) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        if (const std::uint64_t high = word & HighBits; high != 0) {
          if constexpr (std::endian::native == std::endian::little) {
            i += static_cast<std::size_t>(std::countr_zero(high)) / 8;
          }
          break;
        }
        i += 8;
      }
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      if (i + 1 >= size || !continuation(bytes[i + 1])) {
        return false;
      }
      i += 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      if (i + 2 >= size || !continuation(bytes[i + 1]) || !continuation(bytes[i + 2])) {
        return false;
      }
      const unsigned code = (lead & 0x0Fu) << 12 | (bytes[i + 1] & 0x3Fu) << 6 | (bytes[i + 2] & 0x3Fu);
      if (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF) || (code >= 0xFDD0 && code <= 0xFDEF) ||
          code >= 0xFFFE) {
        return false;
      }
      i += 3;
    } else {
      return false;
    }
  }
  return true;
}

void AppendUnits(std::vector<char16_t>& units, const char* data, std::size_t size) {
  const QString text = QString::fromUtf8(data, static_cast<qsizetype>(size));
  const auto* wide = reinterpret_cast<const char16_t*>(text.utf16());
  units.insert(units.end(), wide, wide + text.size());
}

struct TScan {
  std::size_t Size = 0;  // up to the first zero byte
  bool Ascii = true;     // every byte up to there below 0x80
  bool Breaks = false;   // a line feed or carriage return up to there
};

// Whether a byte of the word is below 0x0E, the bound that takes in the zero
// byte and the line breaks (0x0A, 0x0D): such words are read byte by byte.
bool HasControlByte(std::uint64_t word) {
  constexpr std::uint64_t Bound = 0x0E0E0E0E0E0E0E0EULL;
  return ((word - Bound) & ~word & HighBits) != 0;
}

// The length of the text up to its first zero byte, as the conversion
// library's texts end there, whether it is plain ASCII and whether it holds a
// line break: one pass, eight bytes at a time. With Copy, the bytes up to
// that end are also written to out (room for size bytes), each word as it
// is read, so that a narrow text is not read a second time to be kept.
template <bool Copy>
TScan ScanText(const char* data, std::size_t size, char* out) {
  std::uint64_t seen = 0;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, data + i, sizeof word);
    if (HasControlByte(word)) {
      break;
    }
    seen |= word;
    if constexpr (Copy) {
      std::memcpy(out + i, &word, sizeof word);
    }
  }
  // The last bytes in at most two overlapping reads (a short rest padded
  // with a space).
  const std::size_t rest = size - i;
  if (rest > 0 && rest < 8) {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    if (rest >= 4) {
      std::memcpy(&low, data + i, 4);
      std::memcpy(&high, data + size - 4, 4);
    } else {
      low = static_cast<unsigned char>(data[i]) | static_cast<unsigned char>(data[i + rest / 2]) << 8 |
            static_cast<unsigned char>(data[size - 1]) << 16 | 0x20000000u;
      high = low;
    }
    const std::uint64_t word = static_cast<std::uint64_t>(high) << 32 | low;
    if (!HasControlByte(word)) {
      if constexpr (Copy) {
        if (rest >= 4) {
          std::memcpy(out + i, &low, 4);
          std::memcpy(out + size - 4, &high, 4);
        } else {
          out[i] = data[i];
          out[i + rest / 2] = data[i + rest / 2];
          out[size - 1] = data[size - 1];
        }
      }
      return {size, ((seen | word) & HighBits) == 0, false};
    }
  }
  bool breaks = false;
  for (; i < size && data[i] != 0; ++i) {
    const auto byte = static_cast<unsigned char>(data[i]);
    seen |= byte;
    breaks = breaks || byte == '\n' || byte == '\r';
    if constexpr (Copy) {
      out[i] = data[i];
    }
  }
  return {i, (seen & HighBits) == 0, breaks};
}

}  // namespace

// The storage of a column's texts. Named, not anonymous: the column class
// has linkage and holds them.
namespace SelectCellsStore {

// A growing block of bytes whose room beyond its size stays untouched, so
// that room reserved for a column's texts costs no memory until written.
class TByteBlock {
public:
  TByteBlock() = default;
  TByteBlock(const TByteBlock&) = delete;
  TByteBlock& operator=(const TByteBlock&) = delete;
  ~TByteBlock() { std::free(FData); }

  void Reserve(std::size_t capacity) {
    if (capacity > FCapacity) {
      Grow(capacity);
    }
  }
  void Append(const char* data, std::size_t size) {
    if (size > FCapacity - FSize) {
      Grow(std::max(FSize + size, 2 * FCapacity));
    }
    if (size != 0) {
      std::memcpy(FData + FSize, data, size);
      FSize += size;
    }
  }
  // The room past the size, made at least the given number of bytes, to be
  // written there and then kept by Keep.
  char* Room(std::size_t size) {
    if (size > FCapacity - FSize) {
      Grow(std::max(FSize + size, 2 * FCapacity));
    }
    return FData + FSize;
  }
  // Keeps the given number of bytes written at Room.
  void Keep(std::size_t size) { FSize += size; }
  const char* Data() const { return FData; }
  std::size_t Size() const { return FSize; }
  std::size_t Capacity() const { return FCapacity; }
  void Release() {
    std::free(FData);
    FData = nullptr;
    FSize = FCapacity = 0;
  }

private:
  void Grow(std::size_t capacity) {
    auto* grown = static_cast<char*>(std::realloc(FData, capacity));
    if (grown == nullptr) {
      throw std::bad_alloc();
    }
    FData = grown;
    FCapacity = capacity;
  }

  char* FData = nullptr;
  std::size_t FSize = 0;
  std::size_t FCapacity = 0;
};

// Writes the value at the index of a table whose size is its room: the
// table grows (doubling) only when the index is past its room, so that a
// table made at its expected size is written in place, with no check of a
// count besides the index.
template <class T>
[[gnu::noinline]] void GrowTable(std::vector<T>& table, std::size_t index) {
  table.resize(std::max(index + 1, 2 * table.size()));
}

template <class T>
[[gnu::always_inline]] inline void PutInTable(std::vector<T>& table, std::size_t index, T value) {
  if (index >= table.size()) [[unlikely]] {
    GrowTable(table, index);
  }
  table[index] = value;
}

// Where the text of each slot ends in its column's block, kept in the
// smallest of three forms: one width for every text (no table at all), the
// low 16 bits of each end with the full end before every 256th slot (while
// 256 texts together stay below 64 K), or full 32-bit ends. Ends are appended
// in slot order and never fall.
class TSlotEnds {
public:
  // The number of slots expected, so that a table is made once.
  void Reserve(std::size_t count) { FReserve = count; }
  std::size_t Reserved() const { return FReserve; }
  std::size_t Count() const { return FCount; }
  void Append(std::uint32_t end);
  // The bounds of a slot's text; the slot below Count.
  std::uint32_t Start(std::size_t slot) const { return slot == 0 ? 0 : End(slot - 1); }
  std::uint32_t End(std::size_t slot) const;
  void Clear() { *this = TSlotEnds(); }

private:
  enum class TForm { Fixed, Short, Full };
  static constexpr unsigned BlockBits = 8;
  static constexpr std::size_t BlockMask = (std::size_t{1} << BlockBits) - 1;

  // The end does not fit the form: the next form, then the end.
  [[gnu::noinline]] void ChangeAndAppend(std::uint32_t end);
  void ToShort();
  void ToFull();

  TForm FForm = TForm::Fixed;
  std::size_t FCount = 0;
  std::size_t FReserve = 0;
  std::uint32_t FLast = 0;   // the end of the last slot
  std::uint32_t FWidth = 0;  // Fixed: every text's length
  std::uint32_t FBase = 0;   // Short: the end before the last block
  // The tables' sizes are their room, not their counts (see PutInTable).
  std::vector<std::uint16_t> FLow;    // Short: the low bits of each end
  std::vector<std::uint32_t> FBases;  // Short: per block, the end before it
  std::vector<std::uint32_t> FFull;   // Full: each end
};

std::uint32_t TSlotEnds::End(std::size_t slot) const {
  switch (FForm) {
    case TForm::Fixed:
      return static_cast<std::uint32_t>(static_cast<std::uint64_t>(slot + 1) * FWidth);
    case TForm::Short: {
      const std::uint32_t base = FBases[slot >> BlockBits];
      return base + static_cast<std::uint16_t>(FLow[slot] - static_cast<std::uint16_t>(base));
    }
    case TForm::Full:
      return FFull[slot];
  }
  return 0;
}

[[gnu::always_inline]] inline void TSlotEnds::Append(std::uint32_t end) {
  switch (FForm) {
    case TForm::Fixed:
      if (FCount == 0) {
        FWidth = end - FLast;
      }
      if (end - FLast != FWidth) {
        ChangeAndAppend(end);
        return;
      }
      break;
    case TForm::Short:
      if ((FCount & BlockMask) == 0) {
        FBase = FLast;
        PutInTable(FBases, FCount >> BlockBits, FLast);
      }
      if (end - FBase > 0xFFFFu) {
        ChangeAndAppend(end);
        return;
      }
      PutInTable(FLow, FCount, static_cast<std::uint16_t>(end));
      break;
    case TForm::Full:
      PutInTable(FFull, FCount, end);
      break;
  }
  FLast = end;
  ++FCount;
}

void TSlotEnds::ChangeAndAppend(std::uint32_t end) {
  if (FForm == TForm::Fixed) {
    ToShort();
  } else {
    ToFull();
  }
  Append(end);
}

void TSlotEnds::ToShort() {
  const std::size_t count = FCount;
  const std::uint64_t width = FWidth;
  FForm = TForm::Short;
  FCount = 0;
  FLast = 0;
  FLow.resize(std::max(FReserve, count + 1));
  FBases.resize((std::max(FReserve, count + 1) >> BlockBits) + 1);
  for (std::size_t slot = 0; slot < count; ++slot) {
    Append(static_cast<std::uint32_t>((slot + 1) * width));
  }
}

void TSlotEnds::ToFull() {
  std::vector<std::uint32_t> full(std::max(FReserve, FCount + 1));
  for (std::size_t slot = 0; slot < FCount; ++slot) {
    full[slot] = End(slot);
  }
  FFull = std::move(full);
  std::vector<std::uint16_t>().swap(FLow);
  std::vector<std::uint32_t>().swap(FBases);
  FForm = TForm::Full;
}

}  // namespace SelectCellsStore

bool IsShortAscii(std::string_view bytes, std::size_t limit) {
  return bytes.size() <= limit && AllAscii(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

QString TCellText::ToString() const {
  if (Wide) {
    return QString(reinterpret_cast<const QChar*>(Utf16.data()), static_cast<qsizetype>(Utf16.size()));
  }
  return QString::fromUtf8(Utf8.data(), static_cast<qsizetype>(Utf8.size()));
}

class TSelectCells::TColumn {
public:
  bool Wide = false;
  SelectCellsStore::TByteBlock Bytes;  // a narrow column's texts
  std::vector<char16_t> Units;         // a wide column's texts
  SelectCellsStore::TSlotEnds Ends;    // per slot, the end of its text

  // Appends the text of the next slot; ascii: whether its bytes are all
  // below 0x80.
  void Append(const char* data, std::size_t size, bool ascii);
  // Appends the texts of count cells, stride entries apart in their list (in
  // a multiline column with CR LF line breaks).
  void AppendCells(const QByteArray* cell, qsizetype stride, qsizetype count, bool multiline);
  TCellText Text(int slot) const;

private:
  [[gnu::noinline]] void AppendOther(const char* data, std::size_t size, bool ascii);
  void Widen();
};

TSelectCells::TSelectCells() = default;
TSelectCells::~TSelectCells() = default;

int TSelectCells::ColumnCount() const {
  return static_cast<int>(FColumns.size());
}

void TSelectCells::TColumn::Widen() {
  Units.reserve(Bytes.Capacity());
  std::vector<std::uint32_t> ends;
  ends.reserve(Ends.Count());
  for (std::size_t slot = 0; slot < Ends.Count(); ++slot) {
    const std::uint32_t start = Ends.Start(slot);
    AppendUnits(Units, Bytes.Data() + start, Ends.End(slot) - start);
    ends.push_back(static_cast<std::uint32_t>(Units.size()));
  }
  Bytes.Release();
  Wide = true;
  const std::size_t reserved = Ends.Reserved();
  Ends.Clear();
  Ends.Reserve(reserved);
  for (const std::uint32_t end : ends) {
    Ends.Append(end);
  }
}

[[gnu::always_inline]] inline void TSelectCells::TColumn::Append(const char* data, std::size_t size, bool ascii) {
  if (!Wide && ascii) {
    Bytes.Append(data, size);
    Ends.Append(static_cast<std::uint32_t>(Bytes.Size()));
  } else {
    AppendOther(data, size, ascii);
  }
}

void TSelectCells::TColumn::AppendOther(const char* data, std::size_t size, bool ascii) {
  if (!Wide && !ascii && !IsNarrowText(reinterpret_cast<const unsigned char*>(data), size)) {
    Widen();
  }
  if (Wide) {
    if (ascii) {
      Units.insert(Units.end(), reinterpret_cast<const unsigned char*>(data),
                   reinterpret_cast<const unsigned char*>(data) + size);
    } else {
      AppendUnits(Units, data, size);
    }
    Ends.Append(static_cast<std::uint32_t>(Units.size()));
  } else {
    Bytes.Append(data, size);
    Ends.Append(static_cast<std::uint32_t>(Bytes.Size()));
  }
}

TSelectCells::TMeasure TSelectCells::Measure(const QByteArrayList& values, int columns,
                                             const std::vector<bool>& multiline) {
  TMeasure measure;
  measure.Bytes.assign(static_cast<std::size_t>(columns), 0);
  const qsizetype rows = values.size() / columns;
  for (qsizetype row = 0; row < rows; ++row) {
    const QByteArray* cells = values.constData() + row * columns;
    for (int c = 0; c < columns; ++c) {
      measure.Bytes[static_cast<std::size_t>(c)] += static_cast<std::uint64_t>(cells[c].size());
    }
  }
  // A UTF-8 byte gives at most one UTF-16 unit; a line break fix may double
  // a text.
  for (int c = 0; c < columns; ++c) {
    const std::uint64_t bytes = measure.Bytes[static_cast<std::size_t>(c)];
    measure.Total += bytes;
    if (bytes * (multiline[static_cast<std::size_t>(c)] ? 2 : 1) > std::numeric_limits<std::uint32_t>::max()) {
      measure.Fits = false;
    }
  }
  return measure;
}

bool TSelectCells::Load(const QByteArrayList& values, int columns, const std::vector<bool>& multiline) {
  return Load(values, columns, multiline, Measure(values, columns, multiline));
}

bool TSelectCells::Load(const QByteArrayList& values, int columns, const std::vector<bool>& multiline,
                        const TMeasure& measure) {
  FColumns.clear();
  if (!measure.Fits) {
    return false;
  }
  const qsizetype rows = values.size() / columns;
  for (int c = 0; c < columns; ++c) {
    auto column = std::make_unique<TColumn>();
    column->Bytes.Reserve(static_cast<std::size_t>(measure.Bytes[static_cast<std::size_t>(c)]));
    column->Ends.Reserve(static_cast<std::size_t>(rows));
    FColumns.push_back(std::move(column));
  }
  // Column by column through blocks of rows: a column's state stays at hand
  // while the block's cells (row after row in the list) stay in the cache.
  constexpr qsizetype BlockRows = 256;
  for (qsizetype first = 0; first < rows; first += BlockRows) {
    const qsizetype count = std::min(BlockRows, rows - first);
    for (int c = 0; c < columns; ++c) {
      FColumns[static_cast<std::size_t>(c)]->AppendCells(values.constData() + first * columns + c, columns, count,
                                                         multiline[static_cast<std::size_t>(c)]);
    }
  }
  return true;
}

void TSelectCells::TColumn::AppendCells(const QByteArray* cell, qsizetype stride, qsizetype count, bool multiline) {
  for (qsizetype i = 0; i < count; ++i, cell += stride) {
    const char* data = cell->constData();
    const auto size = static_cast<std::size_t>(cell->size());
    TScan scan;
    if (!Wide) {
      // A narrow column copies the text while it is read; the copy is kept
      // when the text is plain ASCII and needs no other treatment.
      scan = ScanText<true>(data, size, size != 0 ? Bytes.Room(size) : nullptr);
      if (scan.Ascii && !(multiline && scan.Breaks)) {
        Bytes.Keep(scan.Size);
        Ends.Append(static_cast<std::uint32_t>(Bytes.Size()));
        continue;
      }
    } else {
      scan = ScanText<false>(data, size, nullptr);
    }
    if (multiline && scan.Breaks) {
      // Text columns get CR LF line breaks, whatever the store kept.
      QByteArray fixed(data, static_cast<qsizetype>(scan.Size));
      FixLoneLF(fixed);
      FixLoneCR(fixed);
      Append(fixed.constData(), static_cast<std::size_t>(fixed.size()), scan.Ascii);
    } else {
      Append(data, scan.Size, scan.Ascii);
    }
  }
}

TCellText TSelectCells::Text(int column, int slot) const {
  if (column < 0 || column >= ColumnCount()) {
    return {};
  }
  return FColumns[static_cast<std::size_t>(column)]->Text(slot);
}

TCellText TSelectCells::TColumn::Text(int slot) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= Ends.Count()) {
    return {};
  }
  const std::uint32_t start = Ends.Start(static_cast<std::size_t>(slot));
  const std::uint32_t end = Ends.End(static_cast<std::size_t>(slot));
  if (Wide) {
    return TCellText::Of(std::u16string_view(Units.data() + start, end - start));
  }
  return {std::string_view(Bytes.Data() + start, end - start), {}, false};
}

void TSelectCells::InsertColumn(int index) {
  const auto at = static_cast<std::size_t>(std::min(std::max(index, 0), ColumnCount()));
  FColumns.insert(FColumns.begin() + static_cast<std::ptrdiff_t>(at), std::make_unique<TColumn>());
}
