/*
 * Keeps three views of the same objects in step: the slot list, which owns them, the id index and
 * the secondary indexes, which only point to them. Objects enter through Append, whether new,
 * restored or read from a block, and leave singly through RemoveSlot or all together through
 * Clear. Saving goes through GetRecords, which builds the objects' bytes only when a change has
 * been marked or counted and otherwise returns the kept ones. Reading needs ReadBlockHeader before
 * ReadObjects, because the header empties the container and supplies the count, last id and
 * signature that the objects are checked against.
 */
#include "storage/GlobalContainer.h"

#include "datacore/BasicDataObject.h"
#include "datacore/DataObjectFactory.h"
#include "datacore/MemoryReader.h"
#include "datacore/StreamIO.h"
#include "storage/DBStorageCore.h"
#include "storage/StorageErrors.h"
#include "storage/internal/StoredObjects.h"

#include <QBuffer>
#include <QIODevice>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <memory>

namespace Dbstorage {

namespace {

// Size of a block header: signature, object count, last id.
constexpr qint64 BlockHeaderSize = TDBStorageCore::DataSignatureLength + 4 + 4;
// Every object record starts with its 4-byte id.
constexpr qint64 MinObjectRecordSize = 4;
// The most objects room is made for before they are read.
constexpr std::size_t MaxReservedObjects = std::size_t(1) << 20;
// The room a first build makes for each object's record, and the spare
// room every build adds to what the records took the last time.
constexpr qsizetype FirstRecordRoom = 64;
constexpr qsizetype SpareRoom = 4096;

// The check's switch, read from the environment when first asked for (the
// test programs set the variable first thing in main).
bool& RecordsCheck() {
  // The static is initialised once, so a later change of the environment variable has no effect.
  // The reference returned is what lets SetRecordsCheck overwrite the value.
  static bool on = qEnvironmentVariableIsSet("ZK_CHECK_SAVED_RECORDS");
  return on;
}

// The content behind a stream that reads from memory, or null.
const QByteArray* ContentBehind(QIODevice* stream) {
  if (const auto* memory = dynamic_cast<const StreamIO::TMemoryReader*>(stream)) {
    return &memory->Data();
  }
  if (const auto* buffer = qobject_cast<const QBuffer*>(stream)) {
    return &buffer->data();
  }
  return nullptr;
}

}  // namespace

void TGlobalContainer::SetRecordsCheck(bool on) { RecordsCheck() = on; }

bool TGlobalContainer::GetRecordsCheck() { return RecordsCheck(); }

TGlobalContainer::TGlobalContainer(TDBStorageCore* owner, std::uint32_t typeId, const QByteArray& storedSince)
    : FOwner(owner), FTypeId(typeId), FStoredSince(storedSince) {}

TGlobalContainer::~TGlobalContainer() {
  // Holes hold null, which delete ignores.
  for (const TSlot& slot : FSlots) {
    delete slot.Object;
  }
}

void TGlobalContainer::SetDictionary(bool flag, std::uint32_t dictionaryType) {
  FDictionaryFlag = flag;
  FDictionaryType = dictionaryType;
}

// Holes are subtracted rather than closed, so counting moves no slot.
int TGlobalContainer::GetCount() const { return static_cast<int>(FSlots.size() - FHoles); }

TBasicDataObject* TGlobalContainer::ObjectAt(int position) const {
  // Only a list without holes has slot numbers equal to positions, so it is compacted before the
  // bounds are tested.
  Compact();
  if (position < 0 || static_cast<std::size_t>(position) >= FSlots.size()) {
    return nullptr;
  }
  return FSlots[position].Object;
}

const TBasicDataObject* TGlobalContainer::GetObject(int position) const { return ObjectAt(position); }

TBasicDataObject* TGlobalContainer::GetObject(int position) {
  // Marked even when the position proves to be outside the list and null is returned.
  MarkChanged();
  return ObjectAt(position);
}

void TGlobalContainer::WriteBlockHeader(QIODevice* stream) const {
  const QByteArray signature = FOwner != nullptr ? FOwner->GetDataSignature() : QByteArray();
  StreamIO::WriteBytes(stream, signature.constData(), signature.size());
  StreamIO::WriteLittleEndian<std::uint32_t>(stream, static_cast<std::uint32_t>(GetCount()));
  StreamIO::WriteLittleEndian<std::uint32_t>(stream, FLastId);
}

void TGlobalContainer::BuildRecords(QByteArray& records) const {
  Compact();
  // With 80000 bytes from the last build and 1000 objects this gives max(90000, 64000) + 4096 =
  // 94096 bytes; a first build of the same objects starts from 64000 + 4096 = 68096.
  const qsizetype room =
      std::max(records.size() + records.size() / 8, static_cast<qsizetype>(FSlots.size()) * FirstRecordRoom) +
      SpareRoom;
  // Emptied first, so that making room copies none of the old bytes; the
  // room the last build had is used again rather than fresh memory.
  records.resize(0);
  records.resize(std::max(records.capacity(), room));
  char* start = records.data();
  char* out = start;
  for (const TSlot& slot : FSlots) {
    char* end = start + records.size();
    char* next = slot.Object->PutRecordTo(out, end);
    // Null means the record did not fit before the end. Resizing may move the buffer, so the write
    // place is kept as an offset and the same record is tried again there. The size is at least
    // SpareRoom, so doubling always grows it.
    while (next == nullptr) {
      const qsizetype used = out - start;
      records.resize(records.size() * 2);
      start = records.data();
      out = start + used;
      next = slot.Object->PutRecordTo(out, start + records.size());
    }
    out = next;
  }
  // Cuts off the unused tail; up to here the size was the room, not the length of the records.
  records.resize(out - start);
}

bool TGlobalContainer::IsMarkedChanged() const {
  // The count belongs to the type, not to this container, so a change to a stored property of the
  // same type in another container makes this one build again too. That costs time but never
  // leaves stale bytes.
  return FChanged || TObjectProperty::StoredChangesOf(static_cast<std::uint16_t>(FTypeId)) != FSeenChanges;
}

const QByteArray& TGlobalContainer::GetRecords() const {
  if (IsMarkedChanged()) {
    BuildRecords(FRecords);
    // After a load FRecords may be a bare view into FRecordsSource. The source is let go only now,
    // when the build has given FRecords memory of its own.
    FRecordsSource = QByteArray();
    FPacked = {};
    FHasPacked = false;
    // The flag and the count are settled only after the build, so a build that throws leaves the
    // container still marked.
    FChanged = false;
    FSeenChanges = TObjectProperty::StoredChangesOf(static_cast<std::uint16_t>(FTypeId));
  } else if (RecordsCheck()) {
    QByteArray built;
    BuildRecords(built);
    if (built != FRecords) {
      qFatal("The records kept for the objects of type %u differ from the objects: a change did not mark "
             "their container changed",
             static_cast<unsigned>(FTypeId));
    }
  }
  return FRecords;
}

const Platform::TDeflatedPart* TGlobalContainer::GetPackedRecords() const {
  if (!FHasPacked) {
    return nullptr;
  }
  if (RecordsCheck()) {
    const QByteArrayView records(FRecords);
    const std::vector<Platform::TDeflatedPart> fresh = Platform::DeflateParts(std::span(&records, 1));
    if (fresh[0].Packed != FPacked.Packed || fresh[0].Crc != FPacked.Crc || fresh[0].Size != FPacked.Size) {
      qFatal("The deflated records kept for the objects of type %u differ from their records",
             static_cast<unsigned>(FTypeId));
    }
  }
  return &FPacked;
}

void TGlobalContainer::KeepPackedRecords(Platform::TDeflatedPart part) const {
  FPacked = std::move(part);
  FHasPacked = true;
}

void TGlobalContainer::WriteObjects(QIODevice* stream) const {
  const QByteArray& records = GetRecords();
  StreamIO::WriteBytes(stream, records.constData(), records.size());
}

void TGlobalContainer::WriteBlock(QIODevice* stream) const {
  WriteBlockHeader(stream);
  WriteObjects(stream);
}

void TGlobalContainer::ReadBlockHeader(QIODevice* stream, const QByteArray& /*archiveSignature*/,
                                       TContainerInformation& information) {
  // Emptied before any check, so a refused header leaves no old objects behind. The last id is
  // replaced only once the header has been accepted.
  Clear();
  if (stream->bytesAvailable() < BlockHeaderSize) {
    throw ECorruptedStorage();
  }
  const QByteArray signature = StreamIO::ReadBlock(stream, TDBStorageCore::DataSignatureLength);
  if (!IsKnownDataVersion(signature)) {
    throw ECorruptedStorage();
  }
  const auto count = StreamIO::ReadLittleEndian<std::uint32_t>(stream);
  const auto lastId = StreamIO::ReadLittleEndian<std::uint32_t>(stream);
  // The ids of a block are distinct and lie in 1 .. last id, and each record
  // takes at least its id's bytes: a count beyond either cannot be true, and
  // is refused before anything is allocated for it.
  if (lastId > MaxIndexKey || count > lastId ||
      static_cast<qint64>(count) > stream->bytesAvailable() / MinObjectRecordSize) {
    // For example, with 400 bytes left a block may announce at most 100 objects, and with a last
    // id of 50 at most 50.
    throw ECorruptedStorage();
  }
  FLastId = lastId;
  FRepeatedIds.clear();
  information = {signature, count, lastId};
  // Room for the objects ahead, within a bound: the count is still a claim.
  const std::size_t room = std::min<std::size_t>(count, MaxReservedObjects);
  // A block announcing 3000000 objects gets room for 1048576 at first; the list grows for the rest
  // as they are really read.
  FSlots.reserve(room);
  FIdIndex.Reserve(room);
}

void TGlobalContainer::ReadObjects(QIODevice* stream, const QByteArray& /*archiveSignature*/,
                                   TContainerInformation& information) {
  // The block's bytes can serve as its records when it was read from memory
  // and each object's record, built while the object is fresh, is the very
  // bytes it was read from.
  const QByteArray* content = ContentBehind(stream);
  // Blocks in another data format are ruled out at once, because a save writes the owner's current
  // signature before the records.
  bool asBuilt = content != nullptr && FOwner != nullptr && information.Signature == FOwner->GetDataSignature();
  const qint64 start = stream->pos();
  // One scratch buffer serves all the comparisons; it doubles for a record that does not fit and
  // keeps that size for the next ones.
  QByteArray record(256, Qt::Uninitialized);
  for (std::uint32_t i = 0; i < information.Count; ++i) {
    const qint64 from = stream->pos();
    std::unique_ptr<TBasicDataObject> object(CreateStoredCopy(static_cast<std::uint16_t>(FTypeId)));
    if (object == nullptr) {
      // A block of objects the program cannot make is data it cannot load.
      throw ECorruptedStorage();
    }
    object->ReadFromStream(stream, information.Signature);
    const std::uint32_t id = object->Id;
    if (id == 0 || id > information.LastId) {
      throw ECorruptedStorage();
    }
    // A repeated id does not make the whole file unreadable: the later object
    // takes the id index, and the caller learns of it.
    const bool repeated = FIdIndex.Get(id) != nullptr;
    // The unique_ptr still owns the object here. When a link value is too large for an index,
    // Append takes the object out of the indexes before it rethrows, so destroying it leaves no
    // pointer behind.
    try {
      Append(object.get());
    } catch (const Exception&) {
      throw ECorruptedStorage();
    }
    // From here on the slot list owns the object.
    const TBasicDataObject* read = object.release();
    if (repeated) {
      FRepeatedIds.push_back(id);
    }
    // Once one record differs, asBuilt stays false and the remaining objects are read without
    // being built.
    if (asBuilt) {
      const qint64 to = stream->pos();
      char* end = nullptr;
      while ((end = read->PutRecordTo(record.data(), record.data() + record.size())) == nullptr) {
        record.resize(record.size() * 2);
      }
      // The lengths are compared first, so memcmp never reads past the end of the built record.
      asBuilt = end - record.constData() == to - from &&
                std::memcmp(record.constData(), content->constData() + from, static_cast<std::size_t>(to - from)) == 0;
    }
  }
  if (asBuilt) {
    // The source is assigned first because fromRawData copies nothing: FRecords points into the
    // array that FRecordsSource keeps alive. A block of zero objects also comes here, with empty
    // records.
    FRecordsSource = *content;
    FRecords = QByteArray::fromRawData(FRecordsSource.constData() + start, stream->pos() - start);
    // Has to follow the loop, since each Append marks the container changed.
    FChanged = false;
    FSeenChanges = TObjectProperty::StoredChangesOf(static_cast<std::uint16_t>(FTypeId));
  }
}

void TGlobalContainer::ReadBlock(QIODevice* stream, const QByteArray& archiveSignature) {
  // Returns before the header is touched, so the objects already held and the last header
  // information stay.
  if (FOwner != nullptr && !FOwner->IsSignatureNotOlder(FStoredSince, archiveSignature)) {
    return;
  }
  ReadBlockHeader(stream, archiveSignature, FContainerInformation);
  ReadObjects(stream, archiveSignature, FContainerInformation);
}

const TGlobalContainer::TIndex* TGlobalContainer::GetIndexAt(int position) const { return FIndexes.At(position); }

TGlobalContainer::TIndex* TGlobalContainer::GetIndexAt(int position) {
  MarkChanged();
  return FIndexes.At(position);
}

int TGlobalContainer::GetIndexCount() const { return FIndexes.Count(); }

// Leaves key untouched when it returns false.
bool TGlobalContainer::IndexKey(const TBasicDataObject* object, std::uint32_t propertyId, std::uint32_t& key) {
  const int count = object->GetPropertyCount();
  for (int i = 0; i < count; ++i) {
    const TObjectProperty* property = object->GetProperty(i);
    if (property != nullptr && property->ColumnId == propertyId) {
      key = UnsignedValueOf(*property);
      return true;
    }
  }
  return false;
}

void TGlobalContainer::IndexObject(TBasicDataObject* object) {
  MarkChanged();
  const int count = FIndexes.Count();
  for (int i = 0; i < count; ++i) {
    TIndex* index = FIndexes.At(i);
    std::uint32_t key = 0;
    // An object without the property is simply absent from that index. Add may throw for a later
    // index when earlier ones already hold the object; Append undoes such a partial entry.
    if (IndexKey(object, index->GetPropertyId(), key)) {
      index->Add(key, object);
    }
  }
}

void TGlobalContainer::UnindexObject(TBasicDataObject* object) {
  MarkChanged();
  const int count = FIndexes.Count();
  for (int i = 0; i < count; ++i) {
    TIndex* index = FIndexes.At(i);
    std::uint32_t key = 0;
    if (!IndexKey(object, index->GetPropertyId(), key)) {
      continue;
    }
    // Comparing the counts shows whether Remove found the object. If it was entered under 5 and
    // its link now says 9, Count(9) is the same before and after, and the search through all keys
    // follows.
    const int before = index->Count(key);
    index->Remove(key, object);
    if (index->Count(key) == before) {
      // The link value changed while the object stood in the index (a caller
      // wrote a stored copy directly): find it wherever it stands, so that no
      // index keeps a pointer to an object about to be destroyed.
      index->RemoveEverywhere(object);
    }
  }
}

TSimpleIndex<TBasicDataObject>& TGlobalContainer::GetIdIndex() {
  MarkChanged();
  return FIdIndex;
}

const TContainerInformation& TGlobalContainer::GetContainerInformation() const { return FContainerInformation; }

std::uint32_t TGlobalContainer::GetNextId() const { return FLastId + 1; }

int TGlobalContainer::Append(TBasicDataObject* object) {
  MarkChanged();
  const int properties = object->GetPropertyCount();
  for (int i = 0; i < properties; ++i) {
    // From this point changes to these properties count against the type, which is how
    // IsMarkedChanged notices them.
    if (TObjectProperty* property = object->GetProperty(i)) {
      property->EnterStore(static_cast<std::uint16_t>(FTypeId));
    }
  }
  const std::uint32_t id = object->Id;
  // Replaces any entry the id already has. RestoreObject refuses such an id beforehand, while
  // ReadObjects lets the later object win.
  FIdIndex.Set(id, object);
  try {
    IndexObject(object);
  } catch (...) {
    UnindexObject(object);
    FIdIndex.Remove(id);
    throw;
  }
  // Restoring id 5 behind id 7 ends the ascending order, and so does an equal id. Only Clear sets
  // the flag again; removals do not.
  if (!FSlots.empty() && FSlots.back().Id >= id) {
    FSortedById = false;
  }
  FSlots.push_back({object, id});
  // The position as it will be once holes are closed: five slots with two holes give position 2.
  return GetCount() - 1;
}

int TGlobalContainer::RestoreObject(TBasicDataObject* object) {
  if (object == nullptr || object->TypeId != FTypeId || object->Id == 0 || object->Id > FLastId ||
      FIdIndex.Get(object->Id) != nullptr) {
    return -1;
  }
  // The object goes to the end of the list, not to its former place.
  return Append(object);
}

int TGlobalContainer::AddNewObject(TBasicDataObject* object) {
  if (object == nullptr || object->TypeId != FTypeId) {
    return -1;
  }
  const std::uint32_t id = GetNextId();
  const std::uint32_t previousId = object->Id;
  // Set before Append, which reads the id for the id index and the slot.
  object->Id = id;
  try {
    const int position = Append(object);
    // Raised only after Append has succeeded, so a failed addition uses up no id, and the object
    // gets its previous one back.
    FLastId = id;
    return position;
  } catch (...) {
    object->Id = previousId;
    throw;
  }
}

const TBasicDataObject* TGlobalContainer::FindById(std::uint32_t id) const { return FIdIndex.Get(id); }

TBasicDataObject* TGlobalContainer::FindById(std::uint32_t id) {
  MarkChanged();
  return FIdIndex.Get(id);
}

std::ptrdiff_t TGlobalContainer::SlotOf(const TBasicDataObject* object) const {
  // Holes keep their Id, so the search works without compacting. If the object's id was changed
  // after it was placed, the search misses and the scan by pointer below decides. The result is a
  // slot number, which may differ from the position while there are holes.
  if (FSortedById) {
    const auto found = std::lower_bound(FSlots.begin(), FSlots.end(), object->Id,
                                        [](const TSlot& slot, std::uint32_t id) { return slot.Id < id; });
    if (found != FSlots.end() && found->Object == object) {
      return found - FSlots.begin();
    }
  }
  const auto found =
      std::find_if(FSlots.begin(), FSlots.end(), [object](const TSlot& slot) { return slot.Object == object; });
  return found != FSlots.end() ? found - FSlots.begin() : -1;
}

void TGlobalContainer::RemoveSlot(std::size_t slot) {
  MarkChanged();
  TBasicDataObject* object = FSlots[slot].Object;
  // When two objects share an id, the index points to the later one; removing the earlier must not
  // take that entry away. The slot's Id is used because it is the key the object was entered
  // under.
  if (FIdIndex.Get(FSlots[slot].Id) == object) {
    FIdIndex.Remove(FSlots[slot].Id);
  }
  // Must come before the delete, since the index keys are read from the object's properties.
  UnindexObject(object);
  // The last slot can go without moving any other; elsewhere a null is left, so slot numbers stay
  // valid until Compact.
  if (slot + 1 == FSlots.size()) {
    FSlots.pop_back();
  } else {
    FSlots[slot].Object = nullptr;
    ++FHoles;
  }
  delete object;
}

void TGlobalContainer::Compact() const {
  if (FHoles == 0) {
    return;
  }
  // remove_if keeps the order of the remaining slots, so the records and FSortedById stay true and
  // nothing needs marking.
  FSlots.erase(std::remove_if(FSlots.begin(), FSlots.end(), [](const TSlot& slot) { return slot.Object == nullptr; }),
               FSlots.end());
  FHoles = 0;
}

void TGlobalContainer::DeleteAt(int position) {
  // Closes holes on every call, whereas RemoveObject leaves them for later, which suits removing
  // many objects in a row.
  Compact();
  if (position >= 0 && static_cast<std::size_t>(position) < FSlots.size()) {
    RemoveSlot(static_cast<std::size_t>(position));
  }
}

void TGlobalContainer::RemoveObject(TBasicDataObject* object) {
  if (object == nullptr) {
    return;
  }
  const std::ptrdiff_t slot = SlotOf(object);
  if (slot >= 0) {
    RemoveSlot(static_cast<std::size_t>(slot));
  }
}

void TGlobalContainer::Clear() {
  MarkChanged();
  // The objects are moved aside so that the list and all indexes are already empty when the first
  // one is destroyed. The indexes stay declared and lose only their entries.
  std::vector<TSlot> dropped;
  dropped.swap(FSlots);
  FHoles = 0;
  FSortedById = true;
  FIdIndex.Clear();
  for (int i = 0; i < FIndexes.Count(); ++i) {
    FIndexes.At(i)->Clear();
  }
  for (const TSlot& slot : dropped) {
    delete slot.Object;
  }
}

void TGlobalContainer::Reset() {
  Clear();
  FLastId = 0;
}

void TGlobalContainer::AddIndex(std::uint32_t propertyId) {
  if (IndexOn(propertyId) == nullptr) {
    FIndexes.Add(new TIndex(propertyId));
  }
}

TGlobalContainer::TIndex* TGlobalContainer::FindIndex(std::uint32_t propertyId) {
  MarkChanged();
  return IndexOn(propertyId);
}

const TGlobalContainer::TIndex* TGlobalContainer::FindIndexToRead(std::uint32_t propertyId) const {
  return IndexOn(propertyId);
}

// Marks nothing itself: FindIndex marks before calling it, and FindIndexToRead hands the result
// out as const.
TGlobalContainer::TIndex* TGlobalContainer::IndexOn(std::uint32_t propertyId) const {
  const int count = FIndexes.Count();
  for (int i = 0; i < count; ++i) {
    TIndex* index = FIndexes.At(i);
    if (index->GetPropertyId() == propertyId) {
      return index;
    }
  }
  return nullptr;
}

}  // namespace Dbstorage
