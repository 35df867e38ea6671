#pragma once
// TBasicDataObject: the base of every persistent business object.
//
// An object has a 16-bit object type number, a 32-bit id in storage (0 until
// stored), its typed properties in declaration order, the sub-objects that
// belong to it, the flags its lists and the storage keep, and four column sets
// that restrict which columns are stored and retrieved.
//
// Sub-objects: a sub-object stands in its parent's SubObjects and has Parent
// set to it. A plain sub-object is linked through the parent's property whose
// column id is the sub-object's LinkColumn (that property holds the
// sub-object's id); an object list (TBasicObjectList) as a sub-object is linked
// the other way round, its LinkColumn naming the column of its items that
// holds the parent's id. A referential sub-object only refers to an object
// stored elsewhere: the parent never inserts, updates or deletes it.
//
// Flags: Inserted, Deleted and Changed drive saving by the lists; Selected is
// the lists' selection; Referential marks an object that only refers to stored
// data; Bare, a separate mark, says the object was made without its owned
// sub-objects and item lists (the store's copies are made so).
//
// Copying (Assign, CopyValues, AssignAsNew, AssignValues) works between
// objects of one type number only and pairs properties by their place in the
// property list (by column id where two objects' lists differ) and
// sub-objects by their place in SubObjects, when both have as many.
//
// Ownership: the object owns its sub-objects (they are destroyed with it) and
// not its declared properties, which are data members of the derived class. An
// object destroyed on its own takes itself out of its parent's sub-object
// list, so the parent never keeps a pointer to it.
//
// Stream record: the 4-byte little-endian id, then every property's own
// encoding in list order; sub-objects keep records of their own. Reading
// follows the version rule of the block's data-format signature, so a block
// written before a property existed leaves it at its initial value.
//
// Object XML: an "object" element around a "record" element per object, with
// a "fld" element per property and the sub-objects' records inside; the writer
// puts plain sub-objects before object lists, the order in which the readers
// hand records out.
//
// Throws: Clone and the copies raise what the property kinds raise while
// converting values; reading a stream record raises
// Dbstorage::ECorruptedStorage for a record cut short and writing one
// EFileError for a write the stream refuses; ReadXmlElement and ReadXmlTree
// raise Network::EInvalidResponse for a malformed record (the Text forms
// answer false instead). The persistence operations pass on what the object
// server raises (Network::EDatabaseError for a refused request or a store
// error, Network::EInvalidResponse for a malformed answer, EAbstractError
// while no server is installed).
#include "datacore/CommonContainer.h"
#include "datacore/ObjectProperty.h"
#include "datacore/SmartColsRange.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QIODevice;
class TDBAppProject;
class TUndoAction;
struct TDuplicationParams;

namespace Platform {
class TXmlElement;
}

// The property list of a business object. Objects of one type declare the
// same properties, so the list is sized once from what earlier objects of the
// type declared instead of growing step by step: with an object for every
// stored record, the spare room of a doubling list would cost more than some
// of the properties.
class TPropertyList : public CommonContainer<TObjectProperty> {
public:
  void Reserve(int count) { Items.reserve(static_cast<std::size_t>(count)); }
};

class TBasicDataObject {
public:
  // A column/value pair as objects hand values to requests.
  struct TDBField {
    std::int32_t Column = 0;
    QString Value;  // the property's storage text
    std::int32_t Type = 0;
  };

  // Flags of ResetFlags, as bit values of one byte.
  static constexpr std::uint8_t FlagInserted = 2;
  static constexpr std::uint8_t FlagDeleted = 4;
  static constexpr std::uint8_t FlagChanged = 8;

  // With a parent and a link column other than 0 the object becomes the
  // parent's last sub-object; with link column 0 it only knows its parent.
  TBasicDataObject(std::uint16_t typeId, TBasicDataObject* parent, std::uint32_t linkColumn, bool referential,
                   bool bare = false);
  TBasicDataObject(const TBasicDataObject&) = delete;
  TBasicDataObject& operator=(const TBasicDataObject&) = delete;

