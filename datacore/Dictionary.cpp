/*
 * Holds pick-list entries in memory, maps each to and from store columns, and looks texts up by id
 * or by bit mask. An entry's column ids are data, set per entry, so the same class serves
 * different stored types. Both ways of copying a dictionary run through CopyEntries, which
 * rebuilds the list from new entries, and those are filled by the entry's own Assign or
 * AssignAsNew.
 */
#include "datacore/Dictionary.h"

#include "datacore/MemoDictItem.h"
#include "foundation/NumberParsing.h"
#include "platform/Textmorf.h"

TDictionaryItem::TDictionaryItem(std::uint16_t typeId) : TBasicDataObject(typeId, nullptr, 0, false) {}

TDictionaryItem::~TDictionaryItem() = default;

void TDictionaryItem::GetDBFields(std::vector<TDBField>& result) const {
  result.push_back(TDBField{TextColumn, Text, 0});
  if (NumberColumn != 0) {
    result.push_back(TDBField{NumberColumn, QString::number(Number), 0});
  }
}

void TDictionaryItem::SetDBFields(const std::vector<TDBField>& fields) {
  for (const TDBField& field : fields) {
    // The text column is tested first, so a field matching both column ids sets the text. Fields
    // of other columns are passed over.
    if (field.Column == TextColumn) {
      Text = field.Value;
    } else if (field.Column == NumberColumn) {
      Number = static_cast<std::uint32_t>(SafeStrToInt(field.Value));
    }
  }
}

// Leaves out Inserted and Deleted, because the two callers treat them differently: Assign takes
// them over, AssignAsNew clears them along with the id.
void TDictionaryItem::CopyEntry(const TDictionaryItem& source) {
  Id = source.Id;
  Text = source.Text;
  TextColumn = source.TextColumn;
  Number = source.Number;
  NumberColumn = source.NumberColumn;
}

bool TDictionaryItem::Assign(const TBasicDataObject* source, bool /*onlyStoreColumns*/) {
  // The cast also gives null for a null source, so that case returns false with the entry
  // unchanged.
  const auto* entry = dynamic_cast<const TDictionaryItem*>(source);
  if (entry == nullptr) {
    return false;
  }
  CopyEntry(*entry);
  Inserted = entry->Inserted;
  Deleted = entry->Deleted;
  return true;
}

bool TDictionaryItem::AssignAsNew(const TBasicDataObject* source, bool /*onlyStoreColumns*/) {
  const auto* entry = dynamic_cast<const TDictionaryItem*>(source);
  if (entry == nullptr) {
    return false;
  }
  CopyEntry(*entry);
  Id = 0;
  Inserted = false;
  Deleted = false;
  return true;
}

// Each arg call fills the lowest marker left. The entry's text goes in last, so a "%1" inside the
// text is not taken for a marker.
void TDictionaryItem::WriteXml(QStringList& lines, bool /*asRoot*/, bool /*full*/) const {
  lines.append(QStringLiteral("<record accessmode=\"%1\" type=\"%2\" id=\"%3\" inserted=\"%4\" deleted=\"%5\" >")
                   .arg(ReadOnly ? 0 : 1)
                   .arg(TypeId)
                   .arg(Id)
                   .arg(Inserted ? 1 : 0)
                   .arg(Deleted ? 1 : 0));
  // Written even when NumberColumn is 0; an entry whose number was never set gives the value "0".
  lines.append(QStringLiteral("<fld column=\"%1\" value=\"%2\" />").arg(TMemoDictItem::CategoryColumn).arg(Number));
  // The escaped UTF-8 of the text, kept as text like every value line.
  lines.append(QStringLiteral("<fld column=\"%1\" value=\"%2\" />")
                   .arg(TMemoDictItem::TextColumn)
                   .arg(FilterEntitiesIn_2(Text, 0)));
  lines.append(QStringLiteral("</record>"));
}

bool TDictionaryItem::ReadXmlText(const QByteArray& /*text*/, bool /*intoExistingItems*/) { return true; }

TDictionary::TDictionary(std::uint16_t itemTypeId) : TBasicObjectList(itemTypeId, nullptr, 0, 0) {}

TDictionary::~TDictionary() = default;

bool TDictionary::CopyEntries(const TBasicDataObject* source, bool asNew) {
  // Tested before Clear, so a null source or one of another class leaves the present entries in
  // place.
  const auto* dictionary = dynamic_cast<const TDictionary*>(source);
  if (dictionary == nullptr) {
    return false;
  }
  // Copying onto itself must stop here, since Clear would empty the source before the loop reads
  // it.
  if (dictionary == this) {
    return true;
  }
  Clear();
  for (int i = 0; i < dictionary->GetCount(); ++i) {
    // The copy gets this dictionary's type number, not that of the source; Assign leaves TypeId
    // alone.
    auto* entry = new TDictionaryItem(TypeId);
    if (asNew) {
      entry->AssignAsNew(dictionary->GetItem(i), false);
    } else {
      entry->Assign(dictionary->GetItem(i), false);
    }
    AddItem(entry);
  }
  return true;
}

bool TDictionary::Assign(const TBasicDataObject* source, bool /*onlyStoreColumns*/) {
  return CopyEntries(source, false);
}

bool TDictionary::AssignAsNew(const TBasicDataObject* source, bool /*onlyStoreColumns*/) {
  return CopyEntries(source, true);
}

TDictionaryItem* TDictionary::AddNewItem() {
  auto* entry = new TDictionaryItem(TypeId);
  // Sets the parent and appends directly, without AddItem. The caller receives a blank entry to
  // fill, which the dictionary already owns.
  entry->SetParent(this);
  Items.Add(entry);
  return entry;
}

TDictionaryItem* TDictionary::GetItemAt(int position) const {
  return dynamic_cast<TDictionaryItem*>(Items.At(position));
}

bool TDictionary::HasItemId(std::uint32_t id) const { return FindItemById(id) != nullptr; }

QString TDictionary::GetItemText(std::uint32_t id) const {
  // A missing id gives null, which the cast passes on, so the result is an empty string, the same
  // as for an entry with empty text.
  const auto* entry = dynamic_cast<const TDictionaryItem*>(FindItemById(id));
  return entry != nullptr ? entry->Text : QString();
}

QString TDictionary::GetFlagsText(std::uint32_t mask) const {
  QString result;
  for (unsigned bit = 0; bit < 32; ++bit) {
    // Ids are the bit values, not the bit positions: mask 5 looks up ids 1 and 4, and with texts
    // "A" and "C" gives "A;C". The unsigned constant keeps the shift to bit 31 well defined.
    if ((mask & (1u << bit)) == 0) {
      continue;
    }
    const QString text = GetItemText(1u << bit);
    if (text.isEmpty()) {
      continue;
    }
    // Tests the text gathered so far and not the bit number, so skipped entries leave no leading
    // or doubled separator.
    if (!result.isEmpty()) {
      result += u';';
    }
    result += text;
  }
  return result;
}
