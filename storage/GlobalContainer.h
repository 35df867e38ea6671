#pragma once
// TGlobalContainer: the store's container of all stored objects of one object
// type.
//
// It owns the store's bare copies of its objects (each holds only its own
// properties; sub-objects and list items live in their own containers, tied to
// their parents by ids in link properties), gives every new object its id,
// finds an object by id through the id index, finds the children of a parent
// through the secondary indexes on link properties, and writes and reads its
// own block of the data file.
//
// Ids: every new object gets the last id + 1. The last id is the highest id
// ever given or read; deleting objects, even all of them, never lowers it, so
// ids are never reused. It is saved in the block header and restored by a load.
//
// Order: objects stay in the order they were added or loaded, the order of
// the block in the data file. A secondary index keeps, per key, the order in
// which objects were entered; an update takes an object out and enters it
// again, behind its siblings.
//
// Removing an object leaves a hole that the next walk by position closes, so
// deleting a large tree costs no more than one pass over the container.
//
// Saving: the container keeps its objects' records as its last save built
// them, with one flag that says they may be stale. A save builds them again,
// all at once into one buffer, only when the flag is set, and otherwise
// writes the kept bytes. A change of a stored object's property value needs
// no flag: the container marks its objects' properties as stored ones when it
// takes them (TObjectProperty::EnterStore), each of their changes counts
// against the type, and a save whose count differs from the one its last build
// saw builds again (IsMarkedChanged answers so too). So an object changed in
// place through any pointer, however old, reaches the next save. The flag is
// set by the other changes a stored object or the container can take:
//   - adding, restoring, removing and clearing objects, entering an object
//     into the indexes or taking it out (the store's updates do both), and
//     reading a block (a load makes new containers, flagged from the start);
//   - handing out a stored object or an index in a form that lets it be
//     changed (an object's id, which is no property, or an index's entries):
//     the non-const FindById, GetObject, GetIdIndex, FindIndex and
//     GetIndexAt. Their const forms and FindIndexToRead hand objects out for
//     reading and set nothing;
//   - MarkChanged, for a change that is no property's (an id set through a
//     pointer taken before the last save), or to have every record built.
// A block read from memory (a data file being loaded, a backup restored)
// whose records are exactly those its objects build (every block of the
// current data format that the program itself wrote) keeps its bytes as
// the records, so a save after a load builds only what changed since; each
// record is compared with its object's as the object is read.
// A packed save keeps the records it deflated (as a part of their own,
// Platform::DeflateParts) until they are built again, so a packed save
// deflates only the containers built since the last one.
// With the records check on (SetRecordsCheck; the test programs switch it on
// through the environment), a save that writes kept records builds them
// afresh as well and stops the process when the two differ: a change that
// set no flag fails every test that saves after it. Kept deflated records are
// deflated afresh and compared the same way.
//
// Throws: EMaxIndexSizeExceeded when an id or a link value above 52428800 is
// entered into an index; the block readers raise ECorruptedStorage for every
// fault of the data they read and leave the container to be thrown away.
// GUI thread only.
#include "datacore/CommonContainer.h"
#include "datacore/LargeSet.h"
#include "storage/MultiIndex.h"
#include "platform/ZipArchive.h"
#include "storage/SimpleIndex.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

class QIODevice;
class TBasicDataObject;

namespace Dbstorage {

class TDBStorageCore;

// The header of the block a container read last.
struct TContainerInformation {
  QByteArray Signature;  // the block's data-format signature
  std::uint32_t Count = 0;
  std::uint32_t LastId = 0;
};

class TGlobalContainer {
public:
  using TIndex = TMultiIndex<TBasicDataObject>;
  using TIndexColumns = TLargeSet<unsigned int, 0, 4096>;

  // storedSince: the archive signature of the first data-file version that
  // holds this container's block; empty: every version.
  TGlobalContainer(TDBStorageCore* owner, std::uint32_t typeId, const QByteArray& storedSince);
  TGlobalContainer(const TGlobalContainer&) = delete;
  TGlobalContainer& operator=(const TGlobalContainer&) = delete;

