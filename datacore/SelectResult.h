#pragma once
// The answer of a select query: TSelectResult holds the rows (TSelectRecord),
// each an ordered list of cells (TSelectField), and three parallel column
// lists (symbol, alias, type code).
//
// Every list the user sees, every pick window and dictionary combo box and the
// CSV export read their rows from a result. A cell keeps its value as the
// store's value text ("." as decimal point, "yyyy-mm-dd" dates, "hh:nn:ss"
// times, "0"/"1" booleans) and converts it on demand; it does not store its
// column: its index in its row is its column index, looked up in the result's
// column lists.
//
// Ownership: the result owns its rows and a row owns its cells; Clear, a load
// or the next execution of the owning query destroys them, so pointers taken
// from a result are invalid afterwards. A row of a loaded result has exactly
// as many cells as the result has columns.
//
// Storage: a row loaded from a query's answer keeps its texts packed in the
// result's cell store (TSelectCells) and makes its TSelectField objects, all
// of them at once, the first time a cell object or any container operation is
// asked of it; from then on its cells are those objects. Count, GetValue, the
// sort, Compare, FindRecord and SaveToXml read packed rows as they are, so a
// large result costs no object per cell until a cell is shown or changed.
//
// Sorting reads each cell of the sort column once into a typed key and then
// orders the rows by their keys: integers, numbers, date-times and times by
// value, dates by their text with the empty date first, texts by UTF-16 code
// units; rows with equal keys may come in any order. Blob, byte and word
// columns compare equal throughout and are not reordered.
//
// Throws: LoadFromLists and LoadFromXmlStream raise EInvalidResponse for an
// answer or document of the wrong structure (LoadFromXmlText reports it by
// false); the conversions of cells never raise (what does not parse gives 0 or
// the empty date-time).
#include "datacore/CommonContainer.h"
#include "datacore/SelectCells.h"
#include "foundation/DateTime.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class QIODevice;
class TSelectRecord;
class TSelectResult;
struct TSelectRequest;

class TSelectField {
public:
  explicit TSelectField(TSelectRecord* record) : Record(record) {}
  TSelectField(const TSelectField&) = delete;
  TSelectField& operator=(const TSelectField&) = delete;

  virtual ~TSelectField() = default;
  virtual std::int32_t AsInteger() const;
  // The integer conversion, its bits read as unsigned.
  virtual std::uint32_t AsUnsigned() const;
  virtual double AsFloat() const;
  virtual bool AsBoolean() const;
  virtual TDateTime AsDate() const;
  virtual TDateTime AsTime() const;
  virtual TDateTime AsDateTime() const;
  virtual QByteArray AsUTF8() const;
  virtual bool IsEmpty() const { return Value.isEmpty(); }

  // The cell's column, found by its index in its row: symbol and type 0 and
  // alias "0" when the cell stands in no row of a result or past its columns.
  std::int32_t GetSymbol() const;
  std::int32_t GetType() const;
  QString GetAlias() const;

  QString Value;
  QString DisplayText;  // written by the list view
  TSelectRecord* Record;  // the owning row; not owned

private:
  int ColumnIndex() const;
};

class TSelectRecord : public CommonContainer<TSelectField> {
public:
  explicit TSelectRecord(TSelectResult* result) : Result(result) {}
  ~TSelectRecord() override;

  using CommonContainer<TSelectField>::GetIndex;

  // The cell at the index; null when the index is not below Count.
  virtual TSelectField* GetField(unsigned index) const;
  // The value text of the cell at the index without making cell objects; the
  // empty text when the index is not below Count or the entry is null.
  QString GetValue(unsigned index) const;
  // The row's index in its result; -1 without a result.
  virtual int GetIndex() const;
  // The first cell whose column alias equals the text when both are
  // lower-cased; null when none.
  virtual TSelectField* FindFieldByAlias(const QString& alias) const;
  virtual TSelectField* FindFieldBySymbol(std::int32_t symbol) const;
  virtual int IndexOfField(const TSelectField* field) const { return IndexOf(field); }
  // Makes a cell of this row with the text as its value and appends it.
  virtual TSelectField* AddField(const QString& value);
  // As AddField, inserting at the index (appending when it is not below Count).
  virtual TSelectField* InsertField(unsigned index, const QString& value);

  // The container operations: a packed row makes its cells first.
  int Count() const override;
  int LastIndex() const override { return Count() - 1; }
  int IndexOf(const TSelectField* item) const override;
  bool MoveTo(TSelectField* item, unsigned position) override;
  CommonIterator<TSelectField> First() override;
  CommonIterator<TSelectField> Last() override;
  void SetOwnsObjects(bool owns) override;
  int Add(TSelectField* item) override;
  void Insert(TSelectField* item, unsigned index) override;
  bool Remove(TSelectField* item) override;
  bool Delete(unsigned index) override;
  bool RemovePointer(TSelectField* item) override;
  bool RemovePointerAt(unsigned index) override;
  bool DetachAt(unsigned index) override;
  bool MoveBefore(TSelectField* item, TSelectField* target) override;
  bool MoveToIndex(TSelectField* item, int index) override;
  bool MoveIndex(int from, int to) override;
  bool Swap(TSelectField* a, TSelectField* b) override;
  void AddAll(const CommonContainer<TSelectField>& other) override;
  void Clear() override;
  TSelectField* At(int index) const override { return index < 0 ? nullptr : GetField(static_cast<unsigned>(index)); }

