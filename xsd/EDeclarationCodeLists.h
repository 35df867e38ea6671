#pragma once
// The code lists of the published e-declaration schemas: one value class per
// list, accepting exactly the codes of its list (compared exactly, letter case
// included: "pln" is no currency, "GR" no member state), and a value factory
// per schema. The codes come from tables generated from the schemas
// (xsd/tools/gen_code_lists.py); every value of a list shares one
// enumeration, so a document or a picker pays for the 400 tax offices once.
// An owner-less value lists the items for a picker, in list order.
#include "xsd/XsdTextValue.h"
#include "xsd/XsdValueFactory.h"

// Country features of 2013-05-23, codes 224 to 229.
namespace eDKodyCechKraj_v3_0E {

// 224: countries outside the Union. Its enumeration is empty, so it takes any
// text; this binding has always been that lenient and no document of the
// program uses the type.
class TeDCountryCodeExMS_Type : public TXsdString {
public:
  explicit TeDCountryCodeExMS_Type(TXsdAtom* owner);
};

// 225: the 32 member-state codes in VAT notation (Greece "EL").
class TeDMSCountryCode_Type : public TXsdString {
public:
  explicit TeDMSCountryCode_Type(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 226: the 166 ISO 4217 currency codes of the list.
class TeDCurrCode_Type : public TXsdString {
public:
  explicit TeDCurrCode_Type(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 227: the 13 currencies of the member states.
class TeDMSCurrCode_Type : public TXsdString {
public:
  explicit TeDMSCurrCode_Type(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 228: the same without "PLN".
class TeDMSCurrCodeExPLN_Type : public TXsdString {
public:
  explicit TeDMSCurrCodeExPLN_Type(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 229: the 25 language codes of the Union, in lower case.
class TeDEULanguageCode_Type : public TXsdString {
public:
  explicit TeDEULanguageCode_Type(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

class TeDKodyCechKrajValueFactory : public TXsdValueFactory {
public:
  // Codes 224 to 229; null for every other code.
  TXsdValuePtr CreateValue(quint32 code, TXsdAtom* owner) override;
};

} // namespace eDKodyCechKraj_v3_0E

// Countries, version 4-1E, code 240.
namespace eDKodyKraj_v4_1E {

// 240: the 249 two-letter country codes in the order of the countries' Polish
// names. Not the pattern type eDElem_v4_0E::TeDKodKraju of the same name.
class TeDKodKraju : public TXsdNormalizedString {
public:
  explicit TeDKodKraju(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

class TeDKodyKrajValueFactory : public TXsdValueFactory {
public:
  // Code 240; null for every other code.
  TXsdValuePtr CreateValue(quint32 code, TXsdAtom* owner) override;
};

} // namespace eDKodyKraj_v4_1E

// Tax offices, version 4-0E, code 192.
namespace eDUs_v4_0E {

// 192: the 400 four-digit office codes in ascending order, each described by
// the office's full name.
class TeDKodUS : public TXsdString {
public:
  explicit TeDKodUS(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

class TeDUsValueFactory : public TXsdValueFactory {
public:
  // Code 192; null for every other code.
  TXsdValuePtr CreateValue(quint32 code, TXsdAtom* owner) override;
};

} // namespace eDUs_v4_0E
