/*
 * Turns the flat lists of a select request into rows and columns. A load puts all cell texts into
 * one shared store, and each new row is packed: it holds just a reference to that store and its
 * slot. Reading a text by index leaves a row packed, while handing out a field or changing the
 * row's list first unpacks it for good into one field object per column. Symbols, types and
 * aliases stay in the result as parallel lists, which a field reaches through its position in its
 * row.
 */
#include "datacore/SelectResult.h"

#include "datacore/SelectCells.h"
#include "datacore/ServerInterfaces.h"
#include "datacore/NetworkExceptions.h"
#include "foundation/NumberParsing.h"
#include "foundation/StorageTexts.h"
#include "platform/Textmorf.h"

#include <algorithm>

// ---- TSelectField ---------------------------------------------------------------

std::int32_t TSelectField::AsInteger() const {
  return SafeStrToInt(Value);
}

// Goes through the signed parse, so a parsed -1 comes out as 4294967295.
std::uint32_t TSelectField::AsUnsigned() const {
  return static_cast<std::uint32_t>(SafeStrToInt(Value));
}

double TSelectField::AsFloat() const {
  return DbStrToFloat(Value);
}

bool TSelectField::AsBoolean() const {
  return SafeStrToInt(Value) != 0;
}

TDateTime TSelectField::AsDate() const {
  return DbStrToDate(Value);
}

TDateTime TSelectField::AsTime() const {
  return DbStrToTime(Value);
}

TDateTime TSelectField::AsDateTime() const {
  return DbStrToDateTime(Value);
}

QByteArray TSelectField::AsUTF8() const {
  return UnicodeToUTF8_2(Value);
}

// The position is asked of the row each time instead of being kept in the field, and the symbol,
// type and alias lookups below build on it.
int TSelectField::ColumnIndex() const {
  return Record != nullptr ? Record->IndexOfField(this) : -1;
}

// A cell outside a row has index -1, which the unsigned lookups of the result
// treat as past the last column.
std::int32_t TSelectField::GetSymbol() const {
  return Record != nullptr && Record->Result != nullptr
             ? Record->Result->GetColumnSymbol(static_cast<unsigned>(ColumnIndex()))
             : 0;
}

std::int32_t TSelectField::GetType() const {
  return Record != nullptr && Record->Result != nullptr
             ? Record->Result->GetColumnType(static_cast<unsigned>(ColumnIndex()))
             : 0;
}

// Without a row or result the alias is the text "0", the same as GetColumnAlias gives for an index
// past the last column.
QString TSelectField::GetAlias() const {
  return Record != nullptr && Record->Result != nullptr
             ? Record->Result->GetColumnAlias(static_cast<unsigned>(ColumnIndex()))
             : QStringLiteral("0");
}

// ---- TSelectRecord --------------------------------------------------------------

TSelectRecord::~TSelectRecord() = default;

// Makes one field per column of the store, with its text copied out, and does nothing on a row
// already unpacked. It is const because reading methods such as GetField call it, so a const call
// may rewrite the row's inner state.
void TSelectRecord::Unpack() const {
  if (!FCells) {
    return;
  }
  // Rows are made only by new, never as const objects.
  auto* self = const_cast<TSelectRecord*>(this);
  // Moving the reference out first marks the row as unpacked, so that Count and the other methods
  // go by the fields from here on. The local copy keeps the store alive until the last text has
  // been read, even if this row was its last holder.
  const std::shared_ptr<const TSelectCells> cells = std::move(self->FCells);
  const int count = cells->ColumnCount();
  self->Items.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto* field = new TSelectField(self);
    field->Value = cells->Value(i, FSlot);
    self->CommonContainer<TSelectField>::Add(field);
  }
  self->FSlot = -1;
}

// Gives the text without decoding or unpacking. The view points into the store or into the field's
// own string, so it must not outlive either or a change of that value. A null field gives the
// empty text.
TCellText TSelectRecord::ValueView(int index) const {
  if (FCells) {
    return FCells->Text(index, FSlot);
  }
  const TSelectField* field = CommonContainer<TSelectField>::At(index);
  return field != nullptr ? TCellText::Of(field->Value) : TCellText();
}

// An index of -1 turned unsigned becomes 4294967295 and so gives null like any other index past
// the end. The row is unpacked even then.
TSelectField* TSelectRecord::GetField(unsigned index) const {
  Unpack();
  return index < static_cast<unsigned>(Count()) ? Items[index] : nullptr;
}

