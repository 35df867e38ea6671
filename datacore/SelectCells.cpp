#include "datacore/SelectCells.h"

#include "foundation/StrUtils.h"

#include <algorithm>
#include <limits>

namespace {

// Appends the cell's text: plain ASCII is widened byte by byte, anything else
// goes through QString::fromUtf8 so that invalid bytes come out as they do
// there.
void AppendText(std::vector<char16_t>& units, const char* data, qsizetype size) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  if (std::all_of(bytes, bytes + size, [](unsigned char byte) { return byte < 0x80; })) {
    units.insert(units.end(), bytes, bytes + size);
    return;
  }
  const QString text = QString::fromUtf8(data, size);
  const auto* wide = reinterpret_cast<const char16_t*>(text.utf16());
  units.insert(units.end(), wide, wide + text.size());
}

// The length of the text up to its first zero byte, as the conversion
// library's texts end there.
qsizetype TextLength(const QByteArray& bytes) {
  return static_cast<qsizetype>(qstrnlen(bytes.constData(), static_cast<uint>(bytes.size())));
}

}  // namespace

bool TSelectCells::Load(const QByteArrayList& values, int columns, const std::vector<bool>& multiline) {
  FColumns.clear();
  const qsizetype count = values.size();
  // A UTF-8 byte gives at most one UTF-16 unit; a line break fix may double
  // a text.
  std::vector<std::uint64_t> bound(static_cast<std::size_t>(columns));
  for (qsizetype i = 0; i < count; ++i) {
    const auto column = static_cast<std::size_t>(i % columns);
    bound[column] += static_cast<std::uint64_t>(values[i].size()) * (multiline[column] ? 2 : 1);
  }
  for (const std::uint64_t units : bound) {
    if (units > std::numeric_limits<std::uint32_t>::max()) {
      return false;
    }
  }
  FColumns.resize(static_cast<std::size_t>(columns));
  const qsizetype rows = count / columns;
  for (std::size_t c = 0; c < FColumns.size(); ++c) {
    FColumns[c].Units.reserve(static_cast<std::size_t>(bound[c] / (multiline[c] ? 2 : 1)));
    FColumns[c].Ends.reserve(static_cast<std::size_t>(rows));
  }
  for (qsizetype i = 0; i < count; ++i) {
    const auto c = static_cast<std::size_t>(i % columns);
    TColumn& column = FColumns[c];
    const QByteArray& bytes = values[i];
    if (multiline[c] && (bytes.contains('\n') || bytes.contains('\r'))) {
      // Text columns get CR LF line breaks, whatever the store kept.
      QByteArray fixed = bytes;
      FixLoneLF(fixed);
      FixLoneCR(fixed);
      AppendText(column.Units, fixed.constData(), TextLength(fixed));
    } else {
      AppendText(column.Units, bytes.constData(), TextLength(bytes));
    }
    column.Ends.push_back(static_cast<std::uint32_t>(column.Units.size()));
  }
  return true;
}

std::u16string_view TSelectCells::Text(int column, int slot) const {
  if (column < 0 || column >= ColumnCount()) {
    return {};
  }
  const TColumn& cells = FColumns[static_cast<std::size_t>(column)];
  if (slot < 0 || static_cast<std::size_t>(slot) >= cells.Ends.size()) {
    return {};
  }
  const std::uint32_t end = cells.Ends[static_cast<std::size_t>(slot)];
  const std::uint32_t start = slot == 0 ? 0 : cells.Ends[static_cast<std::size_t>(slot) - 1];
  return {cells.Units.data() + start, end - start};
}

QString TSelectCells::Value(int column, int slot) const {
  const std::u16string_view text = Text(column, slot);
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

void TSelectCells::InsertColumn(int index) {
  const auto at = static_cast<std::size_t>(std::min(std::max(index, 0), ColumnCount()));
  FColumns.insert(FColumns.begin() + static_cast<std::ptrdiff_t>(at), TColumn{});
}