  virtual int GetCount() const;
  // The block header: the owner's data-format signature, the object count and
  // the last id.
  virtual void WriteBlockHeader(QIODevice* stream) const;
  // Every object's record, in container order (GetRecords).
  virtual void WriteObjects(QIODevice* stream) const;
  // Empties the container and reads a block header into it and into the
  // information record.
  virtual void ReadBlockHeader(QIODevice* stream, const QByteArray& archiveSignature,
                               TContainerInformation& information);
  // Reads the number of objects the information record announces. An object
  // whose id an earlier object of the block already has is taken too: the
  // later one takes the id index, both stay in the list, and the id is noted
  // in GetRepeatedIds.
  virtual void ReadObjects(QIODevice* stream, const QByteArray& archiveSignature, TContainerInformation& information);
  // The secondary index at a position of the declaration order; the
  // non-const form marks the container changed.
  const TIndex* GetIndexAt(int position) const;
  TIndex* GetIndexAt(int position);
  virtual int GetIndexCount() const;
  // Enters the object into, or takes it out of, every secondary index under
  // the value of the index's property; both mark the container changed.
  virtual void IndexObject(TBasicDataObject* object);
  virtual void UnindexObject(TBasicDataObject* object);
  // Marks the container changed.
  virtual TSimpleIndex<TBasicDataObject>& GetIdIndex();
  virtual const TContainerInformation& GetContainerInformation() const;
  virtual ~TGlobalContainer();
  virtual void WriteBlock(QIODevice* stream) const;
  // Reads the container's block when the archive holds it (the owner's
  // IsSignatureNotOlder of the stored-since signature and the archive's);
  // otherwise reads nothing and leaves the container as it is.
  virtual void ReadBlock(QIODevice* stream, const QByteArray& archiveSignature);
  // Last id + 1; changes nothing.
  virtual std::uint32_t GetNextId() const;
  // Remove and destroy one object; nothing for a position outside the list or
  // an object that is not stored here.
  virtual void DeleteAt(int position);
  virtual void RemoveObject(TBasicDataObject* object);
  // Takes a new object with the next id and returns its position; an object
  // of another type is not taken (-1) and keeps its id.
  virtual int AddNewObject(TBasicDataObject* object);
  // The stored object with the id, or null; the non-const form marks the
  // container changed.
  const TBasicDataObject* FindById(std::uint32_t id) const;
  TBasicDataObject* FindById(std::uint32_t id);
  // Removes and destroys every object; the last id stays.
  virtual void Clear();
  // Clear, and the ids start again from 1, as in a container never used.
  void Reset();
  // Declares a secondary index on an unsigned-integer property; a second
  // declaration of the same property changes nothing. Objects already stored
  // are not entered: indexes are declared while the container is empty.
  virtual void AddIndex(std::uint32_t propertyId);
  // The secondary index on the property, or null; marks the container
  // changed.
  virtual TIndex* FindIndex(std::uint32_t propertyId);
  // The secondary index on the property, or null, for callers that only
  // read the objects they reach through it; marks nothing.
  const TIndex* FindIndexToRead(std::uint32_t propertyId) const;

  // The object at a position below GetCount; the non-const form marks the
  // container changed.
  const TBasicDataObject* GetObject(int position) const;
  TBasicDataObject* GetObject(int position);
  // Takes back an object of this type that was stored here before, with the
  // id it carries, so that a failed change can put a container back as it
  // was; the last id stays. Returns its position, or -1 (the object not
  // taken) for another type, id 0, an id above the last id or one in use.
  int RestoreObject(TBasicDataObject* object);

  // Every object's record, in container order, as WriteObjects writes them:
  // the kept bytes, built again first when the container is marked changed.
  // Valid until the container's next change.
  const QByteArray& GetRecords() const;
  // The records deflated as a part of their own, as the packed save that
  // deflated GetRecords last kept them; null when none is kept for the
  // records as they stand. Call GetRecords first: it drops the part when it
  // builds the records again.
  const Platform::TDeflatedPart* GetPackedRecords() const;
  // Keeps the part, deflated from GetRecords as they stand.
  void KeepPackedRecords(Platform::TDeflatedPart part) const;
  // The records are built again at the next save.
  void MarkChanged() { FChanged = true; }
  // Marked, or a stored object's property changed since the last build.
  bool IsMarkedChanged() const;
  // Whether a save that writes kept records compares them with a fresh
  // build (process-wide; on from the start when the environment variable
  // ZK_CHECK_SAVED_RECORDS is set).
  static void SetRecordsCheck(bool on);
  static bool GetRecordsCheck();

