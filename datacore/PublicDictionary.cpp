/*
 * Fills shared dictionaries from a query and shared lists through an installed creation function,
 * on first use, and lets one call unload them all. Constructors and destructors keep two
 * non-owning registries in step with the living objects, and the unload functions walk these. A
 * dictionary load makes one entry per result row; the language switch builds on that, pairing
 * entry and row by position in the result kept from the load, without a new query. Process-wide
 * state sits in function-local statics, so it exists as soon as something asks for it, even during
 * static initialization.
 */
#include "datacore/PublicDictionary.h"

#include "foundation/NumberParsing.h"

namespace {

// The registries point at objects owned elsewhere. Each is made by the first
// object that joins it, so it outlives every such object, statics included.
template <class T>
CommonContainer<T>& NotOwningRegistry() {
  // The lambda runs once, so ownership is already off when the first caller adds a pointer.
  static CommonContainer<T>& registry = [] () -> CommonContainer<T>& {
    static CommonContainer<T> made;
    made.SetOwnsObjects(false);
    return made;
  }();
  return registry;
}

TPublicListCreator& ListCreator() {
  static TPublicListCreator creator = nullptr;
  return creator;
}

QString ValueOf(const TSelectRecord& record, std::int32_t symbol) {
  const TSelectField* field = record.FindFieldBySymbol(symbol);
  return field != nullptr ? field->Value : QString();
}

}  // namespace

TPublicDictionary::TPublicDictionary(std::uint32_t queryId, std::int32_t idColumn, std::int32_t textColumn,
                                     std::int32_t numberColumn, std::uint16_t itemType)
    : FQueryId(queryId),
      FIdColumn(idColumn),
      FTextColumn(textColumn),
      FNumberColumn(numberColumn),
      FItemType(itemType) {
  PublicDictionaries().Add(this);
}

TPublicDictionary::~TPublicDictionary() {
  FDictionary.reset();
  // Without this, the next UnloadPublicDictionaries would call Unload on a destroyed object.
  PublicDictionaries().RemovePointer(this);
}

void TPublicDictionary::Load() {
  // Frees the dictionary held before, so pointers to its entries end here even if the query then
  // fails.
  FDictionary = std::make_unique<TDictionary>(FItemType);
  try {
    FQuery.SetQueryId(FQueryId);
    FQuery.ExecuteDefault();
  } catch (...) {
    // An empty dictionary must not pass for the loaded one.
    FDictionary.reset();
    throw;
  }
  const TSelectResult& result = *FQuery.Result;
  for (int i = 0; i < result.GetRecordCount(); ++i) {
    const TSelectRecord& record = *result.GetRecord(static_cast<unsigned>(i));
    TDictionaryItem* entry = FDictionary->AddNewItem();
    entry->Id = static_cast<std::uint32_t>(SafeStrToInt(ValueOf(record, FIdColumn)));
    entry->Text = ValueOf(record, FTextColumn);
    if (FNumberColumn != 0) {
      entry->Number = static_cast<std::uint32_t>(SafeStrToInt(ValueOf(record, FNumberColumn)));
    }
  }
  // Comes after the rows because ApplyLanguage compares the entry count with the row count; where
  // it declines, the texts from FTextColumn stay.
  if (const std::optional<std::uint32_t>& language = CurrentDictionaryLanguage()) {
    ApplyLanguage(*language);
  }
}

TDictionary* TPublicDictionary::GetDictionary() {
  if (!FDictionary) {
    Load();
  }
  return FDictionary.get();
}

void TPublicDictionary::ApplyLanguage(std::uint32_t code) {
  if (!FDictionary) {
    return;
  }
  const TLanguage* language = FindPublicDictionaryLanguage(code);
  const TSelectResult& result = *FQuery.Result;
  const int columns = result.GetColumnCount();
  // Column counts from 0: with 4 result columns a language at 3 passes and one at 4 is refused.
  // The comparison is made in 64 bits so that a large unsigned Column cannot turn negative.
  if (language == nullptr || static_cast<std::int64_t>(columns) <= language->Column || columns < 3 ||
      result.GetRecordCount() == 0 || FDictionary->GetCount() != result.GetRecordCount()) {
    return;
  }
  for (int i = 0; i < result.GetRecordCount(); ++i) {
    const TSelectRecord* record = result.GetRecord(static_cast<unsigned>(i));
    TDictionaryItem* entry = FDictionary->GetItemAt(i);
    // Checked again per row: an entry whose record is too short for the column keeps its text.
    if (language->Column < static_cast<unsigned>(record->Count()) && entry != nullptr) {
      entry->Text = record->GetValue(language->Column);
    }
  }
}

