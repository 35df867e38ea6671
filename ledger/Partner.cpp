#include "ledger/Partner.h"

#include "foundation/Clock.h"
#include "ledger/Contributions.h"
#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

TPartner::TPartner(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::Partner, parent, linkColumn, false, bare),
      CompanyId(this, 0, 402),
      FirstName(this, QString(), 403),
      LastName(this, QString(), 404),
      BirthDate(this, Date(), 405),
      VatId(this, QString(), 406),
      Regon(this, QString(), 407),
      Pesel(this, QString(), 408),
      Street(this, QString(), 409),
      House(this, QString(), 410),
      Flat(this, QString(), 411),
      City(this, QString(), 412),
      Zip(this, QString(), 413),
      Post(this, QString(), 414),
      State(this, QString(), 415),
      Voivodship(this, QString(), 416),
      County(this, QString(), 417),
      Commune(this, QString(), 418),
      Share(this, 1.0, 419),
      ContributionsId(this, 0, 420) {
  if (!bare) {
    Contributions = new TContributions(this, 420);
  }
}

TPartnersList::TPartnersList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TItemsListBase<TPartner, 23, 23>(parent, linkColumn, 0) {}

}  // namespace Zkdataspace
