#pragma once
// Customers (contractors) of the ledger.
//
// TCustomer (type 16): name, address and VAT id (NIP). Every ledger entry
// owns its own copy; the customers the user keeps in the dictionary are also
// stored in the customers container, each named by a TCustomersDirItem
// (type 17). The customer list, the CSV exchange and the store's duplicate
// search work on these objects.
//
// Neither class owns sub-objects; nothing here throws.
#include "datacore/BasicDataObject.h"
#include "datacore/TypedProperties.h"

#include <cstdint>

namespace Zkdataspace {

class TCustomer : public TBasicDataObject {
public:
  explicit TCustomer(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The store's duplicate test. Two customers with VAT ids are the same when
  // the ids name the same tax identifier (only letters and digits count; an
  // EU prefix counts, so "PL123" is not "123"); otherwise when their names are
  // equal in lower case. False for an object of another class.
  bool IsDuplicateOf(const TBasicDataObject* other) const override;
  // A customer with a VAT id is identified; without one it needs both a name
  // and an address. Blank (nothing but spaces) counts as missing.
  virtual bool IsIdentified() const;

  TVarcharProperty Name;     // 202: first name and surname, or name
  TTextProperty Address;     // 203: may span lines
  TVarcharProperty VatId;    // 204: NIP
};

class TCustomersDirItem : public TBasicDataObject {
public:
  explicit TCustomersDirItem(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TUnsignedIntegerProperty CustomerId;  // 222: the stored customer kept in the dictionary
};

}  // namespace Zkdataspace