  // Appends one pair per property, in list order (type 0).
  virtual void GetDBFields(std::vector<TDBField>& result) const;
  // Sets each property from the first pair with its column; properties
  // without a pair keep their values, pairs without a property are ignored.
  virtual void SetDBFields(const std::vector<TDBField>& fields);
  // The database client never gathers requests in batches: false.
  virtual bool SupportsBatches() const { return false; }
  // Fill the database client's request for inserting (action 4) and updating
  // (action 5) the object. Inserting sends every column; updating sends the
  // columns StoreColumns holds (all of them when it holds 0) that
  // StoreExclusions does not.
  virtual void BuildInsertRequest(const TDuplicationParams* duplication, const std::uint32_t* dictionaryParam) const;
  virtual void BuildUpdateRequest(bool dismiss, const TDuplicationParams* duplication) const;
  virtual int GetPropertyCount() const { return Properties.Count(); }
  // The property at the index; null outside 0 .. count - 1.
  virtual TObjectProperty* GetProperty(int index) const { return Properties.At(index); }
  // Every property's encoding, in list order.
  virtual void WritePropertiesToStream(QIODevice* stream) const;
  // Every property's encoding written under the data-format signature.
  virtual void ReadPropertiesFromStream(QIODevice* stream, const QByteArray& dataSignature);
  // Takes the object out of its present parent's list (not destroying it) and
  // makes it the new parent's last sub-object, whatever its LinkColumn; null
  // only detaches. Nothing happens when the parent does not change.
  virtual void SetParent(TBasicDataObject* parent);
  virtual void AddSubObject(TBasicDataObject* object);
  // Takes the sub-object out of the list; it is not destroyed.
  virtual void RemoveSubObject(TBasicDataObject* object);
  // The column sets, here and down the tree: the store columns pass to the
  // sub-objects that are not referential, the other three to every sub-object.
  virtual void SetStoreColumns(TSmartColsRange columns);
  // StoreColumns united with those of the plain sub-objects, recursively.
  virtual TSmartColsRange GetStoreColumns() const;
  virtual void SetStoreExclusions(TSmartColsRange columns);
  virtual void SetRetrieveColumns(TRetrieveColsRange columns);
  virtual void SetRetrieveExclusions(TSmartColsRange columns);
  virtual int GetSubObjectCount() const { return SubObjects.Count(); }
  // The sub-object at the index; null outside 0 .. count - 1.
  virtual TBasicDataObject* GetSubObject(int index) const { return SubObjects.At(index); }
  virtual ~TBasicDataObject();
  // A full copy of the source: its id, Inserted and Deleted, column sets,
  // ReadOnly and Referential, the sub-objects' copies, then every value.
  // Parent, LinkColumn, Changed, Selected and Position stay.
  virtual bool Assign(const TBasicDataObject* source, bool onlyStoreColumns);
  // The source's property values, here and in the sub-objects. Without
  // includeLinks the ids of this object's plain sub-objects stay; with
  // onlyStoreColumns only the columns the source's column sets store.
  virtual bool CopyValues(const TBasicDataObject* source, bool onlyStoreColumns, bool includeLinks);
  // The source's values in an object that is to be stored as new: id 0, flags
  // and column sets of a new object, not read-only, the source's Referential.
  virtual bool AssignAsNew(const TBasicDataObject* source, bool onlyStoreColumns);
  // The source's values, keeping this object's identity, flags, column sets
  // and the ids of its plain sub-objects.
  virtual bool AssignValues(const TBasicDataObject* source, bool onlyStoreColumns);
  // A new complete object of the same type, Assigned from this one, owned by
  // the caller; null when no factory makes the type.
  virtual TBasicDataObject* Clone() const;
  // A plain sub-object is linked by the column, or this object is an item of
  // an object list linked by it.
  virtual bool IsLinkColumn(unsigned columnId) const;
  // A referential plain sub-object is linked by the column.
  virtual bool IsReferentialLinkColumn(unsigned columnId) const;
  virtual bool HasSubObjects() const { return SubObjects.Count() > 0; }
  // The duplicate test of the classes the store checks; false here.
  virtual bool IsDuplicateOf(const TBasicDataObject* other) const;
  // The three-way order of object lists' sorts under the key; 0 here.
  virtual int CompareTo(const TBasicDataObject* other, int key) const;

  // Persistence through the object server. An object with properties loads,
  // inserts and updates itself through the server's direct entries; one
  // without goes by the request road, as deleting, locking and the existence
  // test always do. Server errors arrive as Network::EDatabaseError (a
  // refused request, a store error) or Network::EInvalidResponse (a malformed
  // answer) and pass through unchanged.

