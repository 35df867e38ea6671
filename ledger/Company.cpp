/*
 * Holds a taxpayer's identification and address data, and answers what name to show and whether
 * the data is complete. The Partnership flag steers both answers: a partnership is known by its
 * full name, a natural person by personal data. Partners and contributions are attached as
 * sub-objects unless the company is made bare.
 */
#include "ledger/Company.h"

#include "datacore/DateTimeProperties.h"
#include "ledger/Book.h"
#include "ledger/Contributions.h"
#include "ledger/Partner.h"
#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

TCompany::TCompany(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::Company, parent, linkColumn, false, bare),
      FullName(this, QString(), 332),
      FirstName(this, QString(), 333),
      LastName(this, QString(), 334),
      VatId(this, QString(), 335),
      Regon(this, QString(), 336),
      Pesel(this, QString(), 337),
      BirthDate(this, ZeroDate, 338),
      Street(this, QString(), 339),
      House(this, QString(), 340),
      Flat(this, QString(), 341),
      City(this, QString(), 342),
      Zip(this, QString(), 343),
      Post(this, QString(), 344),
      Commune(this, QString(), 345),
      County(this, QString(), 346),
      Voivodship(this, QString(), 347),
      State(this, QString(), 348),
      Partnership(this, false, 349),
      ContributionsId(this, 0, 350),
      Email(this, QString(), 351, "ZK500KRV18") {
  if (!bare) {
    Partners = new TPartnersList(this, 402);
    // The link number is that of ContributionsId, whereas the partners are linked through a
    // property of their own.
    Contributions = new TContributions(this, 350);
  }
}

// The cast gives null both for a missing parent and for an owner of another type.
TBook* TCompany::GetBook() const { return dynamic_cast<TBook*>(Parent); }

QString TCompany::GetTaxpayerName() const {
  // A partnership returns here even with a blank name, so it never falls back to first and last
  // name.
  if (Partnership || !FullName.IsBlank()) {
    return FullName.AsString();
  }
  // Trimming removes the joining space when one of the names is empty.
  return (FirstName.AsString() + QLatin1Char(' ') + LastName.AsString()).trimmed();
}

bool TCompany::IsComplete() const {
  for (const TVarcharProperty* value :
       {&VatId, &Regon, &Street, &House, &Flat, &City, &Zip, &Post, &Commune, &County, &Voivodship, &State}) {
    if (value->IsEmpty()) {
      return false;
    }
  }
  // The address and registration values checked above apply to both legal forms; from here a
  // partnership needs just its name.
  if (Partnership) {
    return !FullName.IsEmpty();
  }
  return !FirstName.IsEmpty() && !LastName.IsEmpty() && !Pesel.IsEmpty() &&
         static_cast<TDateTime>(BirthDate) != ZeroDate;
}

}  // namespace Zkdataspace
