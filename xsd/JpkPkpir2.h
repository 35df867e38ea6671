#pragma once
// The binding of the published JPK_PKPIR(2) schema (form "JPK_PKPIR",
// variant 2, schema version 1-0): the audit file of the revenue-and-expense
// ledger. It fixes the shape of the file (elements, their order, which may be
// left out, the fixed attribute texts) and the simple type that checks each
// value; it fills in no business data.
//
// Road of a document: construct a TJpkPkpir, Initialize it (factories, then
// the whole fixed tree), install OnValueError, let the builder fill the
// header, the taxpayer and the summary values, create one TJpkPkpir_PKPIRSpis
// per stock-taking entry and one TJpkPkpir_PKPIRWiersz per ledger entry (with
// the root's lists as parents) and mark empty parts omitted, then check
// (CheckValues) and write the root. Children are reached through the members
// named after the schema's elements; the tree owns them. Invalid values are
// reported by the runtime (TXsdValue), never by the binding.
#include "xsd/EDeclarationStructures.h"
#include "xsd/EDeclarationTypes.h"
#include "xsd/XsdAtom.h"
#include "xsd/XsdStructure.h"
#include "xsd/XsdTextValue.h"
#include "xsd/XsdValueFactory.h"

namespace JpkPkpir_v2_0 {

// --- Simple types of the schema (codes 288 to 292) ----------------------------

// 288: the form code, only "JPK_PKPIR".
class TJpkPkpir_KodFormularza : public TXsdString {
public:
  explicit TJpkPkpir_KodFormularza(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 289: the purpose of filing, only 1.
class TJpkPkpir_CelZlozenia : public TXsdByte {
public:
  explicit TJpkPkpir_CelZlozenia(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 290: an amount: at most 18 digits, rounded to 2 decimals, no bounds.
class TJpkPkpir_Kwotowy : public TXsdDecimal {
public:
  explicit TJpkPkpir_Kwotowy(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 291: a natural number from 1 (entry numbers and counts).
class TJpkPkpir_NaturalnyJPK : public eDElem_v4_0E::TeDNaturalny {
public:
  explicit TJpkPkpir_NaturalnyJPK(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 292: a single-line text of 1 to 256 characters.
class TJpkPkpir_ZnakowyJPK : public TXsdToken {
public:
  explicit TJpkPkpir_ZnakowyJPK(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

class TJpkPkpirValueFactory : public TXsdValueFactory {
public:
  // Codes 288 to 292; null for every other code.
  TXsdValuePtr CreateValue(quint32 code, TXsdAtom* owner) override;
};

// --- Elements -----------------------------------------------------------------

// "Naglowek": the form code with its two fixed attributes, the variant (only
// 2), the purpose, the moment of making, the period, the currency and the tax
// office.
class TJpkPkpir_Naglowek : public TXsdElement {
public:
  TJpkPkpir_Naglowek(TXsdAtom* parent, const QString& name);
  ~TJpkPkpir_Naglowek() override;

  TXsdElement* KodFormularza;
  TXsdElement* WariantFormularza;
  TXsdElement* CelZlozenia;
  TXsdElement* DataWytworzeniaJPK;
  TXsdElement* DataOd;
  TXsdElement* DataDo;
  TXsdElement* DomyslnyKodWaluty;
  TXsdElement* KodUrzedu;
};

// "AdresPodmiotu": the country and the town are required, every other part
// may be left out.
class TJpkPkpir_AdresJPK : public TXsdElement {
public:
  TJpkPkpir_AdresJPK(TXsdAtom* parent, const QString& name);
  ~TJpkPkpir_AdresJPK() override;

  TXsdElement* KodKraju;
  TXsdElement* Wojewodztwo;
  TXsdElement* Powiat;
  TXsdElement* Gmina;
  TXsdElement* Ulica;
  TXsdElement* NrDomu;
  TXsdElement* NrLokalu;
  TXsdElement* Miejscowosc;
  TXsdElement* KodPocztowy;
  TXsdElement* Poczta;
};

// "Podmiot1": the taxpayer's identifier (NIP, full name and REGON, written
// with the "etd:" prefix) and address.
class TJpkPkpir_Podmiot : public TXsdElement {
public:
  TJpkPkpir_Podmiot(TXsdAtom* parent, const QString& name);
  ~TJpkPkpir_Podmiot() override;

  eDStruct_v4_0E::TeDIdentyfikatorOsobyNiefizycznej* IdentyfikatorPodmiotu;
  TJpkPkpir_AdresJPK* AdresPodmiotu;
};

// "PKPIRInfo": the stock at the start and the end of the period, the costs
// and the income of the period.
class TJpkPkpir_PKPIRInfo : public TXsdElement {
public:
  TJpkPkpir_PKPIRInfo(TXsdAtom* parent, const QString& name);
  ~TJpkPkpir_PKPIRInfo() override;

  TXsdElement* P_1;
  TXsdElement* P_2;
  TXsdElement* P_3;
  TXsdElement* P_4;
};

// One stock-taking entry (attribute typ="G"): its date and value, both or
// neither (the builder leaves out both for an empty entry).
class TJpkPkpir_PKPIRSpis : public TXsdElement {
public:
  // Made with the root's PKPIRSpis list as parent and the list's name as
  // name; becomes the list's last row.
  TJpkPkpir_PKPIRSpis(TXsdAtom* parent, const QString& name);
  ~TJpkPkpir_PKPIRSpis() override;

  TXsdElement* P_5A;
  TXsdElement* P_5B;
};

// The stock-taking rows; written without a wrapper, directly under the root.
class TJpkPkpir_PKPIRSpis_List : public TXsdElementsList {
public:
  TJpkPkpir_PKPIRSpis_List(TXsdAtom* parent, const QString& name);
  ~TJpkPkpir_PKPIRSpis_List() override;
};

// One ledger entry (attribute typ="G"): K_1 to K_15 are required; K_16A with
// K_16B, and K_17, may be left out.
class TJpkPkpir_PKPIRWiersz : public TXsdElement {
public:
  // Made with the root's PKPIRWiersz list as parent and the list's name as
  // name; becomes the list's last row.
  TJpkPkpir_PKPIRWiersz(TXsdAtom* parent, const QString& name);
  ~TJpkPkpir_PKPIRWiersz() override;

  TXsdElement* K_1;
  TXsdElement* K_2;
  TXsdElement* K_3;
  TXsdElement* K_4;
  TXsdElement* K_5;
  TXsdElement* K_6;
  TXsdElement* K_7;
  TXsdElement* K_8;
  TXsdElement* K_9;
  TXsdElement* K_10;
  TXsdElement* K_11;
  TXsdElement* K_12;
  TXsdElement* K_13;
  TXsdElement* K_14;
  TXsdElement* K_15;
  TXsdElement* K_16A;
  TXsdElement* K_16B;
  TXsdElement* K_17;
};

// The ledger rows; written without a wrapper, directly under the root.
class TJpkPkpir_PKPIRWiersz_List : public TXsdElementsList {
public:
  TJpkPkpir_PKPIRWiersz_List(TXsdAtom* parent, const QString& name);
  ~TJpkPkpir_PKPIRWiersz_List() override;
};

// "PKPIRCtrl": the number of ledger rows and the sum of their income.
class TJpkPkpir_PKPIRCtrl : public TXsdElement {
public:
  TJpkPkpir_PKPIRCtrl(TXsdAtom* parent, const QString& name);
  ~TJpkPkpir_PKPIRCtrl() override;

  TXsdElement* LiczbaWierszy;
  TXsdElement* SumaPrzychodow;
};

// The root "JPK"; every child is always written.
class TJpkPkpir_JPK : public TXsdDocument {
public:
  TJpkPkpir_JPK(const QString& name, TXsdStructure* structure);
  ~TJpkPkpir_JPK() override;

  TJpkPkpir_Naglowek* Naglowek;
  TJpkPkpir_Podmiot* Podmiot1;
  TJpkPkpir_PKPIRInfo* PKPIRInfo;
  TJpkPkpir_PKPIRSpis_List* PKPIRSpis;
  TJpkPkpir_PKPIRWiersz_List* PKPIRWiersz;
  TJpkPkpir_PKPIRCtrl* PKPIRCtrl;
};

// The document structure of one JPK_PKPIR(2) file.
class TJpkPkpir : public TXsdStructure {
public:
  TJpkPkpir();

  // The runtime factory, then the e-declaration types, the tax offices, the
  // country features (currencies), the countries and this schema's types.
  TXsdValueFactory* CreateFactories() override;
  // A TJpkPkpir_JPK named "JPK" with the default namespace of the schema and
  // the prefixes "etd", "kck" and "xsd" declared.
  TXsdDocument* CreateRoot() override;
  ~TJpkPkpir() override;

  // The root as a TJpkPkpir_JPK; null before Initialize.
  virtual TJpkPkpir_JPK* GetJPK() const;
};

} // namespace JpkPkpir_v2_0