bool TPublicDictionary::IsMultiLingual() const {
  const int languages = GetPublicDictionaryLanguageCount();
  // The 2 is the id and the text: three languages need exactly five columns, so a further number
  // column makes this false.
  return languages > 0 && FQuery.Result->GetColumnCount() == languages + 2;
}

void TPublicDictionary::SetOrderByColumn(std::uint32_t column) { FQuery.SetOrderByColumn(column); }

void TPublicDictionary::SetAscending(bool ascending) { FQuery.SetAscending(ascending); }

// The old entries are gone before the query runs, so a failure leaves nothing loaded.
void TPublicDictionary::Reload() {
  Unload();
  Load();
}

// FQuery keeps its settings and result; only the entries go.
void TPublicDictionary::Unload() { FDictionary.reset(); }

TPublicList::TPublicList(std::uint32_t listType) : FListType(listType) { PublicLists().Add(this); }

TPublicList::~TPublicList() {
  FList.reset();
  PublicLists().RemovePointer(this);
}

// While no list can be made FList stays null, and each call asks the creation function again.
TBasicObjectList* TPublicList::GetList() {
  if (!FList) {
    Load();
  }
  return FList.get();
}

void TPublicList::Load() {
  const TPublicListCreator creator = ListCreator();
  // The creation function runs before the list held so far is freed.
  FList.reset(creator != nullptr ? creator(FListType) : nullptr);
  if (!FList) {
    return;
  }
  try {
    FList->Load(0);
  } catch (...) {
    // A half-loaded list must not pass for the loaded one.
    FList.reset();
    throw;
  }
}

void TPublicList::Reload() {
  Unload();
  Load();
}

void TPublicList::Unload() { FList.reset(); }

// Acts on later loads only; a list already loaded stays as it is.
void SetPublicListCreator(TPublicListCreator creator) { ListCreator() = creator; }

void UnloadPublicDictionaries() {
  CommonContainer<TPublicDictionary>& registry = PublicDictionaries();
  for (int i = 0; i < registry.Count(); ++i) {
    registry.At(i)->Unload();
  }
}

void UnloadPublicLists() {
  CommonContainer<TPublicList>& registry = PublicLists();
  for (int i = 0; i < registry.Count(); ++i) {
    registry.At(i)->Unload();
  }
}

CommonContainer<TPublicDictionary>& PublicDictionaries() { return NotOwningRegistry<TPublicDictionary>(); }

CommonContainer<TPublicList>& PublicLists() { return NotOwningRegistry<TPublicList>(); }

// Ownership is not switched off here, since these entries are made with new and have no other
// owner.
CommonContainer<TPublicDictionary::TLanguage>& PublicDictionaryLanguages() {
  static CommonContainer<TPublicDictionary::TLanguage> languages;
  return languages;
}

// Codes are not checked for duplicates: a second entry with the same code raises the count
// IsMultiLingual uses, but a search still finds the first.
TPublicDictionary::TLanguage* RegisterPublicDictionaryLanguage(std::uint32_t code, std::uint32_t column) {
  auto* language = new TPublicDictionary::TLanguage{code, column};
  PublicDictionaryLanguages().Add(language);
  return language;
}

int GetPublicDictionaryLanguageCount() { return PublicDictionaryLanguages().Count(); }

TPublicDictionary::TLanguage* GetPublicDictionaryLanguage(int position) {
  return PublicDictionaryLanguages().At(position);
}

TPublicDictionary::TLanguage* FindPublicDictionaryLanguage(std::uint32_t code) {
  CommonContainer<TPublicDictionary::TLanguage>& languages = PublicDictionaryLanguages();
  for (int i = 0; i < languages.Count(); ++i) {
    if (languages.At(i)->Code == code) {
      return languages.At(i);
    }
  }
  return nullptr;
}

// A change through this reference acts on later loads; loaded dictionaries keep their texts until
// ApplyLanguage or a reload.
std::optional<std::uint32_t>& CurrentDictionaryLanguage() {
  static std::optional<std::uint32_t> language;
  return language;
}
