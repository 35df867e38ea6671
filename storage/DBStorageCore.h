#pragma once
// TDBStorageCore: the program's database. Every stored business object lives
// in memory, in one container per object type (TGlobalContainer), and the
// whole store is written to and read from one data file.
//
// The store keeps its own bare copy of every object: callers hand it their
// business objects and receive ids and values, never the stored copies. Trees
// are stored flat, one object per node, children tied to their parents by ids
// held in link properties; the tree operations walk these links. The store
// also keeps per-type dictionaries, finds and resolves duplicates, counts, and
// answers a generic index query.
//
// The class is abstract: the ledger's store derives from it, registers its
// containers and secondary indexes, and supplies the predefined queries, the
// titles, the archive-signature rules and the after-load hooks.
//
// Ownership: the store owns its containers and, through them, every stored
// copy. The copies are bare (made without sub-objects and lists) and never
// referential.
//
// Throws: EStorageError with the codes 5 (no container for the type), 7 (a
// required query parameter missing), 12 (the object factory cannot make a
// stored type), 14 (the object is not stored) and 23 (a refused duplicate);
// the throwing operation has changed nothing, except that a tree operation
// keeps the nodes done before the failing one. EMaxIndexSizeExceeded passes
// through when an id or link value above 52428800 is entered into an index.
// The data file's readers raise ECorruptedStorage (ELaterFormat for a file
// of a later version: its archive signature, or its first block's, is one
// IsLaterSignature tells), and a failed load leaves
// the store exactly as it was; saving raises EFileError and leaves the old
// file. GUI thread only.
#include "datacore/CommonContainer.h"
#include "foundation/DateTime.h"
#include "platform/AtomicFile.h"
#include "storage/GlobalContainer.h"
#include "storage/SimpleIndex.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class QBuffer;
class QIODevice;
class TBasicDataObject;
struct TDuplicationParams;
struct TSelectRequest;

namespace Dbstorage {

// The header of a data file as read.
struct TArchiveInformation {
  QByteArray Signature;       // the 14-character archive signature
  TDateTime SaveTime = 0.0;   // local time of the save
  QByteArray DataSignature;   // the first block's data-format signature; empty when no block follows
};

class TDBStorageCore {
public:
  // Lengths of the signatures in the data file.
  static constexpr int ArchiveSignatureLength = 14;
  static constexpr int DataSignatureLength = 10;

  TDBStorageCore();
  TDBStorageCore(const TDBStorageCore&) = delete;
  TDBStorageCore& operator=(const TDBStorageCore&) = delete;
  virtual ~TDBStorageCore();

