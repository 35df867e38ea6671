#pragma once
// Shared by the dictionary frames: entries made with every column marked for
// storing, and the entry a combo box item carries.
#include <QVariant>

#include <cstdint>

class QComboBox;
class TBasicDataObject;
class TDictionary;
class TDictionaryItem;

namespace DictionaryEntries {

void MarkAllColumns(TBasicDataObject& object);
// A new entry appended to the dictionary, with every column marked.
TDictionaryItem* AddEntry(TDictionary& dictionary, std::uint32_t key, const QString& text, std::int32_t textColumn);
// The entry the combo box's item carries; null for the empty entry and an
// index outside the items.
TDictionaryItem* EntryAt(const QComboBox& combo, int index);
void AddItem(QComboBox& combo, TDictionaryItem* entry);
// The index of the item carrying the entry, or -1.
int IndexOfEntry(const QComboBox& combo, const TDictionaryItem* entry);

} // namespace DictionaryEntries
