/*
 * Makes dictionary entries and ties them to combo box items: AddItem stores an entry's pointer as
 * the item's data, EntryAt reads it back, and IndexOfEntry searches through EntryAt.
 */
#include "gui/framework/frames/internal/DictionaryEntries.h"

#include "datacore/Dictionary.h"

#include <QComboBox>

namespace DictionaryEntries {

void MarkAllColumns(TBasicDataObject& object)
{
  TSmartColsRange all;
  all.Include(0);
  object.SetStoreColumns(all);
}

TDictionaryItem* AddEntry(TDictionary& dictionary, std::uint32_t key, const QString& text, std::int32_t textColumn)
{
  TDictionaryItem* entry = dictionary.AddNewItem();
  entry->Id = key;
  entry->Text = text;
  entry->TextColumn = textColumn;
  MarkAllColumns(*entry);
  return entry;
}

TDictionaryItem* EntryAt(const QComboBox& combo, int index)
{
  if (index < 0 || index >= combo.count()) return nullptr;
  return static_cast<TDictionaryItem*>(combo.itemData(index).value<void*>());
}

void AddItem(QComboBox& combo, TDictionaryItem* entry)
{
  // Stored as void* because EntryAt asks the variant for that type. The item does not own the
  // entry, which must outlive it.
  combo.addItem(entry->Text, QVariant::fromValue(static_cast<void*>(entry)));
}

int IndexOfEntry(const QComboBox& combo, const TDictionaryItem* entry)
{
  for (int i = 0; i < combo.count(); ++i)
    if (EntryAt(combo, i) == entry) return i;
  return -1;
}

} // namespace DictionaryEntries
