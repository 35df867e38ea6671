#pragma once
// TSelectCells: the cell texts of a loaded select result, kept column by
// column in one block of UTF-16 code units per column, so that a row of a
// large answer costs no object and no allocation per cell.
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
#include <string_view>
#include <vector>

class TSelectCells {
public:
  // The cells of a list of UTF-8 value texts, row after row in column order
  // (the length of the list a multiple of columns): each text ends at its
  // first zero byte, is decoded as QString::fromUtf8 decodes it, and in the
  // columns marked multiline gets CR LF line breaks. False, leaving the store
  // empty, when a column's texts would not fit its 32-bit offsets (4 G code
  // units).
  bool Load(const QByteArrayList& values, int columns, const std::vector<bool>& multiline);

  int ColumnCount() const { return static_cast<int>(FColumns.size()); }
  std::u16string_view Text(int column, int slot) const;
  QString Value(int column, int slot) const;
  // A column without texts at the index (appended past the last column).
  void InsertColumn(int index);

private:
  struct TColumn {
    std::vector<char16_t> Units;
    std::vector<std::uint32_t> Ends;  // per slot, the end of its text in Units
  };
  std::vector<TColumn> FColumns;
};