  // Sends the lock request for the object, then locks every sub-object.
  virtual void Lock();
  // Deletes the object (not its sub-objects) from the store; nothing for a
  // referential object.
  virtual void Delete();
  // Loads the object, then each sub-object with the same mode (a plain one
  // first takes its id from this object's link property).
  virtual void Load(std::uint32_t mode);
  // Reads a "record" element of this object's type: id, read-only mark, the
  // flags it carries, the values of its "fld" elements, then (unless the
  // record is new and skipSubRecordsWhenNew is set) its sub-records into the
  // sub-objects, plain ones first, then object lists. intoExistingItems is for
  // object lists and passes down unchanged.
  virtual void ReadXmlElement(const Platform::TXmlElement& element, bool skipSubRecordsWhenNew,
                              bool intoExistingItems);
  // The columns to retrieve or to store over the tree, each object type once:
  // a type already in types adds nothing. Column 0 means no column here.
  virtual void CollectRetrieveColumns(std::vector<std::uint32_t>& columns, std::vector<std::uint32_t>& types) const;
  virtual void CollectStoreColumns(std::vector<std::uint32_t>& columns, std::vector<std::uint32_t>& types) const;
  // Inserts the plain sub-objects that are not referential (writing their new
  // ids into the link properties), the object, then the object lists; returns
  // the object's new Id. When a step fails, every object this insertion has
  // added to the store is deleted again and the ids and link properties it set
  // are put back, so no part of a half-stored tree stays behind; the error
  // then goes on to the caller.
  virtual std::uint32_t Insert(const TDuplicationParams* duplication, const std::uint32_t* dictionaryParam);
  // Updates the object, then its plain sub-objects that are not referential
  // (each taking its id from the link property) and its object lists, those
  // with dismiss set; nothing for a referential object.
  virtual void Update(bool dismiss, const TDuplicationParams* duplication);
  // Whether the server reports the object locked; false for a referential
  // object without asking.
  virtual bool IsLocked() const;
  virtual bool ExistsInDatabase() const;
  // Clears the flags named in the set (FlagInserted, FlagDeleted,
  // FlagChanged), here and in every sub-object.
  virtual void ResetFlags(std::uint8_t flags);
  virtual void ResetState();
  // The object's stream record: its id, then WritePropertiesToStream.
  virtual void WriteToStream(QIODevice* stream) const;
  // The same record put at `out` when it fits before `end`; returns where it
  // ends, or null when it does not fit (the room may then hold a part of it).
  char* PutRecordTo(char* out, char* end) const;
  // Reads the id, then ReadPropertiesFromStream with the signature.
  virtual void ReadFromStream(QIODevice* stream, const QByteArray& dataSignature);
  // Undo steps (see UndoAction.h). Undo takes a value step back by copying
  // the snapshot's values; lists also undo their removal and addition steps.
  virtual void Undo(TUndoAction* action);
  // The action's snapshot takes this object's values, links included.
  virtual void StoreUndoSnapshot(TUndoAction* action);
  virtual void RestoreUndoSnapshot(TUndoAction* action);
  // Records a value step through the project above the object: a bare
  // object of the type holding the object's present values (its own, since a
  // bare object has no sub-objects). Null, with nothing recorded, when the
  // object has no project or the project records nothing.
  virtual TUndoAction* RecordUndo();
  // RecordUndo in a group of its own with the tag; nothing without a project.
  virtual void RecordUndoStep(std::int32_t tag);
  // Appends the property unless it is listed already; returns its index.
  virtual int AddProperty(TObjectProperty* property);
  // The first property with the column id, or null.
  virtual TObjectProperty* FindProperty(unsigned columnId) const;
  virtual int IndexOfProperty(unsigned columnId) const;
  // Empties every value except the ids of the plain sub-objects that are not
  // referential, here and in every sub-object.
  virtual void ClearValues();
  // The sub-object of the type that comes n-th (from 0) among its siblings of
  // that type; recursive: looked for in each sub-object's tree after it, each
  // level counting on its own. Null when there is none.
  virtual TBasicDataObject* FindSubObject(unsigned typeId, unsigned n, bool recursive) const;
  // Appends every object of the type in the tree below, depth first: the
  // items of object lists that are not marked deleted, and plain sub-objects
  // whatever their flags. This object itself is never appended.
  virtual void CollectItemsOfType(unsigned typeId, std::vector<TBasicDataObject*>& result) const;
  // Appends the object's XML lines, one element a line: the declaration and
  // the "object" element when the object has no parent or asRoot is set; full
  // adds "referential" and "linkcolumn" to records and "type" to fields.
  virtual void WriteXml(QStringList& lines, bool asRoot, bool full) const;
  // Parses the UTF-8 text and reads the root's first child element with
  // ReadXmlElement; false, never an exception, when that fails or when the
  // elements below the root nest deeper than MaxXmlDepth.
  virtual bool ReadXmlText(const QByteArray& text, bool intoExistingItems);
  // Element levels below the root that the text readers accept: far above
  // any object tree, far below what would exhaust the stack.
  static constexpr int MaxXmlDepth = 256;
  // As ReadXmlText, building the object with ReadXmlTree.
  virtual bool ReadXmlTreeText(const QByteArray& text);
  // Builds a generic object from a "record" element: type, id and flags, a
  // property of the field's kind for every "fld" that names its type, and a
  // generic sub-object or object list for every sub-record (plain records
  // first; reading stops at a plain record after a list record). Meant for a
  // fresh object of type 0; what it makes is added to what the object holds.
  virtual void ReadXmlTree(const Platform::TXmlElement& element);
  virtual bool IsNotDeleted() const { return !Deleted; }
  // The nearest ancestor that is a project, starting at Parent; null when
  // there is none.
  virtual TDBAppProject* GetProject() const;

