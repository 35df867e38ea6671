#pragma once
// Public dictionaries and public lists: dictionaries and typed object lists
// that the whole process shares. Each is filled on first use (from a stored
// query, or by the list's own load), kept until it is told to unload, and
// filled again on the next use. While it exists it stands in a process-wide
// registry, so that one call unloads all of them: the database client does so
// when a server answer's meta block says that shared dictionaries
// ("updatedicts") or lists ("updatelists") changed on the server's side.
//
// A public dictionary can carry its entries' texts in several languages: its
// query then returns one text column per registered dictionary language, and
// the language registry says which result column holds which language.
//
// Ownership: a public dictionary or list belongs to whoever made it; the
// registries only point at them, and each leaves its registry when it is
// destroyed. The loaded dictionary or list belongs to its public object and
// is freed by an unload: pointers to it must not be kept across one. The
// language registry owns its entries.
//
// Throws: what the query or the list's load raises (EDatabaseError,
// EInvalidResponse); the public object is then left unloaded, so that the
// next use tries again. GUI thread only.
#include "datacore/BasicObjectList.h"
#include "datacore/CommonContainer.h"
#include "datacore/Dictionary.h"
#include "datacore/SelectQuery.h"

#include <cstdint>
#include <memory>
#include <optional>

class TPublicDictionary {
public:
  // A language of multi-lingual public dictionaries.
  struct TLanguage {
    std::uint32_t Code = 0;    // the program's language code
    std::uint32_t Column = 0;  // position of the language's text column in the query result
  };

  // Entries come from query queryId: the object id from the result column
  // whose symbol is idColumn, the text from textColumn and, unless
  // numberColumn is 0, the number from numberColumn. Joins the registry.
  TPublicDictionary(std::uint32_t queryId, std::int32_t idColumn, std::int32_t textColumn, std::int32_t numberColumn,
                    std::uint16_t itemType);
  TPublicDictionary(const TPublicDictionary&) = delete;
  TPublicDictionary& operator=(const TPublicDictionary&) = delete;

  // Builds the dictionary from the query, replacing one held; a result row
  // without one of the columns gives an entry with that value empty.
  virtual void Load();
  // The dictionary, loaded first when none is.
  virtual TDictionary* GetDictionary();
  // Replaces the entries' texts by those of the language's result column;
  // nothing when no dictionary is loaded, the language is not registered or
  // the result does not fit the dictionary.
  virtual void ApplyLanguage(std::uint32_t code);
  // Languages are registered and the result has one column per language
  // besides the id and the text.
  virtual bool IsMultiLingual() const;
  // Passed to the query; they act at the next load.
  virtual void SetOrderByColumn(std::uint32_t column);
  virtual void SetAscending(bool ascending);
  // Frees the dictionary and leaves the registry.
  virtual ~TPublicDictionary();
  virtual void Reload();
  // Frees the dictionary; nothing when none is loaded.
  virtual void Unload();

  bool IsLoaded() const { return FDictionary != nullptr; }

private:
  std::uint32_t FQueryId;
  std::int32_t FIdColumn;
  std::int32_t FTextColumn;
  std::int32_t FNumberColumn;
  std::uint16_t FItemType;
  std::unique_ptr<TDictionary> FDictionary;
  TSelectQuery FQuery;  // its result stays after a load and serves ApplyLanguage
};

// Makes the list a public list of the type holds, or null for a type the data
// models do not share; the caller owns the list.
using TPublicListCreator = TBasicObjectList* (*)(std::uint32_t listType);

class TPublicList {
public:
  // Joins the registry.
  explicit TPublicList(std::uint32_t listType);
  TPublicList(const TPublicList&) = delete;
  TPublicList& operator=(const TPublicList&) = delete;

  // The list, loaded first when none is; null when no list of the type is
  // made.
  virtual TBasicObjectList* GetList();
  // Makes a new list of the type through the installed creation function
  // and loads it (mode 0).
  virtual void Load();
  // Frees the list and leaves the registry.
  virtual ~TPublicList();
  virtual void Reload();
  virtual void Unload();

  bool IsLoaded() const { return FList != nullptr; }

private:
  std::unique_ptr<TBasicObjectList> FList;
  std::uint32_t FListType;
};

// The data model that shares lists installs its creation function at
// start-up; without one no public list is ever made.
void SetPublicListCreator(TPublicListCreator creator);

// Unload every registered public dictionary (list), in registry order.
void UnloadPublicDictionaries();
void UnloadPublicLists();

// The registries, in order of construction.
CommonContainer<TPublicDictionary>& PublicDictionaries();
CommonContainer<TPublicList>& PublicLists();

// The dictionary languages, in registration order; the registry owns them.
CommonContainer<TPublicDictionary::TLanguage>& PublicDictionaryLanguages();
TPublicDictionary::TLanguage* RegisterPublicDictionaryLanguage(std::uint32_t code, std::uint32_t column);
int GetPublicDictionaryLanguageCount();
// The language at the position; null outside 0 .. count - 1.
TPublicDictionary::TLanguage* GetPublicDictionaryLanguage(int position);
// The first registered language with the code, or null.
TPublicDictionary::TLanguage* FindPublicDictionaryLanguage(std::uint32_t code);

// The language public dictionaries apply when they load; none at start.
std::optional<std::uint32_t>& CurrentDictionaryLanguage();
