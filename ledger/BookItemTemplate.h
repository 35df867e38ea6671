#pragma once
// A named template of a recurring ledger entry.
//
// TBookItemTemplate (type 36) owns one complete TBookItem (with its customer
// and VAT record) linked at 743, the template's content, made with it unless
// it is made bare (then null). The owned entry belongs to no book month.
// Nothing here throws.
#include "datacore/BasicDataObject.h"
#include "datacore/TypedProperties.h"

#include <cstdint>

namespace Zkdataspace {

class TBookItem;

class TBookItemTemplate : public TBasicDataObject {
public:
  explicit TBookItemTemplate(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // Takes into the owned entry what a template carries: the entry's
  // description, amount, account, research description, remarks, customer
  // values, undefined-customer flag, VAT items (as new objects without ids),
  // VAT qualification, special qualifications and sales type. Its dates,
  // number, free column, partner fields and flags are not taken. Nothing
  // happens for a template made bare.
  virtual void AssignFromBookItem(const TBookItem& entry);

  TVarcharProperty Name;                 // 742
  TUnsignedIntegerProperty TemplateId;   // 743: the owned entry

  TBookItem* Template = nullptr;  // owned as sub-object; null when bare
};

}  // namespace Zkdataspace
