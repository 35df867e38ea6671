/*
 * Holds the co-owners of a partnership and splits amounts between them by their shares.
 * PartnerPart goes from a partner through its Parent to the list, and SharesAddUp there decides
 * between a plainly rounded part and the remainder for the last active partner. A part therefore
 * depends on the other partners' shares and on the list order, and nothing of it is cached. The
 * comparisons of persons and lists use names and VatId and ignore the shares.
 */
#include "ledger/Partner.h"

#include "foundation/Clock.h"
#include "foundation/FormatSettings.h"
#include "foundation/Rounding.h"
#include "ledger/Company.h"
#include "ledger/Contributions.h"
#include "ledger/ItemLists.h"
#include "ledger/ZkObjectTypes.h"

#include <cmath>

namespace Zkdataspace {

// Share starts at 1.0, so two partners left at their defaults sum to 2.0 and SharesAddUp is false
// until the shares are set.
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

namespace {

// Appends the part when it is not blank, after the separator when the text
// already holds something.
void AppendPart(QString& text, const TVarcharProperty& part, const QString& separator) {
  // The separator belongs to the part being added, so a blank part takes its separator with it and
  // the first part kept gets none: house 5 and flat 3 without a street give "5/3".
  if (part.IsBlank()) {
    return;
  }
  if (!text.isEmpty()) {
    text += separator;
  }
  text += part.AsString();
}

}  // namespace

QString TPartner::GetFullName() const {
  QString name;
  AppendPart(name, FirstName, QString());
  AppendPart(name, LastName, QStringLiteral(" "));
  return name;
}

QString TPartner::GetAddress() const {
  QString address;
  AppendPart(address, Street, QString());
  AppendPart(address, House, QStringLiteral(" "));
  AppendPart(address, Flat, QStringLiteral("/"));
  AppendPart(address, Zip, QStringLiteral(" "));
  AppendPart(address, City, QStringLiteral(" "));
  return address;
}

// Blank fields compare equal too, so two partners with no names and no VatId count as the same
// person.
bool TPartner::IsSamePerson(const TPartner& other) const {
  return FirstName.AsUTF8() == other.FirstName.AsUTF8() && LastName.AsUTF8() == other.LastName.AsUTF8() &&
         VatId.AsUTF8() == other.VatId.AsUTF8();
}

TCompany* TPartnersList::GetCompany() const { return dynamic_cast<TCompany*>(Parent); }

bool TPartnersList::IsSamePartnersList(const TPartnersList& other) const {
  const std::vector<TPartner*> mine = ActiveItems<TPartner>(*this);
  const std::vector<TPartner*> theirs = ActiveItems<TPartner>(other);
  if (mine.size() != theirs.size()) {
    return false;
  }
  // Compared position by position: the same two persons in the other order make a different list.
  // The equal sizes checked above keep the index valid for both.
  for (std::size_t i = 0; i < mine.size(); ++i) {
    if (!mine[i]->IsSamePerson(*theirs[i])) {
      return false;
    }
  }
  return true;
}

TPartner* TPartnersList::FindSamePerson(const TPartner& partner) const {
  for (TPartner* candidate : ActiveItems<TPartner>(*this)) {
    if (candidate->IsSamePerson(partner)) {
      return candidate;
    }
  }
  return nullptr;
}

double TPartnersList::SharesTotal() const {
  double total = 0.0;
  for (const TPartner* partner : ActiveItems<TPartner>(*this)) {
    total += static_cast<double>(partner->Share);
  }
  return total;
}

bool TPartnersList::SharesAddUp() const {
  const std::vector<TPartner*> partners = ActiveItems<TPartner>(*this);
  // Without this return an empty list would sum to 0 and miss the whole by 1.0.
  if (partners.empty()) {
    return true;
  }
  // Half a unit of the fourth decimal of a percent per share, as a fraction
  // of 1, with room for the sum's own double error.
  const double tolerance = static_cast<double>(partners.size()) * 0.0000005 + 1e-12;
  // Three shares of 0.333333 sum to 0.999999 and miss 1.0 by 0.000001, within the tolerance of
  // about 0.0000015 for three partners.
  return std::fabs(SharesTotal() - 1.0) <= tolerance;
}

namespace {

// The share times the amount, rounded once to the grosz.
Currency RoundedPart(Currency amount, const TPartner& partner) {
  // The percentage is taken whole (33.3333 %, never cut to 33.33 %).
  static_assert(PartnerShareDecimals <= 4, "a percentage of the share fits a Currency whole");
  // A share of 0.333333 becomes 33.3333 here; 100.00 times that over 100 is 33.3333, rounded in
  // the single step below to 33.33.
  const Currency percent(static_cast<double>(partner.Share) * 100.0);
  return Currency::MulDivRounded(amount, percent.Raw(), 100 * Currency::Scale, 2);
}

}  // namespace

Currency PartnerPart(Currency amount, const TPartner& partner) {
  const auto* list = dynamic_cast<const TPartnersList*>(partner.Parent);
  // Without a list, for a deleted partner or when the shares miss the whole, there is no remainder
  // to hand out, so the part is just rounded.
  if (list == nullptr || partner.Deleted || !list->SharesAddUp()) {
    return RoundedPart(amount, partner);
  }
  const std::vector<TPartner*> partners = ActiveItems<TPartner>(*list);
  // Compared by address, so the partner passed must be the list's own object, not a copy, to be
  // recognised as the last.
  if (partners.back() != &partner) {
    return RoundedPart(amount, partner);
  }
  Currency rest = amount;
  // The others' parts are rounded exactly as their own calls round them; any other rounding here
  // would stop the parts from adding up. The rest itself is not rounded, so fractions of a grosz
  // in the amount end up in it.
  for (std::size_t i = 0; i + 1 < partners.size(); ++i) {
    rest -= RoundedPart(amount, *partners[i]);
  }
  return rest;
}

QString PartnerShareText(double share) {
  QString text = QString::number(RoundToDecimals(share * 100.0, PartnerShareDecimals), 'f', PartnerShareDecimals);
  // The test for the point keeps the zeros of whole numbers: "50.0000" is cut to "50." and then to
  // "50", never to "5".
  while (text.contains(u'.') && text.endsWith(u'0')) {
    text.chop(1);
  }
  if (text.endsWith(u'.')) {
    text.chop(1);
  }
  // A tiny negative share rounds to "-0.0000", which the trimming leaves as "-0".
  if (text == QLatin1String("-0")) {
    text = QStringLiteral("0");
  }
  // The regional separator goes in last because the trimming above looks for the point.
  return text.replace(u'.', TFormatSettings::Current().DecimalSeparator);
}

}  // namespace Zkdataspace
