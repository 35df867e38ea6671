#pragma once
// The metadata of declared properties: for each class, which kind and version
// each of its column ids was declared with.
//
// A property names its metadata entry by a 16-bit handle, so it carries no
// more than its column id and its value; entries equal in kind, version and
// second text are one entry, shared by every property of every object that
// declares them. Each property answers the metadata of its own declaration:
// ids overlap across data models (the ledger's, the sibling program's, the
// VAT-7 data) with different kinds, and no class's declaration leaks into
// another's.
//
// Metadata is recorded per declaring class (the class whose constructor builds
// the property). Within one class a column id has one declaration; a second
// declaration of the id with another kind, version or second text is recorded
// as a conflict (Conflicts) for the data models' tests to report, while the
// property keeps its own metadata. Column ids run from 0 to 4096; Register
// raises EInvalidColumnId for a higher one.
//
// A property of an object kept by a store names a stored entry instead: the
// same metadata, and the type number of the objects it belongs to, so that a
// change of its value can be counted against that type (StoredHandle). Plain
// and stored entries together stay below MaxHandles.
//
// One table per process (Instance), filled while objects are constructed and
// never emptied; entries live until the process ends. GUI thread only.
#include "platform/Exception.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

// A property was declared with a column id above 4096.
class EInvalidColumnId : public Exception {
public:
  explicit EInvalidColumnId(unsigned columnId);
  unsigned ColumnId() const { return FColumnId; }

private:
  unsigned FColumnId;
};

struct TObjectMetaProperty {
  std::int32_t TypeCode = 0;    // the kind of the property
  QByteArray Version;           // data-format signature since which it is stored; empty: always
  QByteArray SecondMetaText;    // a second text of the declaration, never interpreted

  bool operator==(const TObjectMetaProperty& other) const = default;
};

// One column id that a class declared twice with different metadata.
struct TColumnConflict {
  const std::type_info* DeclaringClass;
  unsigned ColumnId;
  TObjectMetaProperty First;  // the class's first declaration of the id
  TObjectMetaProperty Other;  // the different one
};

class TObjectPropertiesIndex {
public:
  using THandle = std::uint16_t;
  static constexpr unsigned MaxColumnId = 4096;
  // Handles stay below this, so the highest bit of a handle is free for the
  // property's own use.
  static constexpr std::size_t MaxHandles = 0x8000;

  static TObjectPropertiesIndex& Instance();

  TObjectPropertiesIndex(const TObjectPropertiesIndex&) = delete;
  TObjectPropertiesIndex& operator=(const TObjectPropertiesIndex&) = delete;

  // Records the declaration of a column by a class and returns the handle of
  // the declaration's metadata. Raises EInvalidColumnId above 4096.
  THandle Register(const std::type_info& declaringClass, unsigned columnId, std::int32_t typeCode,
                   const QByteArray& version, const QByteArray& secondMetaText);
  // The class's first declaration of the column id, or null.
  const TObjectMetaProperty* Get(const std::type_info& declaringClass, unsigned columnId) const;
  // The metadata a handle names; the reference stays valid for the whole run.
  const TObjectMetaProperty& Entry(THandle handle) const { return FEntries[handle]; }
  // Every conflicting declaration met so far, each once, in the order met.
  const std::vector<TColumnConflict>& Conflicts() const { return FConflicts; }
  // The stored entry of the handle's metadata for objects of the type: the
  // handle itself when it is that entry already.
  THandle StoredHandle(THandle handle, std::uint16_t typeId);
  // The type number of a stored entry; 0 for a plain one.
  std::uint16_t StoredTypeOf(THandle handle) const { return FStoredUses[handle].Type; }

private:
  struct TClassColumns {
    std::vector<THandle> Handles;  // by column id; 0: not declared
  };
  // By handle: for a stored entry, its type and its plain entry; for a plain
  // one, the stored entry handed out last (the objects of one type are
  // stored one after another, so the same one is nearly always asked for).
  struct TStoredUse {
    std::uint16_t Type = 0;
    THandle Plain = 0;  // 0: the entry is plain
    std::uint16_t LastType = 0;
    THandle LastStored = 0;
  };

  TObjectPropertiesIndex();
  TClassColumns& ColumnsOf(const std::type_info& declaringClass);
  THandle Intern(const TObjectMetaProperty& meta);
  void RecordConflict(const std::type_info& declaringClass, unsigned columnId, THandle first, THandle other);

  THandle Add(const TObjectMetaProperty& meta);

  std::deque<TObjectMetaProperty> FEntries;  // entry 0 is never handed out
  std::vector<TStoredUse> FStoredUses;        // by handle, as FEntries
  // The stored entries by plain handle (high 16 bits) and type number.
  std::unordered_map<std::uint32_t, THandle> FStoredEntries;
  std::unordered_map<std::type_index, TClassColumns> FClasses;
  // Properties of one object are declared one after another: the last class
  // asked for is looked up first.
  const std::type_info* FLastClass = nullptr;
  TClassColumns* FLastColumns = nullptr;
  std::vector<TColumnConflict> FConflicts;
};
