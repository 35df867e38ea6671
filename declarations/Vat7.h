#pragma once
// The VAT-7 / VAT-7K declarations, one class per form version.
//
// TVat7Declaration holds the code the versions share: it owns the data object
// of its version (linked under the version's link id; null when made bare),
// computes it from the VAT records of ledger books for one month or quarter,
// and works out the derived fields of the form from the stored ones on every
// call (never stored, never rounded: the stored amounts are whole złoty after
// the computation or as the user typed them).
//
// The version classes TVat7, TVat7_v15, TVat7_v16, TVat7_v17 and TVat7_v18 only
// make their data object. Declarations live in memory while one declaration
// is prepared and are never stored. The computation throws nothing but the
// Currency range errors of its sums; what it cannot place it lists.
#include "declarations/Vat7Data.h"
#include "foundation/Currency.h"
#include "foundation/DateTime.h"
#include "ledger/Declaration.h"
#include "ledger/VatLineField.h"


#include <cstdint>
#include <memory>
#include <vector>

namespace Zkdataspace {

class TBookItem;
class TBooksList;
class TCompany;
class TVatRecord;

class TVat7Declaration : public TDeclaration {
public:
  // The taxpayer block of the data object (not a copy); null when bare.
  virtual TCompany* GetCompany() const;
  virtual Currency GetTotalNetBase() const;
  // Output taxes less the taxes on means of transport and motor fuels.
  virtual Currency GetTotalOutputTax() const;
  virtual Currency GetTotalInputTax() const;
  // Output less input tax, less the cash-register amount deducted and the tax
  // covered by a waiver, when output exceeds input; else 0. Not clamped.
  virtual Currency GetTaxPayable() const;
  // Input less output tax, plus the cash-register amount refunded, when input
  // is not below output; else 0.
  virtual Currency GetInputTaxSurplus() const;
  // The plain sum of the refund parts.
  virtual Currency GetRefundTotal() const;
  // The surplus less the refund total; not clamped.
  virtual Currency GetSurplusToCarryForward() const;
  virtual bool IsAvailable() const { return true; }
  // Fills the period fields and every amount from the books' VAT records
  // settled from dateFrom to dateTo (date parts, both included). dateFrom and
  // dateTo bound one calendar month or quarter. The tax office, the purpose,
  // the date of filling and the taxpayer block are left as they are; the
  // amounts the user enters stay 0. The items whose rate has no position in
  // the version are listed in GetUnplacedItems, in the order of the walk.
  virtual void Compute(TDateTime dateFrom, TDateTime dateTo, const TBooksList& books);
  // The items the last Compute could not place (empty before the first).
  const std::vector<TUnplacedVatLine>& GetUnplacedItems() const { return FUnplacedItems; }

  TVat7Version GetVersion() const { return FVersion; }

  TUnsignedIntegerProperty DataLink;  // the link id of the data object
  TVat7DataBase* Vat7Data = nullptr;  // owned as sub-object; null when bare

protected:
  TVat7Declaration(TVat7Version version, TBasicDataObject* parent, std::uint16_t linkColumn, bool bare);

private:
  Currency Amount(TVat7Field field) const;
  // Adds one kept record's items to the positions its qualification, the
  // items' rates and the version's rules choose.
  void Distribute(const TBookItem& entry, const TVatRecord& record);
  void Add(TVat7Field field, Currency value);

  TVat7Version FVersion;
  std::vector<TUnplacedVatLine> FUnplacedItems;
};

// The declaration class of one version: it makes the data object of its
// version (TData) unless made bare.
template <class TData>
class TVat7DeclarationOf : public TVat7Declaration {
public:
  explicit TVat7DeclarationOf(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false)
      : TVat7Declaration(TData::FormVersion, parent, linkColumn, bare) {
    if (!bare) {
      Vat7Data = new TData(this, Vat7DataLinkId(GetVersion()));
    }
  }
};

class TVat7 : public TVat7DeclarationOf<TVat7Data> {
public:
  using TVat7DeclarationOf::TVat7DeclarationOf;
};
class TVat7_v15 : public TVat7DeclarationOf<TVat7_v15Data> {
public:
  using TVat7DeclarationOf::TVat7DeclarationOf;
};
class TVat7_v16 : public TVat7DeclarationOf<TVat7_v16Data> {
public:
  using TVat7DeclarationOf::TVat7DeclarationOf;
};
class TVat7_v17 : public TVat7DeclarationOf<TVat7_v17Data> {
public:
  using TVat7DeclarationOf::TVat7DeclarationOf;
};
class TVat7_v18 : public TVat7DeclarationOf<TVat7_v18Data> {
public:
  using TVat7DeclarationOf::TVat7DeclarationOf;
};

// A new declaration of the version with its data object and taxpayer block,
// without parent, as the VAT-7 action makes it.
std::unique_ptr<TVat7Declaration> CreateVat7Declaration(TVat7Version version);

// The VAT-7 objects the ledger's factory leaves to this subsystem: the data
// objects of types 30, 52, 54, 56 and the declarations of types 31, 53, 55,
// 57, made without parent and link, owned by the caller. Null for every other
// type, 61 (the version-18 data) included: that one exists only inside a
// TVat7_v18.
TBasicDataObject* CreateVat7Object(std::uint16_t typeId, bool bare);

}  // namespace Zkdataspace