  // Registry of containers, in registration order (the order of the blocks in
  // the data file).
  virtual int GetContainerCount() const;
  virtual TGlobalContainer* GetContainerAt(int position) const;
  // Every line passed through the entity filter; returns the number of lines.
  virtual int FilterEntities(QStringList& lines);
  // The type's container; a type registered already keeps its container and
  // the other arguments are dropped. indexColumns may be null (an empty set).
  virtual TGlobalContainer* RegisterContainer(std::uint32_t typeId, const QByteArray& storedSince,
                                              const QByteArray& fileName, bool dictionary,
                                              std::uint32_t dictionaryType,
                                              const TGlobalContainer::TIndexColumns* indexColumns);
  // Collects the ids of the stored duplicates of the object (code 23 at the
  // first one in mode 1).
  virtual void FindDuplicates(TBasicDataObject* object, const TDuplicationParams& params,
                              std::vector<std::uint32_t>& ids);
  // The data file's archive header and container blocks.
  virtual void WriteHeader(QIODevice* stream);
  virtual void WriteContainers(QIODevice* stream);
  // Appends one column (id, type code, title as UTF-8) to the select record.
  virtual void AddResultColumn(TSelectRequest& record, std::uint32_t columnId, std::int32_t typeCode,
                               const QString& title);
  // Fills the list with an empty copy of every container that has a file name.
  virtual void CloneContainers(CommonContainer<TGlobalContainer>& list);
  // Puts the copies in the places of the containers with a file name and
  // destroys those; the list must no longer own the copies.
  virtual void ReplaceContainers(CommonContainer<TGlobalContainer>& list);
  // Removes the stored copy of every node of the tree, children first.
  virtual void RemoveStoredTree(TBasicDataObject* object);
  // One column (the column id, unsigned) and, as rows, the ids of the objects
  // of the type under the key of the record's first parameter in the index on
  // the indexed property.
  virtual void ExecuteIndexQuery(TSelectRequest& record, std::uint32_t typeId, std::uint32_t columnId,
                                 std::uint32_t indexedPropertyId);
  // Hooks of the derived store: after a whole load, and after each block.
  virtual void AfterLoad(const TArchiveInformation& information);
  virtual void AfterContainerLoaded(TGlobalContainer* container);
  // Applies the duplicate mode; returns the id of the overwritten duplicate
  // (mode 3) or 0.
  virtual std::uint32_t CheckDuplicates(TBasicDataObject* object, const TDuplicationParams* params);
  // Records the stored object in its type's dictionary when a dictionary
  // parameter is given.
  virtual void StoreLinkedObject(TBasicDataObject* object, const std::uint32_t* dictionaryParam);
  // Stores a copy of the object with a new id, which the object receives;
  // returns the copy's position in its container.
  virtual int AddObject(TBasicDataObject* object);
  // Fills the object's properties from its stored copy.
  virtual void LoadObject(TBasicDataObject* object);
  // Deletes a stored object with its whole tree (StoredTree, then
  // RemoveStoredTree).
  virtual void DeleteObject(std::uint32_t typeId, std::uint32_t id);
  // The stored object's whole tree, built from the stored copies as a
  // complete object of the type; null when nothing is stored under the id or
  // the stored object is referential. A type without a container raises its
  // store error, one the factory cannot make whole ErrorUnknownObjectType.
  std::unique_ptr<TBasicDataObject> StoredTree(std::uint32_t typeId, std::uint32_t id);
  // Deletes stored objects of one type, each with its whole tree, in one
  // request.
  virtual void DeleteObjects(std::uint32_t typeId, const std::vector<std::uint32_t>& ids);
  // Stores the changes of a tree: the object's store columns, then its list
  // items by their flags and its single sub-objects.
  virtual void UpdateObject(TBasicDataObject* object);
  // Stores a whole tree as new objects; every node gets a new id.
  virtual void SaveObjectTree(TBasicDataObject* object);
  virtual void DeleteObjectById(std::uint32_t typeId, std::uint32_t id);
  // Remove and destroy objects; the last ids stay.
  virtual void ClearContainer(std::uint32_t typeId);
  virtual void ClearAll();
  // ClearAll, and every id sequence starts again from 1: the store as a new
  // process has it. For a company whose data file does not exist yet, so
  // that nothing of the company loaded before shows through (its ids, which
  // the single records stored under id 1 rely on).
  void ResetAll();
  // Puts an object of the type with its default values into the store under
  // the id, which the container's id sequence has passed already; nothing
  // when an object holds the id or the sequence has not reached it. True
  // when the object was put there.
  bool RestoreDefaultObject(std::uint32_t typeId, std::uint32_t id);
  // Removes the objects of the type that its dictionary records, with their
  // entries; a type without dictionary is emptied.
  virtual void DeleteLinkedItems(std::uint32_t typeId);
  // The stored copy takes the values of the object's store columns; returns
  // the stored copy.
  virtual TBasicDataObject* UpdateStoredObject(TBasicDataObject* object);
  // The predefined queries of the derived store.
  virtual void ExecuteQuery(TSelectRequest& record) = 0;
  virtual bool ObjectExists(std::uint32_t typeId, std::uint32_t id);
  virtual int GetObjectCount(std::uint32_t typeId);
  // The same count; the dictionary parameter is not used.
  virtual int GetObjectCountBy(std::uint32_t typeId, const std::uint32_t* dictionaryParam);
  virtual TGlobalContainer* FindContainer(std::uint32_t typeId) const;
  // Persistence. SaveToStream replaces the buffer's content by the whole
  // store, packed as a single-entry zip archive when zip is set; SaveToFile
  // writes that content to the file atomically, from the containers' records
  // as they stand (packed: as it is compressed), never joining the whole
  // store in memory first. Each container builds its records again only
  // when it changed since the last save (see TGlobalContainer). The readers
  // take an unpacked stream; the file readers unpack a zip archive first.
  virtual void SaveToStream(QBuffer* stream, bool zip);
  virtual void SaveToFile(const QString& fileName, bool zip);
  // The same content as a new file under the first free of `names`, never
  // over an existing file (TAtomicFile::CommitNew); its path.
  QString SaveToNewFile(const Platform::TAtomicFile::TNames& names, bool zip);
  // Writes the same content into the file, not committed: for a writer
  // that replaces the data file together with another file.
  void WriteContent(Platform::TAtomicFile& file, bool zip);
  virtual void ReadArchiveInformation(QIODevice* stream, TArchiveInformation& information);
  virtual void ReadFileArchiveInformation(const QString& fileName, TArchiveInformation& information);
  virtual void LoadFromStream(QIODevice* stream);
  virtual void LoadFromFile(const QString& fileName);
  // The ids that the last successful load met twice within a block, by type
  // in registration order (empty when there were none): the file loaded, the
  // later object of each pair holding the id, and the caller tells the user.
  struct TRepeatedIds {
    std::uint32_t TypeId;
    std::vector<std::uint32_t> Ids;
  };
  const std::vector<TRepeatedIds>& GetRepeatedIds() const { return FRepeatedIds; }
  // Titles; empty here.
  virtual QString GetName(std::uint32_t number);
  virtual QString GetQueryTitle(std::uint32_t queryId);
  virtual QString GetColumnTitle(std::uint32_t propertyId);
  // Fills the object and everything below it from the stored copies; the
  // caller sets type and id first.
  virtual void RetrieveObject(TBasicDataObject* object);
  // RetrieveObject, except that every list of items of the type is emptied
  // and left empty: for a caller that reads those items' stored copies
  // itself (FindStoredItems) instead of building them.
  virtual void RetrieveObjectWithout(TBasicDataObject* object, std::uint32_t itemTypeId);
  // The stored copies of the items of the parent's list, in the order in
  // which RetrieveObject builds the list; empty when the store holds none.
  // The copies belong to the store and stay valid until it changes.
  virtual std::vector<const TBasicDataObject*> FindStoredItems(const TBasicDataObject* parent,
                                                               const TBasicDataObject* list) const;
  // Signature rules of the derived store: which archive signatures it reads,
  // and whether an archive of the second signature holds what was introduced
  // with the first.
  virtual bool IsValidArchiveSignature(const QByteArray& signature) = 0;
  virtual bool IsSignatureNotOlder(const QByteArray& storedSince, const QByteArray& archiveSignature) = 0;
  // Whether an archive or data-format signature the store does not read is
  // one a later version of the program writes: such a stream raises
  // ELaterFormat instead of ECorruptedStorage. None by default.
  virtual bool IsLaterSignature(const QByteArray& /*signature*/) { return false; }