  // The ids met twice (or more) in the last block read, in the order met.
  const std::vector<std::uint32_t>& GetRepeatedIds() const { return FRepeatedIds; }

  TDBStorageCore* GetOwner() const { return FOwner; }
  std::uint32_t GetTypeId() const { return FTypeId; }
  const QByteArray& GetStoredSince() const { return FStoredSince; }
  std::uint32_t GetLastId() const { return FLastId; }
  // Registration settings. An empty file name keeps the container in memory
  // only: it is neither saved nor loaded nor replaced by a load.
  const QByteArray& GetFileName() const { return FFileName; }
  void SetFileName(const QByteArray& fileName) { FFileName = fileName; }
  bool GetDictionaryFlag() const { return FDictionaryFlag; }
  std::uint32_t GetDictionaryType() const { return FDictionaryType; }
  void SetDictionary(bool flag, std::uint32_t dictionaryType);
  const TIndexColumns& GetIndexColumns() const { return FIndexColumns; }
  void SetIndexColumns(const TIndexColumns& columns) { FIndexColumns.Assign(columns); }

private:
  // One place of the object list; a removed object leaves Object null until
  // the list is compacted. Id is the object's id when it was placed.
  struct TSlot {
    TBasicDataObject* Object;
    std::uint32_t Id;
  };

  // The object at the position, or null; marks nothing.
  TBasicDataObject* ObjectAt(int position) const;
  // Appends an object that already carries its id.
  int Append(TBasicDataObject* object);
  // Index of the object's slot, or -1.
  std::ptrdiff_t SlotOf(const TBasicDataObject* object) const;
  void RemoveSlot(std::size_t slot);
  void Compact() const;
  // The secondary index on the property, or null.
  TIndex* IndexOn(std::uint32_t propertyId) const;
  // The value an index keys the object under; false when the object has no
  // such property.
  static bool IndexKey(const TBasicDataObject* object, std::uint32_t propertyId, std::uint32_t& key);
  // Every object's record, in container order, into one buffer: its room
  // is made once, from the size of what it held before, and grows only for
  // a record that does not fit.
  void BuildRecords(QByteArray& records) const;

  TDBStorageCore* FOwner;  // not owned
  std::uint32_t FTypeId;
  QByteArray FFileName;
  QByteArray FStoredSince;
  TContainerInformation FContainerInformation;
  std::uint32_t FLastId = 0;
  std::vector<std::uint32_t> FRepeatedIds;
  bool FDictionaryFlag = false;
  std::uint32_t FDictionaryType = 0;
  TIndexColumns FIndexColumns;
  // The objects in container order (owned). Holes are closed lazily, by the
  // first access by position after a removal.
  mutable std::vector<TSlot> FSlots;
  mutable std::size_t FHoles = 0;
  // Whether the ids ascend along the list, so a slot is found by binary
  // search. New objects always keep it; a file may not.
  bool FSortedById = true;
  CommonContainer<TIndex> FIndexes;  // owning, at most one per property
  // The records the last save built, and whether they may be stale. Kept
  // from a load, they lie in FRecordsSource, the content the block was read
  // from, which they keep alive.
  mutable QByteArray FRecords;
  mutable QByteArray FRecordsSource;
  mutable bool FChanged = true;
  // The change count of the type's stored properties (StoredChangesOf) that
  // the records reflect.
  mutable std::uint64_t FSeenChanges = 0;
  // The records deflated, when FHasPacked.
  mutable Platform::TDeflatedPart FPacked;
  mutable bool FHasPacked = false;
  TSimpleIndex<TBasicDataObject> FIdIndex;
};

}  // namespace Dbstorage
