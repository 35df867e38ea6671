#include "datacore/SelectCells.h"

#include "foundation/StrUtils.h"

#include <algorithm>
#include <cstring>
#include <limits>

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
      // Runs of ASCII are skipped a word at a time.
      while (i + 8 <= size) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        if ((word & HighBits) != 0) {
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
};

// The length of the text up to its first zero byte, as the conversion
// library's texts end there, and whether it is plain ASCII: one pass, eight
// bytes at a time.
TScan Scan(const char* data, std::size_t size) {
  constexpr std::uint64_t LowBits = 0x0101010101010101ULL;
  std::uint64_t seen = 0;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, data + i, sizeof word);
    if (((word - LowBits) & ~word & HighBits) != 0) {
      break;  // a zero byte in this word
    }
    seen |= word;
  }
  for (; i < size && data[i] != 0; ++i) {
    seen |= static_cast<unsigned char>(data[i]);
  }
  return {i, (seen & HighBits) == 0};
}

}  // namespace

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
  std::vector<char> Bytes;          // a narrow column's texts
  std::vector<char16_t> Units;      // a wide column's texts
  std::vector<std::uint32_t> Ends;  // per slot, the end of its text

  // Appends the text of the next slot; ascii: whether its bytes are all
  // below 0x80.
  void Append(const char* data, std::size_t size, bool ascii);
  TCellText Text(int slot) const;

private:
  void Widen();
};

TSelectCells::TSelectCells() = default;
TSelectCells::~TSelectCells() = default;

int TSelectCells::ColumnCount() const {
  return static_cast<int>(FColumns.size());
}

void TSelectCells::TColumn::Widen() {
  Units.reserve(Bytes.capacity());
  std::uint32_t start = 0;
  for (std::uint32_t& end : Ends) {
    AppendUnits(Units, Bytes.data() + start, end - start);
    start = end;
    end = static_cast<std::uint32_t>(Units.size());
  }
  std::vector<char>().swap(Bytes);
  Wide = true;
}

void TSelectCells::TColumn::Append(const char* data, std::size_t size, bool ascii) {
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
    Ends.push_back(static_cast<std::uint32_t>(Units.size()));
  } else {
    Bytes.insert(Bytes.end(), data, data + size);
    Ends.push_back(static_cast<std::uint32_t>(Bytes.size()));
  }
}

bool TSelectCells::Load(const QByteArrayList& values, int columns, const std::vector<bool>& multiline) {
  FColumns.clear();
  const qsizetype count = values.size();
  const qsizetype rows = count / columns;
  // A UTF-8 byte gives at most one UTF-16 unit; a line break fix may double
  // a text.
  std::vector<std::uint64_t> bytes(static_cast<std::size_t>(columns));
  for (qsizetype row = 0; row < rows; ++row) {
    const QByteArray* cells = values.constData() + row * columns;
    for (int c = 0; c < columns; ++c) {
      bytes[static_cast<std::size_t>(c)] += static_cast<std::uint64_t>(cells[c].size());
    }
  }
  for (int c = 0; c < columns; ++c) {
    if (bytes[static_cast<std::size_t>(c)] * (multiline[static_cast<std::size_t>(c)] ? 2 : 1) >
        std::numeric_limits<std::uint32_t>::max()) {
      return false;
    }
  }
  std::vector<TColumn*> targets;
  std::vector<char> fixes;
  for (int c = 0; c < columns; ++c) {
    auto column = std::make_unique<TColumn>();
    column->Bytes.reserve(static_cast<std::size_t>(bytes[static_cast<std::size_t>(c)]));
    column->Ends.reserve(static_cast<std::size_t>(rows));
    targets.push_back(column.get());
    fixes.push_back(multiline[static_cast<std::size_t>(c)] ? 1 : 0);
    FColumns.push_back(std::move(column));
  }
  for (qsizetype row = 0; row < rows; ++row) {
    const QByteArray* cells = values.constData() + row * columns;
    for (std::size_t c = 0; c < targets.size(); ++c) {
      const QByteArray& cell = cells[c];
      const char* data = cell.constData();
      const TScan scan = Scan(data, static_cast<std::size_t>(cell.size()));
      if (fixes[c] != 0 &&
          (std::memchr(data, '\n', scan.Size) != nullptr || std::memchr(data, '\r', scan.Size) != nullptr)) {
        // Text columns get CR LF line breaks, whatever the store kept.
        QByteArray fixed(data, static_cast<qsizetype>(scan.Size));
        FixLoneLF(fixed);
        FixLoneCR(fixed);
        targets[c]->Append(fixed.constData(), static_cast<std::size_t>(fixed.size()), scan.Ascii);
      } else {
        targets[c]->Append(data, scan.Size, scan.Ascii);
      }
    }
  }
  return true;
}

TCellText TSelectCells::Text(int column, int slot) const {
  if (column < 0 || column >= ColumnCount()) {
    return {};
  }
  return FColumns[static_cast<std::size_t>(column)]->Text(slot);
}

TCellText TSelectCells::TColumn::Text(int slot) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= Ends.size()) {
    return {};
  }
  const std::uint32_t end = Ends[static_cast<std::size_t>(slot)];
  const std::uint32_t start = slot == 0 ? 0 : Ends[static_cast<std::size_t>(slot) - 1];
  if (Wide) {
    return TCellText::Of(std::u16string_view(Units.data() + start, end - start));
  }
  return {std::string_view(Bytes.data() + start, end - start), {}, false};
}

void TSelectCells::InsertColumn(int index) {
  const auto at = static_cast<std::size_t>(std::min(std::max(index, 0), ColumnCount()));
  FColumns.insert(FColumns.begin() + static_cast<std::ptrdiff_t>(at), std::make_unique<TColumn>());
}
