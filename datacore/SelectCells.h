#pragma once
// TSelectCells: the cell texts of a loaded select result, kept column by
// column in one block per column, so that a row of a large answer costs no
// object and no allocation per cell.
//
// A column is narrow or wide. A narrow column keeps the UTF-8 bytes of its
// texts as the store sent them, one byte a byte; a wide one keeps UTF-16 code
// units. A column stays narrow while every text of it is plain UTF-8 of the
// basic plane (no byte order mark at its start, no malformed sequence, no
// character beyond U+FFFF, no noncharacter): for those texts decoding is
// exact and the order of the bytes is the order of the code units, so narrow
// texts sort and compare as their decoded texts do. The first other text turns
// its column wide.
//
// A row of the answer is a slot: cell (column, slot) is the text between the
// end of the slot before it and its own end in the column's block. A column
// added after the load has no slots and gives the empty text for every row.
// The rows of a result share one store (shared ownership, so a row taken out
// of its result keeps its texts); the store itself never changes a text.
//
// Errors: none; a column or slot out of range gives the empty text.
#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// The text of one cell as it is kept: the UTF-8 bytes of a narrow text or the
// UTF-16 code units of a wide one. A view: valid while its store lives and
// its cell does not change.
struct TCellText {
  std::string_view Utf8;      // when not Wide
  std::u16string_view Utf16;  // when Wide
  bool Wide = true;

  static TCellText Of(std::u16string_view units) { return {{}, units, true}; }
  static TCellText Of(const QString& text) {
    return Of(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
  }
  bool Empty() const { return Wide ? Utf16.empty() : Utf8.empty(); }
  QString ToString() const;
  // Calls use with the text as a QString (for a short narrow text one
  // decoded on the stack, which use must not keep) and returns its result.
  template <class F>
  auto Use(F&& use) const;
};

class TSelectCells {
public:
  TSelectCells();
  ~TSelectCells();
  TSelectCells(const TSelectCells&) = delete;
  TSelectCells& operator=(const TSelectCells&) = delete;

  // The room a list of value texts needs (see Load): per column the bytes of
  // its texts, so that each column's block is reserved once at its size.
  struct TMeasure {
    std::vector<std::uint64_t> Bytes;  // per column
    std::uint64_t Total = 0;           // of all columns
    // Whether every column's texts fit its 32-bit offsets (4 G code units,
    // counting a line break fix that may double a multiline text).
    bool Fits = true;
  };
  static TMeasure Measure(const QByteArrayList& values, int columns, const std::vector<bool>& multiline);

  // The cells of a list of UTF-8 value texts, row after row in column order
  // (the length of the list a multiple of columns): each text ends at its
  // first zero byte, is decoded as QString::fromUtf8 decodes it, and in the
  // columns marked multiline gets CR LF line breaks. False, leaving the store
  // empty, when the texts do not fit (TMeasure::Fits).
  bool Load(const QByteArrayList& values, int columns, const std::vector<bool>& multiline);
  // As Load, with the list's measure already taken.
  bool Load(const QByteArrayList& values, int columns, const std::vector<bool>& multiline, const TMeasure& measure);

  int ColumnCount() const;
  TCellText Text(int column, int slot) const;
  QString Value(int column, int slot) const { return Text(column, slot).ToString(); }
  // A column without texts at the index (appended past the last column).
  void InsertColumn(int index);

private:
  class TColumn;  // one column's texts
  std::vector<std::unique_ptr<TColumn>> FColumns;
};

// ---- inline -------------------------------------------------------------------

// True when the bytes are all below 0x80 (and no more than the buffer holds).
bool IsShortAscii(std::string_view bytes, std::size_t limit);

template <class F>
auto TCellText::Use(F&& use) const {
  if (Wide) {
    return use(QString::fromRawData(reinterpret_cast<const QChar*>(Utf16.data()), static_cast<qsizetype>(Utf16.size())));
  }
  constexpr std::size_t Limit = 64;
  if (IsShortAscii(Utf8, Limit)) {
    char16_t units[Limit];
    for (std::size_t i = 0; i < Utf8.size(); ++i) {
      units[i] = static_cast<unsigned char>(Utf8[i]);
    }
    return use(QString::fromRawData(reinterpret_cast<const QChar*>(units), static_cast<qsizetype>(Utf8.size())));
  }
  return use(ToString());
}