  TSelectResult* Result;  // not owned
  bool Checked = false;   // the list view's check box

private:
  friend class TSelectResult;
  // Makes a packed row's cell objects from its texts; nothing for a row of
  // cell objects.
  void Unpack() const;
  // The cell's text, valid until the row or its cells change.
  TCellText ValueView(int index) const;

  std::shared_ptr<const TSelectCells> FCells;  // null: the cells are Items
  int FSlot = -1;                              // the row's slot in FCells
};

class TSelectResult : public CommonContainer<TSelectRecord> {
public:
  TSelectResult() = default;

  // Destroys every row, then empties the column lists; the sort settings stay.
  void Clear() override;

  virtual int GetRecordCount() const { return Count(); }
  virtual int GetColumnCount() const { return static_cast<int>(Symbols.size()); }
  // The row; null when the index is not below the row count.
  virtual TSelectRecord* GetRecord(unsigned index) const;
  // The column's symbol or type; 0 when the index is not below the column count.
  virtual std::int32_t GetColumnSymbol(unsigned index) const;
  virtual std::int32_t GetColumnType(unsigned index) const;
  // The column's alias; the text "0" when the index is not below the column count.
  virtual QString GetColumnAlias(unsigned index) const;
  // The setters change nothing for an index out of range.
  virtual void SetColumnSymbol(unsigned index, std::int32_t symbol);
  virtual void SetColumnType(unsigned index, std::int32_t type);
  virtual void SetColumnAlias(unsigned index, const QString& alias);
  // Sorts every row by the sort column; nothing without a sort column that is
  // one of the columns.
  virtual void Sort();
  // Sorts the rows at the indexes first .. last (clipped to the rows).
  virtual void QuickSort(int first, int last);
  // The order of two rows under the sort column and direction (negative when a
  // comes first); 0 without a valid sort column or for the same row. Also
  // stored in result.
  virtual int Compare(const TSelectRecord* a, const TSelectRecord* b, int& result) const;
  // The index of the first column with the symbol; -1 when none.
  virtual int IndexOfColumn(std::int32_t symbol) const;
  virtual int IndexOfRecord(const TSelectRecord* record) const { return IndexOf(record); }
  // The first row whose cell in the symbol's column has exactly the value
  // (case-sensitive); null when none or when the symbol is no column.
  virtual TSelectRecord* FindRecord(std::int32_t symbol, const QString& value) const;
  // Makes an empty row of this result and appends it.
  virtual TSelectRecord* AddRecord();
  virtual void MoveRecord(int from, int to) { MoveIndex(from, to); }
  // Replaces the content by the select document read from the whole stream.
  // A document that does not parse changes nothing; a document of the wrong
  // structure leaves what was read before the fault.
  virtual void LoadFromXmlStream(QIODevice* stream);
  // Replaces the lines by the select document of the content, one element a
  // line; each line holds UTF-8 bytes, one character a byte through the
  // system's 8-bit code page, so the lines saved as 8-bit text are the UTF-8
  // document.
  virtual void SaveToXml(QStringList& lines) const;
  // LoadFromXmlStream of the text; false instead of an error.
  virtual bool LoadFromXmlText(const QByteArray& text);
  // Replaces the content by the output lists of an executed request, in the
  // store's order. Lists of the wrong shape (column lists of unequal length, no
  // column, a value count that is no multiple of the column count) or texts
  // too large for the cell store change nothing and raise. Otherwise the old
  // rows go before the new ones are made, so that their memory is used again.
  virtual void LoadFromLists(const TSelectRequest* request);
  // Inserts the column at the index (appending past the last column) and an
  // empty cell at the same index into every row; true.
  virtual bool InsertColumn(unsigned index, std::int32_t symbol, std::int32_t type, const QString& alias);
  // InsertColumn after or before the reference column; false, changing
  // nothing, when the reference symbol is no column.
  virtual bool InsertColumnAfter(std::int32_t reference, std::int32_t symbol, std::int32_t type, const QString& alias);
  virtual bool InsertColumnBefore(std::int32_t reference, std::int32_t symbol, std::int32_t type, const QString& alias);
  // Sets the sort column (its index found now, not when columns are inserted
  // later) and direction, then sorts.
  virtual void SetSort(std::int32_t symbol, bool ascending);

  std::vector<std::int32_t> Symbols;
  QStringList Aliases;
  std::vector<std::int32_t> Types;
  std::int32_t SortColumn = 0;  // symbol; 0: none
  std::int32_t SortIndex = -1;  // index of SortColumn in Symbols; -1: not a column
  bool SortAscending = true;

private:
  // Moves the row at first + i to first + target[i] (a permutation of the
  // range's places); target is used up.
  void Reorder(int first, std::vector<int>& target);
  void ReadXml(const QByteArray& document);

  std::shared_ptr<TSelectCells> FCells;  // the packed rows' texts; null before a load
};
