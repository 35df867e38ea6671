#pragma once
// Dictionaries: light lists of pick-list entries that the dictionary combo
// boxes, the remarks editor and the dictionary editor build from query
// results or object lists.
//
// TDictionaryItem: one entry, the object id (Id) of a stored object with one
// text and optionally one number, and the column ids under which the store
// keeps them; it presents itself to the store as those two columns. Its stream
// record is its id alone, as for any object without properties.
//
// TDictionary: an object list of entries, without parent or link.
//
// Ownership: a dictionary owns its entries (as sub-objects, like any list);
// an entry's Source belongs to whoever built the dictionary and must outlive
// its use. Nothing here raises an error of its own.
#include "datacore/BasicObjectList.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class TDictionaryItem : public TBasicDataObject {
public:
  explicit TDictionaryItem(std::uint16_t typeId);

  // The text under TextColumn, then, when NumberColumn is not 0, the number
  // under NumberColumn.
  void GetDBFields(std::vector<TDBField>& result) const override;
  // A field of TextColumn sets the text, else one of NumberColumn the number.
  void SetDBFields(const std::vector<TDBField>& fields) override;
  ~TDictionaryItem() override;
  // Id, Inserted, Deleted, the text and number with their columns; TypeId,
  // ReadOnly, Selected and Source stay. False for a source that is no entry.
  bool Assign(const TBasicDataObject* source, bool onlyStoreColumns) override;
  // As Assign, as a new entry: Id 0, neither Inserted nor Deleted.
  bool AssignAsNew(const TBasicDataObject* source, bool onlyStoreColumns) override;
  // The entry as a remarks record: the number under column 172 and the text
  // under 173, whatever its own columns; no declaration, whatever the flags.
  void WriteXml(QStringList& lines, bool asRoot, bool full) const override;
  // Reads nothing and succeeds.
  bool ReadXmlText(const QByteArray& text, bool intoExistingItems) override;

  QString Text;
  std::int32_t TextColumn = 0;
  std::uint32_t Number = 0;
  std::int32_t NumberColumn = 0;  // 0: the entry has no number
  TBasicDataObject* Source = nullptr;  // the object the entry was built from; not owned

private:
  // The entry's values and Id from another entry.
  void CopyEntry(const TDictionaryItem& source);
};

class TDictionary : public TBasicObjectList {
public:
  explicit TDictionary(std::uint16_t itemTypeId);
  ~TDictionary() override;

  // Empties the dictionary, then copies every entry of the source
  // dictionary, deleted ones included, as entries of this dictionary's item
  // type. False for a source that is no dictionary.
  bool Assign(const TBasicDataObject* source, bool onlyStoreColumns) override;
  // As Assign, the copies as new entries.
  bool AssignAsNew(const TBasicDataObject* source, bool onlyStoreColumns) override;
  // A new entry of the item type, appended, not marked Inserted.
  TDictionaryItem* AddNewItem() override;

  // The entry at the position; null outside 0 .. count - 1.
  virtual TDictionaryItem* GetItemAt(int position) const;
  virtual bool HasItemId(std::uint32_t id) const;
  // The text of the first entry with the id; empty when none has it.
  virtual QString GetItemText(std::uint32_t id) const;
  // The texts of the entries whose ids are the mask's set bits (1, 2, 4 ...),
  // in the order of the bits, joined by ";"; entries missing or empty are
  // left out.
  virtual QString GetFlagsText(std::uint32_t mask) const;

private:
  // Empties the dictionary and adds one entry per entry of the source,
  // filled by copy.
  bool CopyEntries(const TBasicDataObject* source, bool asNew);
};
