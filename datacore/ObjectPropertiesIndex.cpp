/*
 * Keeps a table of property declarations and hands out 16-bit handles into it. Register notes for
 * each class and column the entry declared first; it gets entries from Intern, which reuses an
 * equal plain one or has Add append it. StoredHandle gives a plain entry a twin for one object
 * type and remembers it. FEntries and FStoredUses grow together, so one handle indexes both.
 */
#include "datacore/ObjectPropertiesIndex.h"

#include <cstring>

EInvalidColumnId::EInvalidColumnId(unsigned columnId)
    : Exception(QStringLiteral("Column id %1 is above the highest column id 4096.").arg(columnId)),
      FColumnId(columnId) {}

namespace {

// QByteArray's equality, with the usual case (both empty, as for every column
// stored since the first format) answered without a call.
bool SameBytes(const QByteArray& a, const QByteArray& b) {
  return a.size() == b.size() && (a.isEmpty() || std::memcmp(a.constData(), b.constData(), a.size()) == 0);
}

}  // namespace

TObjectPropertiesIndex& TObjectPropertiesIndex::Instance() {
  // Never destroyed: properties of static objects may still ask for their
  // metadata while the program shuts down.
  static auto* instance = new TObjectPropertiesIndex();
  return *instance;
}

TObjectPropertiesIndex::TObjectPropertiesIndex() {
  // Takes up handle 0, which elsewhere means not declared, plain or none yet, so real handles
  // start at 1.
  FEntries.emplace_back();
  FStoredUses.emplace_back();
}

TObjectPropertiesIndex::THandle TObjectPropertiesIndex::Register(const std::type_info& declaringClass,
                                                                 unsigned columnId, std::int32_t typeCode,
                                                                 const QByteArray& version,
                                                                 const QByteArray& secondMetaText) {
  if (columnId > MaxColumnId) {
    throw EInvalidColumnId(columnId);
  }
  std::vector<THandle>& handles = ColumnsOf(declaringClass).Handles;
  if (columnId < handles.size() && handles[columnId] != 0) {
    const THandle first = handles[columnId];
    const TObjectMetaProperty& known = FEntries[first];
    if (known.TypeCode == typeCode && SameBytes(known.Version, version) &&
        SameBytes(known.SecondMetaText, secondMetaText)) {
      return first;
    }
    // The differing declaration gets its own handle, but the column's slot stays on the first one,
    // which Get goes on answering.
    const THandle other = Intern({typeCode, version, secondMetaText});
    RecordConflict(declaringClass, columnId, first, other);
    return other;
  }
  const THandle handle = Intern({typeCode, version, secondMetaText});
  // Grown only as far as needed: a first declaration of column 172 makes 173 slots, the undeclared
  // ones holding 0.
  if (columnId >= handles.size()) {
    handles.resize(columnId + 1, 0);
  }
  handles[columnId] = handle;
  return handle;
}

const TObjectMetaProperty* TObjectPropertiesIndex::Get(const std::type_info& declaringClass,
                                                       unsigned columnId) const {
  const auto found = FClasses.find(std::type_index(declaringClass));
  if (found == FClasses.end() || columnId >= found->second.Handles.size()) {
    return nullptr;
  }
  const THandle handle = found->second.Handles[columnId];
  return handle == 0 ? nullptr : &FEntries[handle];
}

TObjectPropertiesIndex::TClassColumns& TObjectPropertiesIndex::ColumnsOf(const std::type_info& declaringClass) {
  // Comparing addresses is only a shortcut: if a type has a second type_info object, the map still
  // finds the same record by type_index. Map elements do not move when the map grows, so
  // FLastColumns stays valid.
  if (FLastClass != &declaringClass) {
    FLastColumns = &FClasses[std::type_index(declaringClass)];
    FLastClass = &declaringClass;
  }
  return *FLastColumns;
}

TObjectPropertiesIndex::THandle TObjectPropertiesIndex::Intern(const TObjectMetaProperty& meta) {
  // Few distinct declarations exist (kinds times versions), and this runs only
  // for a class's first declaration of a column and for conflicting ones.
  for (size_t handle = 1; handle < FEntries.size(); ++handle) {
    // Stored entries are passed over although their metadata is equal, because they are tied to
    // one object type.
    if (FStoredUses[handle].Plain == 0 && FEntries[handle] == meta) {
      return static_cast<THandle>(handle);
    }
  }
  return Add(meta);
}

TObjectPropertiesIndex::THandle TObjectPropertiesIndex::Add(const TObjectMetaProperty& meta) {
  // Entry 0 counts too, so the highest handle is 32767.
  if (FEntries.size() >= MaxHandles) {
    throw Exception(QStringLiteral("Too many distinct property declarations."));
  }
  // A deque does not move its elements on push_back, so references from Entry and pointers from
  // Get stay valid.
  FEntries.push_back(meta);
  FStoredUses.emplace_back();
  return static_cast<THandle>(FEntries.size() - 1);
}

TObjectPropertiesIndex::THandle TObjectPropertiesIndex::StoredHandle(THandle handle, std::uint16_t typeId) {
  if (FStoredUses[handle].Plain != 0) {
    if (FStoredUses[handle].Type == typeId) {
      return handle;
    }
    // An entry stored for another type leads back to its plain one, so a twin is always made from
    // a plain entry.
    handle = FStoredUses[handle].Plain;
  }
  TStoredUse& plain = FStoredUses[handle];
  // LastType starts at 0, so without the LastStored test type 0 would match before any twin
  // exists.
  if (plain.LastStored != 0 && plain.LastType == typeId) {
    return plain.LastStored;
  }
  // Plain handle 3 and type 11 give 3 * 65536 + 11 = 196619, so no two pairs share a key.
  const std::uint32_t key = (static_cast<std::uint32_t>(handle) << 16) | typeId;
  auto found = FStoredEntries.find(key);
  if (found == FStoredEntries.end()) {
    const TObjectMetaProperty meta = FEntries[handle];
    const THandle stored = Add(meta);
    FStoredUses[stored].Type = typeId;
    FStoredUses[stored].Plain = handle;
    found = FStoredEntries.emplace(key, stored).first;
  }
  // Add may have moved the uses: look the plain one up again.
  FStoredUses[handle].LastType = typeId;
  FStoredUses[handle].LastStored = found->second;
  return found->second;
}

void TObjectPropertiesIndex::RecordConflict(const std::type_info& declaringClass, unsigned columnId, THandle first,
                                            THandle other) {
  // Each further object of the class repeats the conflicting declaration; without this search the
  // list would grow with every one built.
  for (const TColumnConflict& conflict : FConflicts) {
    if (*conflict.DeclaringClass == declaringClass && conflict.ColumnId == columnId &&
        conflict.Other == FEntries[other]) {
      return;
    }
  }
  FConflicts.push_back({&declaringClass, columnId, FEntries[first], FEntries[other]});
}