  TPropertyList Properties;                      // not owning: declared properties are members
  CommonContainer<TBasicDataObject> SubObjects;  // owning
  TBasicDataObject* Parent;                      // not owned
  std::uint32_t Id = 0;
  std::uint16_t TypeId;
  bool ReadOnly = false;
  TSmartColsRange StoreColumns;
  TSmartColsRange StoreExclusions;
  TRetrieveColsRange RetrieveColumns;
  TSmartColsRange RetrieveExclusions;
  bool Inserted = false;
  bool Deleted = false;
  bool Changed = true;
  std::uint16_t LinkColumn = 0;
  bool Referential;
  bool Selected = false;
  std::int32_t Position = 0;
  // Made without its owned sub-objects and item lists.
  bool Bare;
  // A value of the code that sets it; not a property, so it is never stored,
  // read or copied. 0 after construction.
  std::int32_t Tag = 0;

protected:
  // Takes every sub-object for which `which` holds out of SubObjects in one
  // pass and destroys it, so that dropping many sub-objects costs one walk of
  // the list instead of one search each.
  void DestroySubObjects(const std::function<bool(const TBasicDataObject*)>& which);

private:
  // Sets the properties from the "record" elements of a get-object answer.
  void ReadLoadAnswer(const QByteArray& answer);
  // A "fld" element that has both "column" and "value" becomes a pair; the
  // value has its references decoded unless this object's property of the
  // column is a blob.
  void TakeField(const Platform::TXmlElement& field, std::vector<TDBField>& fields) const;
  // The property of this object that holds the plain sub-object's id; raises
  // when the sub-object's link column names none.
  TObjectProperty* LinkPropertyOf(const TBasicDataObject* subObject) const;
  // The plain sub-object's id from the link property, before it is loaded or
  // updated.
  void TakeSubObjectId(TBasicDataObject* subObject) const;
  std::uint32_t InsertTree(const TDuplicationParams* duplication, const std::uint32_t* dictionaryParam);

  // Whether the copy of values may take the column from the source.
  bool TakesColumn(const TBasicDataObject* source, const TObjectProperty* property, bool onlyStoreColumns,
                   bool includeLinks) const;
  // The source's property that pairs with this object's property at index.
  const TObjectProperty* CounterpartOf(const TBasicDataObject* source, int index) const;
  bool SameSubObjectCount(const TBasicDataObject* source) const;

  // Whether this object stands in Parent's sub-object list, so that its
  // destruction must take it out. An object made with a parent and link
  // column 0 does not, and never touches a parent that may be gone.
  bool FInParentList = false;
};
