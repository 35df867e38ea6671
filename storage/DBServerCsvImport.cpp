// The request server's CSV import (action 15): the records of a CSV text
// become new objects of one type, which then replace, extend or update that
// type's dictionary in the store.
//
// The answer is the number of objects added or updated; after it, one line
// for each record that was not stored (it repeats an earlier record of the
// file, its object is already in the dictionary when only new ones are
// added, or none is there to update) and for each text cut to what its
// property holds, each naming the line of the file.
//
// The import is whole or nothing. The text is read and every record built and
// checked before the store is touched; the store phase then works on the live
// containers after copying every container it can change, and a failure at
// any step puts the copies back, so a refused import never leaves the
// dictionary emptied or half replaced.
#include "storage/DBServerCore.h"

#include "datacore/BasicDataObject.h"
#include "datacore/DataObjectFactory.h"
#include "datacore/IntegerProperties.h"
#include "foundation/GuiTalvero.h"
#include "foundation/PluralTexts.h"
#include "foundation/StrUtils.h"
#include "platform/AnsiCodePage.h"
#include "platform/Textmorf.h"
#include "storage/DBStorageCore.h"
#include "storage/ProtocolKeys.h"
#include "storage/StorageErrors.h"
#include "storage/internal/CsvTypeCodes.h"
#include "storage/internal/StoredObjects.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace Network {

