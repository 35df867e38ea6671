#include "xsd/EDeclarationStructures.h"

#include "xsd/XsdValue.h"

namespace eDStruct_v4_0E {

namespace {
// Type codes of the children: token, NIP, REGON.
constexpr quint32 TokenCode = 1;
constexpr quint32 NrNIPCode = 145;
constexpr quint32 NrREGONCode = 147;
} // namespace

TeDIdentyfikatorOsobyNiefizycznej::TeDIdentyfikatorOsobyNiefizycznej(TXsdAtom* parent, const QString& name)
    : TXsdElement(parent, name, 0)
{
  NIP = new TXsdElement(this, QStringLiteral("etd:NIP"), NrNIPCode);
  PelnaNazwa = new TXsdElement(this, QStringLiteral("etd:PelnaNazwa"), TokenCode);
  REGON = new TXsdElement(this, QStringLiteral("etd:REGON"), NrREGONCode);
  // The full name has no type of its own: a token narrowed on this element.
  if (TXsdValue* value = PelnaNazwa->GetValue()) {
    TXsdFacets& facets = value->EditFacets();
    facets.FMinLength = 1;
    facets.FMaxLength = 240;
  }
  REGON->FMinOccurs = 0;
}

TeDIdentyfikatorOsobyNiefizycznej::~TeDIdentyfikatorOsobyNiefizycznej() = default;

} // namespace eDStruct_v4_0E
