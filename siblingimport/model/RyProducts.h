#pragma once
// Products of the sibling program's data: the product or service record, the
// entries of its product directory, and a product's supplier assignments.
//
// Rydataspace::TProduct (type 17) stands in the directory and in every
// document row; unless made bare it owns its supplier assignments
// (TProductToSupplierAssignmentsList, linked by the items' 2283). A supplier
// assignment (type 100) owns the supplier's customer record (linked by 2282).
//
// Change handlers keep a stored discount within 0 .. 1 and a VAT rate never
// negative except the special rates -1, -2 and -3; they run on every set
// value, also while an object is read from XML. Nothing here raises.
#include "datacore/BasicDataObject.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"
#include "siblingimport/model/RyObjectTypes.h"
#include "foundation/Currency.h"

#include <cstdint>

namespace Rydataspace {

class TCustomer;
class TPriceList;
class TProductToSupplierAssignmentsList;

class TProduct : public TBasicDataObject {
public:
  explicit TProduct(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false,
                    bool referential = false);

  // False for another class; true when the lower-cased names agree; else
  // false when either code is blank; else whether the lower-cased codes agree.
  bool IsDuplicateOf(const TBasicDataObject* other) const override;
  virtual bool ChecksDuplicates() const { return false; }
  // Change handlers: the discount kept within 0 .. 1, the VAT rate made
  // valid; the two prices pass unchanged.
  virtual void DiscountChanging(double& value);
  virtual void NetPriceChanging(Currency& value);
  virtual void GrossPriceChanging(Currency& value);
  virtual void VatRateChanging(double& value);
  // Makes the other unit price follow the one PriceBasis names (1 net, 2
  // gross) at PriceDecimals decimals (0 counts as 2), with a negative rate
  // counted as 0; any other basis changes nothing.
  virtual void RecalculatePrices();
  virtual bool HasName() const;
  // The prices, price basis and decimals of the price list's item for this
  // product's name, when the list has one (through the change handlers);
  // nothing changes otherwise or for a null or bare price list.
  virtual void ApplyPriceList(const TPriceList* priceList);
  // Every value and link of the source, then Property475 cleared and
  // SourceProductId set to the source's id.
  virtual void AssignAsCopy(const TProduct* source);

  // The supplier assignments; null in a bare product.
  TProductToSupplierAssignmentsList* GetSupplierAssignments() const { return FSupplierAssignments; }

  TTextProperty Name;                        // 462
  TVarcharProperty Property463;              // 463
  TVarcharProperty Property464;              // 464
  TDoubleProperty Discount;                  // 465: a fraction of 1
  TCurrencyProperty NetPrice;                // 466: net unit price
  TCurrencyProperty GrossPrice;              // 467: gross unit price
  TDoubleProperty VatRate;                   // 468: percent; -1, -2, -3 special
  TUnsignedIntegerProperty PriceBasis;       // 469: 1 net price given, 2 gross price given
  TByteProperty PriceDecimals;               // 470: 0 counts as 2
  TBooleanProperty Property471;              // 471
  TVarcharProperty Code;                     // 472
  TVarcharProperty Property473;              // 473
  TVarcharProperty Property474;              // 474
  TTextProperty Property475;                 // 475: cleared by AssignAsCopy
  TUnsignedIntegerProperty SourceProductId;  // 476: the product this one was copied from
  TVarcharProperty Property477;              // 477
  TBooleanProperty Property478;              // 478

private:
  TProductToSupplierAssignmentsList* FSupplierAssignments = nullptr;  // owned as a sub-object
};

// An entry of the sibling's product directory.
class TProductsDirItem : public TBasicDataObject {
public:
  TProductsDirItem();

  TUnsignedIntegerProperty Property2272;  // 2272
};

// A supplier of a product; owns the supplier's customer record.
class TProductToSupplierAssignment : public TBasicDataObject {
public:
  explicit TProductToSupplierAssignment(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0,
                                        bool bare = false);

  // The supplier; null in a bare assignment.
  TCustomer* GetSupplier() const { return FSupplier; }

  TUnsignedIntegerProperty SupplierId;  // 2282: links the supplier (a reference)
  TUnsignedIntegerProperty ProductId;   // 2283: the product (link column of its list)

private:
  TCustomer* FSupplier = nullptr;
};

class TProductToSupplierAssignmentsList : public TItemsListBase<TProductToSupplierAssignment, RyType::ProductToSupplierAssignment, 0> {
public:
  using TItemsListBase::TItemsListBase;
};

}  // namespace Rydataspace