namespace {

constexpr std::uint32_t CsvInvalidRequestCode = 7;
constexpr std::uint32_t OperationForbiddenCode = 15;
constexpr std::uint32_t LacksRequiredColumnsCode = 24;
constexpr std::uint32_t InvalidColumnCountCode = 25;
constexpr std::uint32_t InvalidValueCode = 26;
constexpr std::uint32_t TooManyLinesCode = 27;

// A file of 5000 lines, each ended by a line break, cuts into 5001 lines.
constexpr qsizetype MaxImportLines = 5001;

using namespace Dataexchange::Csv;

enum TImportMode : std::int32_t { ReplaceAll = 1, AddNew = 2, UpdateExisting = 3, AddAndUpdate = 4 };

using TObjects = std::vector<std::unique_ptr<TBasicDataObject>>;

// The first character of the value as 8-bit text, widened back for the
// decoder; the default when the value is empty.
char FirstAnsiChar(const QString& value, char defaultChar)
{
  const QByteArray bytes = Platform::UnicodeToAnsi(value);
  return bytes.isEmpty() ? defaultChar : bytes[0];
}

// The characters at a position counted from 1; nothing for position 0, and
// never anything outside the value.
QString Part(const QString& value, std::int32_t position, std::int32_t length)
{
  return position > 0 ? value.mid(position - 1, length) : QString();
}

// A date of the file in the store's "yyyy-mm-dd" text form.
QString StoreDateText(const QString& value, const TCsvImportSettings& settings)
{
  return Part(value, settings.YearPos, settings.YearLength) + u'-' + Part(value, settings.MonthPos, 2) + u'-' +
         Part(value, settings.DayPos, 2);
}

// Whether a number column's value, its decimal mark already made a point,
// is a plain decimal number; empty is 0. Nothing else is read as 0: a
// mistyped amount stops the import.
bool IsCsvNumber(const QString& value)
{
  static const QRegularExpression number(QStringLiteral("^[-+]?[0-9]+(\\.[0-9]+)?$"));
  const QString trimmed = value.trimmed();
  return trimmed.isEmpty() || number.match(trimmed).hasMatch();
}

// Whether a date column's value, as read by the date format, is a date;
// an empty value is no date.
bool IsCsvDate(const QString& value, const QString& stored)
{
  if (value.trimmed().isEmpty()) return true;
  const QStringList parts = stored.split(u'-');
  if (parts.size() != 3) return false;
  bool yearRead = false;
  bool monthRead = false;
  bool dayRead = false;
  int year = parts[0].toInt(&yearRead);
  const int month = parts[1].toInt(&monthRead);
  const int day = parts[2].toInt(&dayRead);
  if (parts[0].size() == 2) year += 2000;
  return yearRead && monthRead && dayRead && QDate(year, month, day).isValid();
}

// Where in the file a record lies: its first line, counted from 1.
QString CsvLinePlace(int line)
{
  return VRT_LngStrW("DBSERVER", "CSV_AT_LINE", QString::number(line));
}

QString CsvValuePlace(int line, std::size_t column, const QString& value)
{
  return VRT_LngStrW("DBSERVER", "CSV_AT_VALUE",
                     VRT_StrArgsW(QString::number(line), QString::number(column + 1), value), 3);
}

// A text value's characters as the property keeps them: a varchar makes
// each CR LF one space.
qsizetype KeptLength(const QString& value, std::int32_t typeCode)
{
  return typeCode == VarcharTypeCode ? value.size() - value.count(QLatin1String("\r\n")) : value.size();
}

// The note that a text was cut, when it was.
void NoteCutText(const TObjectProperty& property, const QString& value, int line, std::size_t column,
                 TCsvNotes& notes)
{
  const std::int32_t typeCode = property.GetTypeCode();
  if (typeCode != VarcharTypeCode && typeCode != TextTypeCode) return;
  const qsizetype given = KeptLength(value, typeCode);
  const qsizetype kept = property.AsString().size();
  if (kept >= given) return;
  notes.push_back({line, VRT_LngStrW("DBSERVER", "CSV_VALUE_CUT",
                                     VRT_StrArgsW(QString::number(line), QString::number(column + 1),
                                                  CountedText("Characters", given), CountedText("Characters", kept)),
                                     4)});
}

TCsvNote SkippedNote(const char* key, int line, int other = 0)
{
  if (other == 0) return {line, VRT_LngStrW("DBSERVER", key, QString::number(line))};
  return {line, VRT_LngStrW("DBSERVER", key, VRT_StrArgsW(QString::number(line), QString::number(other)), 2)};
}

// The stored ids the dictionary entries of the container name, in entry
// order; the walk stops at the first entry whose first property holds no id.
std::vector<std::uint32_t> DictionaryIds(const Dbstorage::TGlobalContainer& dictionary)
{
  std::vector<std::uint32_t> ids;
  for (int i = 0; i < dictionary.GetCount(); ++i) {
    const TBasicDataObject* entry = dictionary.GetObject(i);
    const auto* first = entry->GetPropertyCount() > 0
                            ? dynamic_cast<const TUnsignedIntegerProperty*>(entry->GetProperty(0))
                            : nullptr;
    if (first == nullptr) break;
    ids.push_back(static_cast<std::uint32_t>(*first));
  }
  return ids;
}

// Copies of every object of the containers an import may change, and the
// operation that puts them back.
class TContainerSnapshot {
public:
  void Take(Dbstorage::TGlobalContainer* container)
  {
    if (container == nullptr) return;
    for (const TSaved& saved : FSaved)
      if (saved.Container == container) return;
    TSaved saved{container, {}};
    saved.Objects.reserve(static_cast<std::size_t>(container->GetCount()));
    for (int i = 0; i < container->GetCount(); ++i) {
      const TBasicDataObject* stored = container->GetObject(i);
      std::unique_ptr<TBasicDataObject> copy(Dbstorage::CreateStoredCopy(static_cast<std::uint16_t>(stored->TypeId)));
      if (copy == nullptr) throw Dbstorage::EStorageError(Dbstorage::ErrorUnknownObjectType);
      copy->CopyValues(stored, false, true);
      copy->Id = stored->Id;
      saved.Objects.push_back(std::move(copy));
    }
    FSaved.push_back(std::move(saved));
  }

