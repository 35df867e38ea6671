#pragma once
// TBasicDataObject: the base of every persistent business object.
//
// An object has a 16-bit object type number, a 32-bit id in storage (0 until
// stored), its typed properties in declaration order, the sub-objects that
// belong to it, the flags its lists and the storage keep, and four column sets
// that restrict which columns are stored and retrieved.
//
// Ownership: the object owns its sub-objects (they are destroyed with it) and
// not its declared properties, which are data members of the derived class.
// It does not take itself out of its parent's list when destroyed: whoever
// destroys a sub-object on its own takes it out first.
//
// Throws: nothing of its own.
#include "datacore/CommonContainer.h"
#include "datacore/ObjectProperty.h"
#include "datacore/SmartColsRange.h"

#include <cstdint>

class TBasicDataObject {
public:
  // With a parent and a link column other than 0 the object becomes the
  // parent's last sub-object; with link column 0 it only knows its parent.
  TBasicDataObject(std::uint16_t typeId, TBasicDataObject* parent, std::uint32_t linkColumn, bool referential);
  TBasicDataObject(const TBasicDataObject&) = delete;
  TBasicDataObject& operator=(const TBasicDataObject&) = delete;

  virtual int GetPropertyCount() const { return Properties.Count(); }
  // The property at the index; null outside 0 .. count - 1.
  virtual TObjectProperty* GetProperty(int index) const { return Properties.At(index); }
  virtual void AddSubObject(TBasicDataObject* object) { SubObjects.Add(object); }
  virtual int GetSubObjectCount() const { return SubObjects.Count(); }
  // The sub-object at the index; null outside 0 .. count - 1.
  virtual TBasicDataObject* GetSubObject(int index) const { return SubObjects.At(index); }
  virtual ~TBasicDataObject();
  // Appends the property unless it is listed already; returns its index.
  virtual int AddProperty(TObjectProperty* property);

  CommonContainer<TObjectProperty> Properties;  // not owning: declared properties are members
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
};