// Unlike GetField this leaves a packed row packed, so reading many cells creates no field objects.
QString TSelectRecord::GetValue(unsigned index) const {
  if (index >= static_cast<unsigned>(Count())) {
    return {};
  }
  if (FCells) {
    return FCells->Value(static_cast<int>(index), FSlot);
  }
  const TSelectField* field = Items[index];
  return field != nullptr ? field->Value : QString();
}

int TSelectRecord::GetIndex() const {
  return Result != nullptr ? Result->IndexOfRecord(this) : -1;
}

// While the row is packed its own list is still empty, so the count comes from the store and takes
// in columns inserted after the load.
int TSelectRecord::Count() const {
  return FCells ? FCells->ColumnCount() : CommonContainer<TSelectField>::Count();
}

// The inherited container works on the list of fields, which is empty until the row is unpacked.
// This method and those after it therefore unpack first; otherwise an insert at index 2 of a
// packed row would meet an empty list.
int TSelectRecord::IndexOf(const TSelectField* item) const {
  Unpack();
  return CommonContainer<TSelectField>::IndexOf(item);
}

bool TSelectRecord::MoveTo(TSelectField* item, unsigned position) {
  Unpack();
  return CommonContainer<TSelectField>::MoveTo(item, position);
}

CommonIterator<TSelectField> TSelectRecord::First() {
  Unpack();
  return CommonContainer<TSelectField>::First();
}

CommonIterator<TSelectField> TSelectRecord::Last() {
  Unpack();
  return CommonContainer<TSelectField>::Last();
}

void TSelectRecord::SetOwnsObjects(bool owns) {
  Unpack();
  CommonContainer<TSelectField>::SetOwnsObjects(owns);
}

int TSelectRecord::Add(TSelectField* item) {
  Unpack();
  return CommonContainer<TSelectField>::Add(item);
}

void TSelectRecord::Insert(TSelectField* item, unsigned index) {
  Unpack();
  CommonContainer<TSelectField>::Insert(item, index);
}

bool TSelectRecord::Remove(TSelectField* item) {
  Unpack();
  return CommonContainer<TSelectField>::Remove(item);
}

bool TSelectRecord::Delete(unsigned index) {
  Unpack();
  return CommonContainer<TSelectField>::Delete(index);
}

bool TSelectRecord::RemovePointer(TSelectField* item) {
  Unpack();
  return CommonContainer<TSelectField>::RemovePointer(item);
}

bool TSelectRecord::RemovePointerAt(unsigned index) {
  Unpack();
  return CommonContainer<TSelectField>::RemovePointerAt(index);
}

bool TSelectRecord::DetachAt(unsigned index) {
  Unpack();
  return CommonContainer<TSelectField>::DetachAt(index);
}

bool TSelectRecord::MoveBefore(TSelectField* item, TSelectField* target) {
  Unpack();
  return CommonContainer<TSelectField>::MoveBefore(item, target);
}

bool TSelectRecord::MoveToIndex(TSelectField* item, int index) {
  Unpack();
  return CommonContainer<TSelectField>::MoveToIndex(item, index);
}

bool TSelectRecord::MoveIndex(int from, int to) {
  Unpack();
  return CommonContainer<TSelectField>::MoveIndex(from, to);
}

bool TSelectRecord::Swap(TSelectField* a, TSelectField* b) {
  Unpack();
  return CommonContainer<TSelectField>::Swap(a, b);
}

void TSelectRecord::AddAll(const CommonContainer<TSelectField>& other) {
  Unpack();
  // The other container may itself be a packed row, whose fields must exist before the inherited
  // method can go through them.
  if (const auto* row = dynamic_cast<const TSelectRecord*>(&other)) {
    row->Unpack();
  }
  CommonContainer<TSelectField>::AddAll(other);
}

// Drops the store instead of unpacking, which would build fields just to remove them. Were the
// reference kept, Count would go on giving the store's columns.
void TSelectRecord::Clear() {
  FCells.reset();
  FSlot = -1;
  CommonContainer<TSelectField>::Clear();
}

// Compares without regard to case and takes the first match. The search runs over the result's
// aliases, so a packed row is unpacked only once an alias matches. The field is null when the row
// has fewer fields than the result has columns.
TSelectField* TSelectRecord::FindFieldByAlias(const QString& alias) const {
  if (Result == nullptr) {
    return nullptr;
  }
  const QString wanted = alias.toLower();
  const int columns = Result->GetColumnCount();
  for (int i = 0; i < columns; ++i) {
    if (Result->GetColumnAlias(static_cast<unsigned>(i)).toLower() == wanted) {
      return GetField(static_cast<unsigned>(i));
    }
  }
  return nullptr;
}