  void Restore()
  {
    for (TSaved& saved : FSaved) {
      saved.Container->Clear();
      for (std::unique_ptr<TBasicDataObject>& object : saved.Objects)
        if (saved.Container->RestoreObject(object.get()) >= 0) object.release();
    }
  }

private:
  struct TSaved {
    Dbstorage::TGlobalContainer* Container;
    TObjects Objects;
  };
  std::vector<TSaved> FSaved;
};

// The containers of the type and of everything a complete object of the type
// stores with it: its plain sub-objects and the items of its lists.
void CollectTreeTypes(std::uint16_t typeId, std::set<std::uint32_t>& types)
{
  if (!types.insert(typeId).second) return;
  const std::unique_ptr<TBasicDataObject> object(CreateDataObject(typeId, false));
  if (object == nullptr) return;
  for (int i = 0; i < object->GetSubObjectCount(); ++i) {
    const TBasicDataObject* sub = object->GetSubObject(i);
    if (!sub->Referential) CollectTreeTypes(sub->TypeId, types);
  }
}

}  // namespace

void TDBServerCore::ConvertCsvValue(TBasicDataObject* /*object*/, std::uint32_t /*propertyId*/, QString& /*value*/,
                                    const TCsvImportSettings& /*settings*/, bool& /*handled*/)
{
}

void TDBServerCore::BeforeCsvRecord(TBasicDataObject* /*object*/, const std::vector<std::int32_t>& /*columns*/,
                                    const QStringList& /*values*/, const TCsvImportSettings& /*settings*/)
{
}

void TDBServerCore::AfterCsvValue(TBasicDataObject* /*object*/, std::uint32_t /*propertyId*/) {}

void TDBServerCore::AfterCsvRecord(TBasicDataObject* /*object*/, const std::vector<std::int32_t>& /*columns*/) {}