  // The signatures written by every save: the 10-character data-format
  // signature heads each block, the 14-character archive signature the file.
  const QByteArray& GetDataSignature() const { return FDataSignature; }
  void SetDataSignature(const QByteArray& signature) { FDataSignature = signature; }
  const QByteArray& GetArchiveSignature() const { return FArchiveSignature; }
  void SetArchiveSignature(const QByteArray& signature) { FArchiveSignature = signature; }

private:
  TGlobalContainer* RequireContainer(std::uint32_t typeId) const;
  // The stored copy takes the object's store columns, re-entering the indexes.
  static void TakeStoreColumns(TGlobalContainer* container, TBasicDataObject* stored, TBasicDataObject* object);
  // Link values of the items of a list with the parent's id and type.
  static void LinkListItem(const TBasicDataObject* list, TBasicDataObject* parent, TBasicDataObject* item);
  void RetrieveTree(TBasicDataObject* object, std::uint32_t skippedItemType);
  void RetrieveList(TBasicDataObject* parent, TBasicDataObject* list, std::uint32_t skippedItemType);
  void LoadUnpacked(QByteArray data);
  // The content of a save as the pieces it joins, in order: the archive
  // header, then each saved container's block header and records. The heads
  // are written into `heads`, the records are the containers' own; the
  // pieces stay valid until the store changes.
  std::vector<QByteArrayView> ContentPieces(QByteArray& heads);
  // The same content deflated in parts: each container's records as the
  // container keeps them deflated (deflating and keeping those it lacks),
  // and the heads between them deflated afresh into `heads`, which must
  // outlive the list.
  std::vector<const Platform::TDeflatedPart*> DeflatedContent(std::vector<Platform::TDeflatedPart>& heads);
  QByteArray FDataSignature;
  QByteArray FArchiveSignature;
  CommonContainer<TGlobalContainer> FContainers;  // owning, registration order
  TSimpleIndex<TGlobalContainer> FTypeIndex;
  std::vector<TRepeatedIds> FRepeatedIds;
};

}  // namespace Dbstorage
