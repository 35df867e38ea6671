/*
 * Defines ledger customers and their dictionary items, and decides when two customers match and
 * when one is sufficiently described.
 */
#include "ledger/Customer.h"

#include "foundation/TaxIdentifiers.h"
#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

TCustomer::TCustomer(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::Customer, parent, linkColumn, false, bare),
      Name(this, QString(), 202),
      Address(this, QString(), 203),
      VatId(this, QString(), 204) {}

bool TCustomer::IsDuplicateOf(const TBasicDataObject* other) const {
  // A null pointer also fails the cast, so it is never a duplicate.
  const auto* customer = dynamic_cast<const TCustomer*>(other);
  if (customer == nullptr) {
    return false;
  }
  const QByteArray vatId = VatId.Trimmed().toUtf8();
  const QByteArray otherVatId = customer->VatId.Trimmed().toUtf8();
  // One blank id is enough to fall through to the names: "123" against no id, both named "Jan", is
  // a duplicate.
  if (!vatId.isEmpty() && !otherVatId.isEmpty()) {
    return CompareTaxIds(vatId, otherVatId) == 0;
  }
  // Two empty names compare equal too, whatever the addresses.
  return Name.LowerCase() == customer->Name.LowerCase();
}

bool TCustomer::IsIdentified() const { return !VatId.IsBlank() || (!Name.IsBlank() && !Address.IsBlank()); }

TCustomersDirItem::TCustomersDirItem(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::CustomersDirItem, parent, linkColumn, false, bare), CustomerId(this, 0, 222) {}

}  // namespace Zkdataspace
