#pragma once
// The binding of the published JPK_VAT(3) schema (form "JPK_VAT", variant 3,
// schema version 1-1): the audit file of the VAT sales and purchase
// registers. It fixes the shape of the file (which elements exist, in which
// order, which may be left out, the fixed attribute texts) and the simple
// type that checks each value; it fills in no business data.
//
// Road of a document: construct a TJpkVat, Initialize it (factories, then the
// whole fixed tree), install OnValueError, let the builder set the values,
// create one TJpkVat_SprzedazWiersz or TJpkVat_ZakupWiersz per register line
// (with the root's list as parent) and mark empty parts omitted, then check
// (CheckValues) and write the root. Children are reached through the members
// named after the schema's elements; the members only point, the tree owns
// the children. Invalid values are reported by the runtime (TXsdValue), never
// by the binding.
#include "xsd/EDeclarationTypes.h"
#include "xsd/XsdAtom.h"
#include "xsd/XsdStructure.h"
#include "xsd/XsdTextValue.h"
#include "xsd/XsdValueFactory.h"

namespace JpkVat_v3_0 {

// --- Simple types of the schema (codes 272 to 282) ----------------------------

// 272: the form code, only "JPK_VAT".
class TJpkVat_KodFormularza : public TXsdString {
public:
  explicit TJpkVat_KodFormularza(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 273: the moment the file was made, 2016-07-01 00:00:00 to 2030-12-31 23:59:59.
class TJpkVat_DataCzas : public eDElem_v4_0E::TeDDataCzas {
public:
  explicit TJpkVat_DataCzas(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 274: a day of the reported period, 2016-07-01 to 2030-01-01.
class TJpkVat_Data : public eDElem_v4_0E::TeDData {
public:
  explicit TJpkVat_Data(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 275: the day of a transaction or event, 2006-01-01 to 2030-01-01.
class TJpkVat_DataT : public eDElem_v4_0E::TeDData {
public:
  explicit TJpkVat_DataT(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 276: the purpose of filing, 0 to 999.
class TJpkVat_CelZlozenia : public eDElem_v4_0E::TeDNaturalny {
public:
  explicit TJpkVat_CelZlozenia(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 277: the name of the system the data comes from, 1 to 240 characters.
class TJpkVat_NazwaSystemu : public TXsdToken {
public:
  explicit TJpkVat_NazwaSystemu(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 278: an amount: at most 18 digits, rounded to 2 decimals, no bounds.
class TJpkVat_Kwotowy : public TXsdDecimal {
public:
  explicit TJpkVat_Kwotowy(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 279: a natural number from 1 (row numbers and counts).
class TJpkVat_NaturalnyJPK : public eDElem_v4_0E::TeDNaturalny {
public:
  explicit TJpkVat_NaturalnyJPK(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 280: a single-line text of 1 to 256 characters.
class TJpkVat_ZnakowyJPK : public TXsdToken {
public:
  explicit TJpkVat_ZnakowyJPK(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 281: an e-mail address of 5 to 50 characters.
class TJpkVat_AdresEmail : public TXsdToken {
public:
  explicit TJpkVat_AdresEmail(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 282: the taxpayer's full name, 1 to 240 characters (the schema's limit).
class TJpkVat_PelnaNazwa : public TXsdToken {
public:
  explicit TJpkVat_PelnaNazwa(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

class TJpkVatValueFactory : public TXsdValueFactory {
public:
  // Codes 272 to 282; null for every other code.
  TXsdValuePtr CreateValue(quint32 code, TXsdAtom* owner) override;
};

// --- Elements -----------------------------------------------------------------

// "Naglowek": the form code with its two fixed attributes, the variant (only
// 3), the purpose, the moment of making and the period.
class TJpkVat_Naglowek : public TXsdElement {
public:
  TJpkVat_Naglowek(TXsdAtom* parent, const QString& name);
  ~TJpkVat_Naglowek() override;

  TXsdElement* KodFormularza;
  TXsdElement* WariantFormularza;
  TXsdElement* CelZlozenia;
  TXsdElement* DataWytworzeniaJPK;
  TXsdElement* DataOd;
  TXsdElement* DataDo;
  TXsdElement* NazwaSystemu;
};

// "Podmiot1": the taxpayer; "Email" may be left out.
class TJpkVat_Podmiot : public TXsdElement {
public:
  TJpkVat_Podmiot(TXsdAtom* parent, const QString& name);
  ~TJpkVat_Podmiot() override;

  TXsdElement* NIP;
  TXsdElement* PelnaNazwa;
  TXsdElement* Email;
};

// One line of the sales register. The date of sale and every amount box may
// be left out; the net and tax boxes of one rate must come together (K_15
// with K_16 ...), which the builder sees to.
class TJpkVat_SprzedazWiersz : public TXsdElement {
public:
  // Made by the builder with the root's SprzedazWiersz list as parent and the
  // list's name as name; becomes the list's last row.
  TJpkVat_SprzedazWiersz(TXsdAtom* parent, const QString& name);
  ~TJpkVat_SprzedazWiersz() override;

  TXsdElement* LpSprzedazy;
  TXsdElement* NrKontrahenta;
  TXsdElement* NazwaKontrahenta;
  TXsdElement* AdresKontrahenta;
  TXsdElement* DowodSprzedazy;
  TXsdElement* DataWystawienia;
  TXsdElement* DataSprzedazy;
  TXsdElement* K_10;
  TXsdElement* K_11;
  TXsdElement* K_12;
  TXsdElement* K_13;
  TXsdElement* K_14;
  TXsdElement* K_15;
  TXsdElement* K_16;
  TXsdElement* K_17;
  TXsdElement* K_18;
  TXsdElement* K_19;
  TXsdElement* K_20;
  TXsdElement* K_21;
  TXsdElement* K_22;
  TXsdElement* K_23;
  TXsdElement* K_24;
  TXsdElement* K_25;
  TXsdElement* K_26;
  TXsdElement* K_27;
  TXsdElement* K_28;
  TXsdElement* K_29;
  TXsdElement* K_30;
  TXsdElement* K_31;
  TXsdElement* K_32;
  TXsdElement* K_33;
  TXsdElement* K_34;
  TXsdElement* K_35;
  TXsdElement* K_36;
  TXsdElement* K_37;
  TXsdElement* K_38;
  TXsdElement* K_39;
};

// The sales rows; written without a wrapper, directly under the root.
class TJpkVat_SprzedazWiersz_List : public TXsdElementsList {
public:
  TJpkVat_SprzedazWiersz_List(TXsdAtom* parent, const QString& name);
  ~TJpkVat_SprzedazWiersz_List() override;
};

// "SprzedazCtrl": the row count and the output tax of the sales register.
class TJpkVat_SprzedazCtrl : public TXsdElement {
public:
  TJpkVat_SprzedazCtrl(TXsdAtom* parent, const QString& name);
  ~TJpkVat_SprzedazCtrl() override;

  TXsdElement* LiczbaWierszySprzedazy;
  TXsdElement* PodatekNalezny;
};

// One line of the purchase register; the date of receipt and every amount
// box may be left out (K_43 with K_44, K_45 with K_46).
class TJpkVat_ZakupWiersz : public TXsdElement {
public:
  // Made by the builder with the root's ZakupWiersz list as parent.
  TJpkVat_ZakupWiersz(TXsdAtom* parent, const QString& name);
  ~TJpkVat_ZakupWiersz() override;

  TXsdElement* LpZakupu;
  TXsdElement* NrDostawcy;
  TXsdElement* NazwaDostawcy;
  TXsdElement* AdresDostawcy;
  TXsdElement* DowodZakupu;
  TXsdElement* DataZakupu;
  TXsdElement* DataWplywu;
  TXsdElement* K_43;
  TXsdElement* K_44;
  TXsdElement* K_45;
  TXsdElement* K_46;
  TXsdElement* K_47;
  TXsdElement* K_48;
  TXsdElement* K_49;
  TXsdElement* K_50;
};

// The purchase rows; written without a wrapper, directly under the root.
class TJpkVat_ZakupWiersz_List : public TXsdElementsList {
public:
  TJpkVat_ZakupWiersz_List(TXsdAtom* parent, const QString& name);
  ~TJpkVat_ZakupWiersz_List() override;
};

// "ZakupCtrl": the row count and the input tax of the purchase register.
class TJpkVat_ZakupCtrl : public TXsdElement {
public:
  TJpkVat_ZakupCtrl(TXsdAtom* parent, const QString& name);
  ~TJpkVat_ZakupCtrl() override;

  TXsdElement* LiczbaWierszyZakupow;
  TXsdElement* PodatekNaliczony;
};

// The root "JPK". Both control blocks may be left out (a register without
// rows has none); the rows of both lists stand directly under the root.
class TJpkVat_JPK : public TXsdDocument {
public:
  TJpkVat_JPK(const QString& name, TXsdStructure* structure);
  ~TJpkVat_JPK() override;

  TJpkVat_Naglowek* Naglowek;
  TJpkVat_Podmiot* Podmiot1;
  TJpkVat_SprzedazWiersz_List* SprzedazWiersz;
  TJpkVat_SprzedazCtrl* SprzedazCtrl;
  TJpkVat_ZakupWiersz_List* ZakupWiersz;
  TJpkVat_ZakupCtrl* ZakupCtrl;
};

// The document structure of one JPK_VAT(3) file.
class TJpkVat : public TXsdStructure {
public:
  TJpkVat();

  // The runtime factory, then the e-declaration types, the tax offices, the
  // countries and this schema's types.
  TXsdValueFactory* CreateFactories() override;
  // A TJpkVat_JPK named "JPK" with the default namespace of the schema and the
  // prefixes "etd" and "xsd" declared.
  TXsdDocument* CreateRoot() override;
  ~TJpkVat() override;

  // The root as a TJpkVat_JPK; null before Initialize.
  virtual TJpkVat_JPK* GetJPK() const;
};

} // namespace JpkVat_v3_0
