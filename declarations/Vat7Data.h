#pragma once
// The content of one VAT-7 / VAT-7K declaration, one class per form version.
//
// TVat7DataBase holds the code the versions share: it declares the version's
// properties in id order from the version's layout (Vat7Layout.h) and owns
// them, and unless made bare it owns the taxpayer block, a TCompany linked
// under the id of its last property. Amounts are Currency, whole złoty once
// RoundAmounts has run; the derived fields are not held here (the owning
// declaration works them out).
//
// The version classes TVat7Data (base, object type 30), TVat7_v15Data (52),
// TVat7_v16Data (54), TVat7_v17Data (56) and TVat7_v18Data (61) differ only in
// their layout. The objects live in memory only: the store keeps no container
// for their types. Fields are reached by TVat7Field; an accessor of a field
// the version lacks gives null. Nothing here throws.
#include "datacore/BasicDataObject.h"
#include "datacore/TypedProperties.h"
#include "declarations/Vat7Layout.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Zkdataspace {

class TCompany;

class TVat7DataBase : public TBasicDataObject {
public:
  ~TVat7DataBase() override;

  // Sets every amount, the additional-information and attachment flags and
  // the VAT-ZD count to 0 or false; from version 15 on also empties the
  // signer's texts. The header, the date of filling, the link and the
  // taxpayer block stay (and in the base version the signer's texts).
  virtual void ClearAmounts();
  // Every amount becomes whole złoty, halves away from zero.
  virtual void RoundAmounts();

  TVat7Version GetVersion() const { return FVersion; }
  bool HasField(TVat7Field field) const { return FFields[Index(field)] != nullptr; }
  // The field's property, or null when the version lacks the field or the
  // field is of another kind.
  TCurrencyProperty* Amount(TVat7Field field) const;
  TBooleanProperty* Flag(TVat7Field field) const;
  TVarcharProperty* Text(TVat7Field field) const;
  TUnsignedIntegerProperty* Number(TVat7Field field) const;
  // The amount of the field, 0 when the version lacks it.
  Currency AmountOf(TVat7Field field) const;

  // The fields every version holds.
  TBooleanProperty& Quarterly() const { return *Flag(TVat7Field::Quarterly); }
  TUnsignedIntegerProperty& Month() const { return *Number(TVat7Field::Month); }
  TUnsignedIntegerProperty& Quarter() const { return *Number(TVat7Field::Quarter); }
  TUnsignedIntegerProperty& Year() const { return *Number(TVat7Field::Year); }
  TVarcharProperty& TaxOffice() const { return *Text(TVat7Field::TaxOffice); }
  TBooleanProperty& Correction() const { return *Flag(TVat7Field::Correction); }
  TVarcharProperty& SignerFirstName() const { return *Text(TVat7Field::SignerFirstName); }
  TVarcharProperty& SignerLastName() const { return *Text(TVat7Field::SignerLastName); }
  TVarcharProperty& SignerPhone() const { return *Text(TVat7Field::SignerPhone); }
  TDateProperty& FillingDate() const { return *FFillingDate; }

  TCompany* Company = nullptr;  // the taxpayer block, owned as sub-object; null when bare

protected:
  TVat7DataBase(TVat7Version version, TBasicDataObject* parent, std::uint16_t linkColumn, bool bare);

private:
  static std::size_t Index(TVat7Field field) { return static_cast<std::size_t>(field); }
  template <class TKind>
  TKind* As(TVat7Field field) const;

  TVat7Version FVersion;
  std::vector<std::unique_ptr<TObjectProperty>> FProperties;  // in id order
  std::array<TObjectProperty*, static_cast<std::size_t>(TVat7Field::Count)> FFields{};
  TDateProperty* FFillingDate = nullptr;
};

// The data class of one version: TVat7DataBase with the version's layout.
template <TVat7Version Version>
class TVat7DataOf : public TVat7DataBase {
public:
  static constexpr TVat7Version FormVersion = Version;

  explicit TVat7DataOf(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false)
      : TVat7DataBase(Version, parent, linkColumn, bare) {}
};

class TVat7Data : public TVat7DataOf<TVat7Version::Base> {
public:
  using TVat7DataOf::TVat7DataOf;
};
class TVat7_v15Data : public TVat7DataOf<TVat7Version::V15> {
public:
  using TVat7DataOf::TVat7DataOf;
};
class TVat7_v16Data : public TVat7DataOf<TVat7Version::V16> {
public:
  using TVat7DataOf::TVat7DataOf;
};
class TVat7_v17Data : public TVat7DataOf<TVat7Version::V17> {
public:
  using TVat7DataOf::TVat7DataOf;
};
class TVat7_v18Data : public TVat7DataOf<TVat7Version::V18> {
public:
  using TVat7DataOf::TVat7DataOf;
};

}  // namespace Zkdataspace