// Matches by where a field stands now, since GetSymbol looks up the field's position: a field
// moved from index 2 to 0 answers to the symbol of column 0.
TSelectField* TSelectRecord::FindFieldBySymbol(std::int32_t symbol) const {
  const int count = Count();
  for (int i = 0; i < count; ++i) {
    TSelectField* field = At(i);
    if (field != nullptr && field->GetSymbol() == symbol) {
      return field;
    }
  }
  return nullptr;
}

// Add unpacks first, so on a packed row of 3 columns the new field lands at index 3, behind the
// texts from the store.
TSelectField* TSelectRecord::AddField(const QString& value) {
  auto* field = new TSelectField(this);
  field->Value = value;
  Add(field);
  return field;
}

TSelectField* TSelectRecord::InsertField(unsigned index, const QString& value) {
  auto* field = new TSelectField(this);
  field->Value = value;
  Insert(field, index);
  return field;
}

// ---- TSelectResult: rows and columns ----------------------------------------------

void TSelectResult::Clear() {
  CommonContainer<TSelectRecord>::Clear();
  // Lets go of this result's reference only; a row taken out earlier holds its own and keeps its
  // texts.
  FCells.reset();
  Symbols.clear();
  Aliases.clear();
  Types.clear();
}

TSelectRecord* TSelectResult::GetRecord(unsigned index) const {
  return index < static_cast<unsigned>(Count()) ? At(static_cast<int>(index)) : nullptr;
}

std::int32_t TSelectResult::GetColumnSymbol(unsigned index) const {
  return index < Symbols.size() ? Symbols[index] : 0;
}

std::int32_t TSelectResult::GetColumnType(unsigned index) const {
  return index < Types.size() ? Types[index] : 0;
}

QString TSelectResult::GetColumnAlias(unsigned index) const {
  return index < static_cast<unsigned>(Aliases.size()) ? Aliases[index] : QStringLiteral("0");
}

void TSelectResult::SetColumnSymbol(unsigned index, std::int32_t symbol) {
  if (index < Symbols.size()) {
    Symbols[index] = symbol;
  }
}

void TSelectResult::SetColumnType(unsigned index, std::int32_t type) {
  if (index < Types.size()) {
    Types[index] = type;
  }
}

void TSelectResult::SetColumnAlias(unsigned index, const QString& alias) {
  if (index < static_cast<unsigned>(Aliases.size())) {
    Aliases[index] = alias;
  }
}

