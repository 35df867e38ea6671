#pragma once
// TBasicObjectList: a business object whose content is an ordered list of
// other business objects, its items (the months of a book, the entries of a
// month, the VAT items of an entry).
//
// Items stand twice: in SubObjects, which owns them (each has the list as its
// Parent), and in Items, which only orders them and does not own them. The
// list's TypeId is the items' type (0xffff: items of any type); its LinkColumn
// names the items' property that receives the parent's id when they are
// saved, ParentTypeColumn the one that receives the parent's type number
// (0: none).
//
// This declaration holds what the base object's tree walks need: the items in
// order, attaching an item and letting one go. Throws nothing of its own.
#include "datacore/BasicDataObject.h"

#include <cstdint>

class TBasicObjectList : public TBasicDataObject {
public:
  static constexpr std::uint16_t AnyType = 0xffff;

  // With a parent and a link column other than 0 the list becomes the
  // parent's sub-object.
  TBasicObjectList(std::uint16_t itemTypeId, TBasicDataObject* parent, std::uint16_t linkColumn,
                   std::uint32_t parentTypeColumn);
  // An item that leaves the list's sub-objects (moved to another parent, or
  // destroyed on its own) leaves Items too, so Items never holds an object
  // the list does not own.
  void RemoveSubObject(TBasicDataObject* object) override;
  ~TBasicObjectList() override;

  // Entries of Items, deleted ones included.
  virtual int GetCount() const { return Items.Count(); }
  // The item at the index; null outside 0 .. count - 1.
  virtual TBasicDataObject* GetItem(int index) const { return Items.At(index); }
  // Attaches an item of the list's type (any type in a list of AnyType) as
  // the last one; an item of another type is left alone.
  virtual void AddItem(TBasicDataObject* item);

  std::uint32_t ParentTypeColumn;
  CommonContainer<TBasicDataObject> Items;  // not owning: the items are owned as sub-objects
};
