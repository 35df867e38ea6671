#pragma once
// Partners (co-owners) of a company kept as a partnership.
//
// TPartner (type 23) owns the partner's own monthly contributions in a
// TContributions linked at 420, made with the partner unless it is made bare
// (then null). A company holds its partners in a TPartnersList. Nothing here
// throws.
#include "datacore/BasicDataObject.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"
#include "foundation/Currency.h"

#include <cstdint>

namespace Zkdataspace {

class TCompany;
class TContributions;

class TPartner : public TBasicDataObject {
public:
  explicit TPartner(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // First name and last name, one space between, each only when not blank.
  virtual QString GetFullName() const;
  // One line: street, house number, "/" flat number, postal code, city; the
  // blank parts left out with their separators.
  virtual QString GetAddress() const;
  // Same first name, last name and NIP, byte for byte.
  virtual bool IsSamePerson(const TPartner& other) const;

  TUnsignedIntegerProperty CompanyId;  // 402: the owning company (link of its partners list)
  TVarcharProperty FirstName;          // 403
  TVarcharProperty LastName;           // 404
  TDateProperty BirthDate;             // 405
  TVarcharProperty VatId;              // 406: NIP
  TVarcharProperty Regon;              // 407
  TVarcharProperty Pesel;              // 408
  TVarcharProperty Street;             // 409
  TVarcharProperty House;              // 410
  TVarcharProperty Flat;               // 411
  TVarcharProperty City;               // 412
  TVarcharProperty Zip;                // 413
  TVarcharProperty Post;               // 414
  TVarcharProperty State;              // 415: country
  TVarcharProperty Voivodship;         // 416
  TVarcharProperty County;             // 417
  TVarcharProperty Commune;            // 418
  TDoubleProperty Share;               // 419: share in the partnership, 1.0 = the whole
  TUnsignedIntegerProperty ContributionsId;  // 420: the owned contributions

  TContributions* Contributions = nullptr;  // owned as sub-object; null when bare
};

class TPartnersList : public TItemsListBase<TPartner, 23, 23> {
public:
  explicit TPartnersList(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0);

  // The owner as a company, or null.
  virtual TCompany* GetCompany() const;
  // The same persons in the same order, over the partners not marked deleted.
  virtual bool IsSamePartnersList(const TPartnersList& other) const;
  // The first partner not marked deleted who is the same person, or null.
  virtual TPartner* FindSamePerson(const TPartner& partner) const;

  // The shares of the partners not marked deleted, summed.
  double SharesTotal() const;
  // True when the partners not marked deleted hold the whole company between
  // them, or when there are none. A share is typed with four decimals of a
  // percent, so thirds (33,3333 % three times) count as the whole: the sum
  // may miss 1.0 by the rounding of each share, half a unit of the fourth
  // decimal of a percent.
  bool SharesAddUp() const;
};

// A share is typed as a percentage with this many decimals.
inline constexpr int PartnerShareDecimals = 4;
// The largest share a partner can hold: the whole company.
inline constexpr double MaxPartnerShare = 1.0;

// The partner's part of an amount of the partnership (a month's revenue, its
// costs, a column): the amount times the share (property 419, a fraction
// kept as a percentage of four decimals over 100) taken exactly and rounded
// once to the grosz, a half away from zero. When the shares of the partners
// not marked deleted add up to the whole (SharesAddUp), the last of them
// takes what the others' parts leave, so the parts add up to the amount
// (three thirds of 100.00 give 33.33, 33.33 and 33.34).
Currency PartnerPart(Currency amount, const TPartner& partner);

// A share as the partner windows show it: the percentage with at most four
// decimals, in the shortest form, with the regional decimal separator (1.0
// is "100").
QString PartnerShareText(double share);

}  // namespace Zkdataspace