int TSelectResult::IndexOfColumn(std::int32_t symbol) const {
  for (std::size_t i = 0; i < Symbols.size(); ++i) {
    if (Symbols[i] == symbol) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Returns the first matching row in order. The value is prepared once as UTF-8 and once as UTF-16,
// so each packed cell is compared in the form it is kept in, with no decoding and no unpacking.
TSelectRecord* TSelectResult::FindRecord(std::int32_t symbol, const QString& value) const {
  const int column = IndexOfColumn(symbol);
  if (column < 0) {
    return nullptr;
  }
  // A narrow cell is plain UTF-8 of the basic plane without surrogates: it
  // equals the value exactly when its bytes are the value's UTF-8, and no
  // value holding a surrogate equals it.
  const bool surrogates = std::any_of(value.cbegin(), value.cend(), [](QChar unit) { return unit.isSurrogate(); });
  const QByteArray utf8 = surrogates ? QByteArray() : value.toUtf8();
  const std::string_view bytes(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  const std::u16string_view units = TCellText::Of(value).Utf16;
  const int count = Count();
  for (int i = 0; i < count; ++i) {
    TSelectRecord* record = At(i);
    if (record == nullptr) {
      continue;
    }
    if (record->FCells) {
      // A packed row may come from another store with fewer columns. Its missing cell would read
      // as the empty text and wrongly match an empty value.
      if (column >= record->Count()) {
        continue;
      }
      const TCellText text = record->ValueView(column);
      // For a value with surrogates the bytes were left empty, so without the surrogates test it
      // would match every empty narrow cell.
      if (text.Wide ? text.Utf16 == units : !surrogates && text.Utf8 == bytes) {
        return record;
      }
    } else if (const TSelectField* field = record->GetField(static_cast<unsigned>(column));
               field != nullptr && field->Value == value) {
      return record;
    }
  }
  return nullptr;
}

// The new row has no store and no fields, so its count is 0 even when the result has columns.
TSelectRecord* TSelectResult::AddRecord() {
  auto* record = new TSelectRecord(this);
  Add(record);
  return record;
}

// An index past the end appends: 9 with 3 columns becomes 3. The three lists take the entry at the
// same place, because one index serves them all.
bool TSelectResult::InsertColumn(unsigned index, std::int32_t symbol, std::int32_t type, const QString& alias) {
  const unsigned at = std::min<unsigned>(index, static_cast<unsigned>(Symbols.size()));
  Symbols.insert(Symbols.begin() + at, symbol);
  Aliases.insert(static_cast<qsizetype>(at), alias);
  Types.insert(Types.begin() + at, type);
  // The packed rows of this result get the column through their store.
  if (FCells) {
    FCells->InsertColumn(static_cast<int>(at));
  }
  const int count = Count();
  for (int i = 0; i < count; ++i) {
    TSelectRecord* record = At(i);
    // Only rows outside this result's store need a field of their own. A packed row of this store
    // would be unpacked by InsertField with the new column already in it and so get it twice. The
    // test for no store comes first because unpacked rows then hold null as well and would compare
    // equal.
    if (record != nullptr && (!FCells || record->FCells != FCells)) {
      record->InsertField(at, QString());
    }
  }
  return true;
}

bool TSelectResult::InsertColumnAfter(std::int32_t reference, std::int32_t symbol, std::int32_t type,
                                      const QString& alias) {
  // An unknown reference symbol gives false and changes nothing. With duplicate symbols the first
  // column counts.
  const int index = IndexOfColumn(reference);
  return index >= 0 && InsertColumn(static_cast<unsigned>(index) + 1, symbol, type, alias);
}

bool TSelectResult::InsertColumnBefore(std::int32_t reference, std::int32_t symbol, std::int32_t type,
                                       const QString& alias) {
  const int index = IndexOfColumn(reference);
  return index >= 0 && InsertColumn(static_cast<unsigned>(index), symbol, type, alias);
}

// ---- TSelectResult: loading a query's answer -----------------------------------------


void TSelectResult::LoadFromLists(const TSelectRequest* request) {
  const qsizetype columns = request->Symbols.size();
  // The test for zero columns must come before the remainder, which would otherwise divide by
  // zero. With 3 columns, 6 values make two rows, none make an empty result, and 7 are refused.
  // Both refusals come before Clear, so the old rows survive them.
  if (columns == 0 || request->Aliases.size() != columns || request->Types.size() != columns ||
      request->Values.size() % columns != 0) {
    Network::RaiseInvalidResponse(QStringLiteral("Inconsistent query result structure."));
  }
  std::vector<std::int32_t> types;
  types.reserve(static_cast<std::size_t>(columns));
  // Text columns get CR LF line breaks, whatever the store kept.
  std::vector<bool> multiline;
  multiline.reserve(static_cast<std::size_t>(columns));
  for (const QByteArray& type : request->Types) {
    types.push_back(SafeStrToInt(QString::fromLatin1(type)));
    multiline.push_back(types.back() == 10 || types.back() == 6);
  }
  // Taken once and handed on to Load, which reserves each column's block from it.
  const TSelectCells::TMeasure measure = TSelectCells::Measure(request->Values, static_cast<int>(columns), multiline);
  if (!measure.Fits) {
    Network::RaiseInvalidResponse(QStringLiteral("Query result too large."));
  }
  const qsizetype rows = request->Values.size() / columns;
  // The old rows go first, so that the new ones reuse their memory.
  Clear();
  auto cells = std::make_shared<TSelectCells>();
  // Load fails only for texts that do not fit, which the measure has ruled out by now.
  cells->Load(request->Values, static_cast<int>(columns), multiline, measure);
  // Clear empties Types as well, so the parsed types had to wait in a local list until after it.
  Types = std::move(types);
  Symbols.reserve(static_cast<std::size_t>(columns));
  for (qsizetype i = 0; i < columns; ++i) {
    Symbols.push_back(SafeStrToInt(QString::fromLatin1(request->Symbols[i])));
    Aliases.append(UTF8ToUnicode_2(request->Aliases[i]));
  }
  FCells = std::move(cells);
  Items.reserve(static_cast<std::size_t>(rows));
  for (qsizetype row = 0; row < rows; ++row) {
    auto* record = new TSelectRecord(this);
    record->FCells = FCells;
    // The slot is the row's place in the answer: with 3 columns, column 2 of slot 1 is Values[5].
    record->FSlot = static_cast<int>(row);
    Add(record);
  }
}