void TDBServerCore::ServeCsvImport()
{
  if (!FParams.HasKey(KeyCsvData) || !FParams.HasKey(KeyColumns) || !FParams.HasKey(KeyObjectType)) {
    WriteError(CsvInvalidRequestCode);
    return;
  }

  TCsvImportSettings settings;
  if (FParams.HasKey(KeyCsvFieldSeparator))
    settings.FieldSeparator = FirstAnsiChar(FParams.GetString(KeyCsvFieldSeparator), ',');
  if (FParams.HasKey(KeyCsvDecimalSeparator))
    settings.DecimalSeparator = FirstAnsiChar(FParams.GetString(KeyCsvDecimalSeparator), ',');
  settings.IncludesHeaders = FParams.HasKey(KeyCsvIncludesHeaders);
  QString dateFormat = Platform::AnsiToUnicode(Platform::UnicodeToAnsi(FParams.GetString(KeyCsvDateFormat))).toUpper();
  if (dateFormat.isEmpty()) dateFormat = QStringLiteral("YYYY-MM-DD");
  settings.YearPos = static_cast<std::int32_t>(dateFormat.indexOf(QLatin1String("YY")) + 1);
  settings.MonthPos = static_cast<std::int32_t>(dateFormat.indexOf(QLatin1String("MM")) + 1);
  settings.DayPos = static_cast<std::int32_t>(dateFormat.indexOf(QLatin1String("DD")) + 1);
  settings.YearLength = dateFormat.contains(QLatin1String("YYYY")) ? 4 : 2;
  const std::int32_t mode = FParams.HasKey(KeyCsvImportMode) ? FParams.GetInteger(KeyCsvImportMode) : ReplaceAll;

  const auto typeId = static_cast<std::uint16_t>(FParams.GetInteger(KeyObjectType));
  Dbstorage::TDBStorageCore& storage = GetStorage();
  Dbstorage::TGlobalContainer* container = storage.FindContainer(typeId);
  if (container == nullptr) {
    WriteError(Dbstorage::ErrorDbQueryFailed);
    return;
  }
  Dbstorage::TGlobalContainer* dictionary =
      container->GetDictionaryType() != 0 ? storage.FindContainer(container->GetDictionaryType()) : nullptr;
  if (!container->GetDictionaryFlag() || dictionary == nullptr) {
    WriteError(OperationForbiddenCode);
    return;
  }

  std::vector<std::int32_t> columns;
  SplitIntegers(u';', FParams.GetString(KeyColumns), columns);
  for (std::uint32_t id = FirstColumnId; id <= LastColumnId; ++id) {
    if (container->GetIndexColumns().Contains(id) &&
        std::find(columns.begin(), columns.end(), static_cast<std::int32_t>(id)) == columns.end()) {
      WriteError(LacksRequiredColumnsCode);
      return;
    }
  }

  // Only CR LF pairs cut lines: a lone CR or LF is part of a value.
  const QStringList lines = FParams.GetString(KeyCsvData).split(QStringLiteral("\r\n"));
  if (lines.size() > MaxImportLines) {
    WriteError(TooManyLinesCode);
    return;
  }

  const std::unique_ptr<TBasicDataObject> prototype = CreateRequestObject(typeId);
  std::vector<int> propertyIndexes;
  propertyIndexes.reserve(columns.size());
  for (const std::int32_t column : columns)
    propertyIndexes.push_back(prototype->IndexOfProperty(static_cast<unsigned>(column)));

  // Records into new objects; the first of several duplicate records wins.
  TObjects collected;
  std::vector<int> collectedLines;  // the first line of each collected record
  TCsvNotes notes;
  const QChar separator(Platform::AnsiCharToUnicode(static_cast<unsigned char>(settings.FieldSeparator)));
  const QChar decimalSeparator(Platform::AnsiCharToUnicode(static_cast<unsigned char>(settings.DecimalSeparator)));
  QStringList values;
  bool titlePending = settings.IncludesHeaders;
  for (int lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
    const int firstLine = lineIndex + 1;
    CSVDecodeValues(lines, lineIndex, values, separator);
    if (titlePending) {
      titlePending = false;
      continue;
    }
    if (values.isEmpty()) continue;
    if (values.size() != static_cast<qsizetype>(columns.size())) {
      WriteError(InvalidColumnCountCode, CsvLinePlace(firstLine));
      return;
    }
    std::unique_ptr<TBasicDataObject> object(CreateDataObject(typeId, false));
    if (object == nullptr) throw Dbstorage::EStorageError(Dbstorage::ErrorUnknownObjectType);
    BeforeCsvRecord(object.get(), columns, values, settings);
    for (std::size_t j = 0; j < columns.size(); ++j) {
      const auto propertyId = static_cast<std::uint32_t>(columns[j]);
      QString value = values[static_cast<qsizetype>(j)];
      bool handled = false;
      ConvertCsvValue(object.get(), propertyId, value, settings, handled);
      if (handled) continue;
      const int index = propertyIndexes[j];
      if (index < 0) continue;
      TObjectProperty* property = object->GetProperty(index);
      if (property == nullptr) continue;
      bool valid = true;
      switch (property->GetTypeCode()) {
        case DateTypeCode: {
          const QString stored = StoreDateText(value, settings);
          valid = IsCsvDate(value, stored);
          if (valid) value = stored;
          break;
        }
        case DoubleTypeCode:
        case CurrencyTypeCode:
          valid = IsCsvNumber(QString(value).replace(decimalSeparator, u'.'));
          if (valid) value.replace(decimalSeparator, u'.');
          break;
        default:
          break;
      }
      if (!valid) {
        WriteError(InvalidValueCode, CsvValuePlace(firstLine, j, values[static_cast<qsizetype>(j)]));
        return;
      }
      property->SetAsString(value);
      NoteCutText(*property, value, firstLine, j, notes);
      AfterCsvValue(object.get(), propertyId);
    }
    AfterCsvRecord(object.get(), columns);
    const auto repeated = std::find_if(collected.begin(), collected.end(),
                                       [&](const auto& earlier) { return earlier->IsDuplicateOf(object.get()); });
    if (repeated != collected.end()) {
      const int earlier = collectedLines[static_cast<std::size_t>(repeated - collected.begin())];
      notes.push_back(SkippedNote("CSV_SKIPPED_REPEATED", firstLine, earlier));
      continue;
    }
    collected.push_back(std::move(object));
    collectedLines.push_back(firstLine);
  }

  std::set<std::uint32_t> types{dictionary->GetTypeId()};
  CollectTreeTypes(typeId, types);
  TContainerSnapshot snapshot;
  for (const std::uint32_t type : types) snapshot.Take(storage.FindContainer(type));

  int count = 0;
  try {
    count = StoreCsvObjects(typeId, collected, columns, mode, collectedLines, notes);
  } catch (const Dbstorage::EStorageError& error) {
    snapshot.Restore();
    WriteError(error.Code());
    return;
  } catch (...) {
    snapshot.Restore();
    throw;
  }
  // In the file's order, whichever step made them.
  std::stable_sort(notes.begin(), notes.end(), [](const TCsvNote& a, const TCsvNote& b) { return a.Line < b.Line; });
  QString answer = QString::number(count);
  for (const TCsvNote& note : notes) answer += QStringLiteral("\r\n") + note.Text;
  WriteResponse(answer, true);
}

