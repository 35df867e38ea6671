#include "datacore/SelectResult.h"

#include "datacore/ServerInterfaces.h"
#include "datacore/NetworkExceptions.h"
#include "foundation/NumberParsing.h"
#include "foundation/StorageTexts.h"
#include "foundation/StrUtils.h"
#include "platform/Textmorf.h"

// ---- TSelectField ---------------------------------------------------------------

std::int32_t TSelectField::AsInteger() const {
  return SafeStrToInt(Value);
}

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

QString TSelectField::GetAlias() const {
  return Record != nullptr && Record->Result != nullptr
             ? Record->Result->GetColumnAlias(static_cast<unsigned>(ColumnIndex()))
             : QStringLiteral("0");
}

// ---- TSelectRecord --------------------------------------------------------------

TSelectField* TSelectRecord::GetField(unsigned index) const {
  return index < static_cast<unsigned>(Count()) ? At(static_cast<int>(index)) : nullptr;
}

int TSelectRecord::GetIndex() const {
  return Result != nullptr ? Result->IndexOfRecord(this) : -1;
}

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

TSelectRecord* TSelectResult::FindRecord(std::int32_t symbol, const QString& value) const {
  const int column = IndexOfColumn(symbol);
  if (column < 0) {
    return nullptr;
  }
  const int count = Count();
  for (int i = 0; i < count; ++i) {
    TSelectRecord* record = At(i);
    const TSelectField* field = record != nullptr ? record->GetField(static_cast<unsigned>(column)) : nullptr;
    if (field != nullptr && field->Value == value) {
      return record;
    }
  }
  return nullptr;
}

TSelectRecord* TSelectResult::AddRecord() {
  auto* record = new TSelectRecord(this);
  Add(record);
  return record;
}

bool TSelectResult::InsertColumn(unsigned index, std::int32_t symbol, std::int32_t type, const QString& alias) {
  const unsigned at = std::min<unsigned>(index, static_cast<unsigned>(Symbols.size()));
  Symbols.insert(Symbols.begin() + at, symbol);
  Aliases.insert(static_cast<qsizetype>(at), alias);
  Types.insert(Types.begin() + at, type);
  const int count = Count();
  for (int i = 0; i < count; ++i) {
    if (TSelectRecord* record = At(i)) {
      record->InsertField(at, QString());
    }
  }
  return true;
}

bool TSelectResult::InsertColumnAfter(std::int32_t reference, std::int32_t symbol, std::int32_t type,
                                      const QString& alias) {
  const int index = IndexOfColumn(reference);
  return index >= 0 && InsertColumn(static_cast<unsigned>(index) + 1, symbol, type, alias);
}

bool TSelectResult::InsertColumnBefore(std::int32_t reference, std::int32_t symbol, std::int32_t type,
                                       const QString& alias) {
  const int index = IndexOfColumn(reference);
  return index >= 0 && InsertColumn(static_cast<unsigned>(index), symbol, type, alias);
}

// ---- TSelectResult: loading a query's answer -----------------------------------------

namespace {

// UTF8ToUnicode in one step: the text ends at the first zero byte, as the
// conversion library's texts do. A result holds a million cells, so each is
// decoded straight into its string.
QString CellText(const QByteArray& bytes) {
  return QString::fromUtf8(bytes.constData(), static_cast<qsizetype>(qstrnlen(bytes.constData(), static_cast<uint>(bytes.size()))));
}

}  // namespace

void TSelectResult::LoadFromLists(const TSelectRequest* request) {
  const qsizetype columns = request->Symbols.size();
  if (columns == 0 || request->Aliases.size() != columns || request->Types.size() != columns ||
      request->Values.size() % columns != 0) {
    Network::RaiseInvalidResponse(QStringLiteral("Inconsistent query result structure."));
  }
  Clear();
  Symbols.reserve(static_cast<std::size_t>(columns));
  Types.reserve(static_cast<std::size_t>(columns));
  for (qsizetype i = 0; i < columns; ++i) {
    Symbols.push_back(SafeStrToInt(QString::fromLatin1(request->Symbols[i])));
    Aliases.append(UTF8ToUnicode_2(request->Aliases[i]));
    Types.push_back(SafeStrToInt(QString::fromLatin1(request->Types[i])));
  }
  // Text columns get CR LF line breaks, whatever the store kept.
  std::vector<bool> multiline(static_cast<std::size_t>(columns));
  for (qsizetype i = 0; i < columns; ++i) {
    multiline[static_cast<std::size_t>(i)] = Types[static_cast<std::size_t>(i)] == 10 || Types[static_cast<std::size_t>(i)] == 6;
  }
  const qsizetype values = request->Values.size();
  Items.reserve(static_cast<std::size_t>(values / columns));
  for (qsizetype row = 0; row < values; row += columns) {
    TSelectRecord* record = AddRecord();
    record->Reserve(static_cast<int>(columns));
    for (qsizetype i = 0; i < columns; ++i) {
      const QByteArray& bytes = request->Values[row + i];
      if (multiline[static_cast<std::size_t>(i)] && (bytes.contains('\n') || bytes.contains('\r'))) {
        QByteArray fixed = bytes;
        FixLoneLF(fixed);
        FixLoneCR(fixed);
        record->AddField(CellText(fixed));
      } else {
        record->AddField(CellText(bytes));
      }
    }
  }
}
