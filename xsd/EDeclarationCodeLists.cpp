/*
 * Binds the schema code lists to value classes. CodeListFacets turns a generated table into an
 * enumeration facet, each class's TypeFacets keeps the result in a function-local static, and the
 * constructor hands it to UseTypeFacets. The three factories map a schema's type codes to these
 * classes, so a new list needs its table, a class and a case in its factory.
 */
#include "xsd/EDeclarationCodeLists.h"

#include "xsd/internal/EDeclarationCodeListData.h"

namespace {

// Starts from the base facets and adds one enumeration entry per table row, in table order,
// pairing the code with its description. Both are UTF-16 texts that fromUtf16 reads up to their
// terminating NUL.
TXsdFacets CodeListFacets(const TXsdFacets& base, const TXsdCodeList& list)
{
  return DeriveFacets(base, [&list](TXsdFacets& f) {
    f.FEnumeration.reserve(size_t(list.Count));
    for (int i = 0; i < list.Count; ++i) {
      TMultiVar code;
      code.SetString(QString::fromUtf16(list.Items[i].Code));
      f.FEnumeration.emplace_back(code, QString::fromUtf16(list.Items[i].Description));
    }
  });
}

} // namespace

namespace eDKodyCechKraj_v3_0E {

// No UseTypeFacets call here, unlike its siblings: the type has no code table and stays with what
// TXsdString sets up.
TeDCountryCodeExMS_Type::TeDCountryCodeExMS_Type(TXsdAtom* owner) : TXsdString(owner) {}

TeDMSCountryCode_Type::TeDMSCountryCode_Type(TXsdAtom* owner) : TXsdString(owner)
{
  // TypeFacets is static, so it can be called while the object is still under construction.
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDMSCountryCode_Type::TypeFacets()
{
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. C++ guarantees that concurrent first calls build it only once.
  static const TXsdFacets facets = CodeListFacets(TXsdString::TypeFacets(), XsdCodeListData::MSCountryCodeItems);
  return facets;
}

TeDCurrCode_Type::TeDCurrCode_Type(TXsdAtom* owner) : TXsdString(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDCurrCode_Type::TypeFacets()
{
  static const TXsdFacets facets = CodeListFacets(TXsdString::TypeFacets(), XsdCodeListData::CurrCodeItems);
  return facets;
}

TeDMSCurrCode_Type::TeDMSCurrCode_Type(TXsdAtom* owner) : TXsdString(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDMSCurrCode_Type::TypeFacets()
{
  static const TXsdFacets facets = CodeListFacets(TXsdString::TypeFacets(), XsdCodeListData::MSCurrCodeItems);
  return facets;
}

TeDMSCurrCodeExPLN_Type::TeDMSCurrCodeExPLN_Type(TXsdAtom* owner) : TXsdString(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDMSCurrCodeExPLN_Type::TypeFacets()
{
  // Comes from a table of its own and is not filtered here from the list of type 227.
  static const TXsdFacets facets =
      CodeListFacets(TXsdString::TypeFacets(), XsdCodeListData::MSCurrCodeExPLNItems);
  return facets;
}

TeDEULanguageCode_Type::TeDEULanguageCode_Type(TXsdAtom* owner) : TXsdString(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDEULanguageCode_Type::TypeFacets()
{
  static const TXsdFacets facets =
      CodeListFacets(TXsdString::TypeFacets(), XsdCodeListData::EULanguageCodeItems);
  return facets;
}

// The codes are the schema's type numbers, not positions in a list, so they must stay as they are
// when classes are added or reordered.
TXsdValuePtr TeDKodyCechKrajValueFactory::CreateValue(quint32 code, TXsdAtom* owner)
{
  switch (code) {
  case 224: return Make<TeDCountryCodeExMS_Type>(owner);
  case 225: return Make<TeDMSCountryCode_Type>(owner);
  case 226: return Make<TeDCurrCode_Type>(owner);
  case 227: return Make<TeDMSCurrCode_Type>(owner);
  case 228: return Make<TeDMSCurrCodeExPLN_Type>(owner);
  case 229: return Make<TeDEULanguageCode_Type>(owner);
  default: return nullptr;
  }
}

} // namespace eDKodyCechKraj_v3_0E

namespace eDKodyKraj_v4_1E {

TeDKodKraju::TeDKodKraju(TXsdAtom* owner) : TXsdNormalizedString(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDKodKraju::TypeFacets()
{
  static const TXsdFacets facets = CodeListFacets(TXsdString::TypeFacets(), XsdCodeListData::KodKrajuItems);
  return facets;
}

TXsdValuePtr TeDKodyKrajValueFactory::CreateValue(quint32 code, TXsdAtom* owner)
{
  return code == 240 ? Make<TeDKodKraju>(owner) : nullptr;
}

} // namespace eDKodyKraj_v4_1E

namespace eDUs_v4_0E {

TeDKodUS::TeDKodUS(TXsdAtom* owner) : TXsdString(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDKodUS::TypeFacets()
{
  // The first call converts the whole office table; later calls return the same object without
  // touching the table again.
  static const TXsdFacets facets = CodeListFacets(TXsdString::TypeFacets(), XsdCodeListData::KodUSItems);
  return facets;
}

TXsdValuePtr TeDUsValueFactory::CreateValue(quint32 code, TXsdAtom* owner)
{
  // A null result means that the code is not a type of this schema; 240, for instance, gives null
  // here and a value in TeDKodyKrajValueFactory.
  return code == 192 ? Make<TeDKodUS>(owner) : nullptr;
}

} // namespace eDUs_v4_0E