int TDBServerCore::StoreCsvObjects(std::uint16_t typeId, const std::vector<std::unique_ptr<TBasicDataObject>>& objects,
                                   const std::vector<std::int32_t>& columns, std::int32_t mode,
                                   const std::vector<int>& lines, TCsvNotes& notes)
{
  if (mode < ReplaceAll || mode > AddAndUpdate) return 0;
  Dbstorage::TDBStorageCore& storage = GetStorage();
  Dbstorage::TGlobalContainer* container = storage.FindContainer(typeId);
  Dbstorage::TGlobalContainer* dictionary = storage.FindContainer(container->GetDictionaryType());
  constexpr std::uint32_t NewDictionaryEntry = 0;

  const auto addToDictionary = [&](TBasicDataObject* object) {
    storage.SaveObjectTree(object);
    storage.StoreLinkedObject(object, &NewDictionaryEntry);
  };

  if (mode == ReplaceAll) {
    storage.DeleteLinkedItems(typeId);
    for (const auto& object : objects) addToDictionary(object.get());
    return static_cast<int>(objects.size());
  }

  int count = 0;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const auto& object = objects[i];
    std::vector<std::uint32_t> matches;
    for (const std::uint32_t id : DictionaryIds(*dictionary)) {
      const TBasicDataObject* stored = container->FindById(id);
      if (stored != nullptr && object->IsDuplicateOf(stored)) matches.push_back(id);
    }
    if (!matches.empty() && (mode == UpdateExisting || mode == AddAndUpdate)) {
      for (const std::uint32_t id : matches) {
        const std::unique_ptr<TBasicDataObject> copy(CreateRequestObject(typeId));
        copy->Id = id;
        storage.RetrieveObject(copy.get());
        // Only the columns the file carries: a value the file does not hold
        // keeps what the dictionary had, instead of a new object's blank.
        for (const std::int32_t column : columns) {
          const TObjectProperty* source = object->FindProperty(static_cast<unsigned>(column));
          TObjectProperty* target = copy->FindProperty(static_cast<unsigned>(column));
          if (source != nullptr && target != nullptr && !copy->IsLinkColumn(static_cast<unsigned>(column)))
            target->Assign(*source);
        }
        TSmartColsRange allColumns;
        allColumns.Include(0);
        copy->SetStoreColumns(allColumns);
        storage.UpdateObject(copy.get());
        ++count;
      }
    } else if (matches.empty() && (mode == AddNew || mode == AddAndUpdate)) {
      addToDictionary(object.get());
      ++count;
    } else {
      notes.push_back(SkippedNote(matches.empty() ? "CSV_SKIPPED_MISSING" : "CSV_SKIPPED_EXISTS", lines[i]));
    }
  }
  return count;
}

}  // namespace Network
