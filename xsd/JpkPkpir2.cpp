/*
 * Lays out the JPK_PKPIR document as a tree of typed elements and supplies the value types it
 * needs. CreateFactories provides the objects that turn a type code into a value; CreateRoot makes
 * the JPK element, whose constructor makes the sections, which make their own children. Elements
 * name their simple types by code, so each code used has to be known to one of the factories. The
 * classes set up structure and limits only; the data comes from other code.
 */
#include "xsd/JpkPkpir2.h"

#include "xsd/EDeclarationCodeLists.h"
#include "xsd/internal/JpkBindingSupport.h"

namespace JpkPkpir_v2_0 {

using JpkBinding::NewChild;

namespace {

// Type codes of this schema's simple types.
enum : quint32 {
  // Cases of TJpkPkpirValueFactory below. A number must not collide with a code of another factory
  // in CreateFactories, or one code would name two types.
  KodFormularzaCode = 288,
  CelZlozeniaCode = 289,
  KwotowyCode = 290,
  NaturalnyJPKCode = 291,
  ZnakowyJPKCode = 292,
};

// Type codes of the e-declaration types and code lists the document names.
enum : quint32 {
  // These numbers have to equal the case labels in TeDElemValueFactory, where 139 makes TeDData
  // and 154 TeDMiejscowosc; a mismatch still compiles and gives the element another type or none.
  DataCode = 139,
  DataCzasCode = 140,
  MiejscowoscCode = 154,
  JednAdminCode = 155,
  UlicaCode = 156,
  NrBudynkuCode = 157,
  NrLokaluCode = 158,
  KodPocztowyCode = 159,
  // 192, 226 and 240 lie outside the 129 to 167 that TeDElemValueFactory knows, so they depend on
  // the other factories in CreateFactories.
  KodUSCode = 192,
  CurrCodeCode = 226,
  // The published list of countries (the schema's etd:TKodKraju), not the
  // bare two-letter pattern: a code outside the list is reported instead of
  // making an invalid file.
  KodKrajuListCode = 240,
};

// XML compares namespace names character by character, so even the final slash counts; a reader
// would take a changed string for a different vocabulary.
const char TargetNamespace[] = "http://jpk.mf.gov.pl/wzor/2016/10/26/10262/";

// Every row of the book carries typ="G".
void AddRowType(TXsdElement* row)
{
  JpkBinding::AddFixedAttribute(row, QStringLiteral("typ"), QStringLiteral("G"));
}

} // namespace

// --- Simple types ---------------------------------------------------------------

TJpkPkpir_KodFormularza::TJpkPkpir_KodFormularza(TXsdAtom* owner) : TXsdString(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TJpkPkpir_KodFormularza::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(
      TXsdString::TypeFacets(), [](TXsdFacets& f) { JpkBinding::AddTextItem(f, QStringLiteral("JPK_PKPIR")); });
  return facets;
}

TJpkPkpir_CelZlozenia::TJpkPkpir_CelZlozenia(TXsdAtom* owner) : TXsdByte(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TJpkPkpir_CelZlozenia::TypeFacets()
{
  // Lists 1 alone, where TeDCelZlozenia of the e-declaration types lists 1 and 2, so code 163
  // cannot stand in for this one.
  static const TXsdFacets facets =
      DeriveFacets(TXsdByte::TypeFacets(), [](TXsdFacets& f) { JpkBinding::AddCodeItem(f, 1); });
  return facets;
}

TJpkPkpir_Kwotowy::TJpkPkpir_Kwotowy(TXsdAtom* owner) : TXsdDecimal(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TJpkPkpir_Kwotowy::TypeFacets()
{
  // SetAmountDigits is passed as the editing function itself. Every amount in the document, from
  // P_1 to SumaPrzychodow, uses this table.
  static const TXsdFacets facets = DeriveFacets(TXsdDecimal::TypeFacets(), JpkBinding::SetAmountDigits);
  return facets;
}

TJpkPkpir_NaturalnyJPK::TJpkPkpir_NaturalnyJPK(TXsdAtom* owner) : eDElem_v4_0E::TeDNaturalny(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TJpkPkpir_NaturalnyJPK::TypeFacets()
{
  // Starts from TeDNaturalny's table, its 14 digits included, and lets SetFromOne edit it. K_1 and
  // LiczbaWierszy share the result.
  static const TXsdFacets facets = DeriveFacets(eDElem_v4_0E::TeDNaturalny::TypeFacets(), JpkBinding::SetFromOne);
  return facets;
}

TJpkPkpir_ZnakowyJPK::TJpkPkpir_ZnakowyJPK(TXsdAtom* owner) : TXsdToken(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TJpkPkpir_ZnakowyJPK::TypeFacets()
{
  // Built on the token and not on TeDZnakowy, whose maximum is 240 against 256 here.
  static const TXsdFacets facets =
      DeriveFacets(TXsdToken::TypeFacets(), [](TXsdFacets& f) { JpkBinding::SetLengths(f, 1, 256); });
  return facets;
}

TXsdValuePtr TJpkPkpirValueFactory::CreateValue(quint32 code, TXsdAtom* owner)
{
  // Answers for this schema's own codes and gives null for the rest, such as 139, which
  // TeDElemValueFactory makes.
  switch (code) {
  case KodFormularzaCode: return Make<TJpkPkpir_KodFormularza>(owner);
  case CelZlozeniaCode: return Make<TJpkPkpir_CelZlozenia>(owner);
  case KwotowyCode: return Make<TJpkPkpir_Kwotowy>(owner);
  case NaturalnyJPKCode: return Make<TJpkPkpir_NaturalnyJPK>(owner);
  case ZnakowyJPKCode: return Make<TJpkPkpir_ZnakowyJPK>(owner);
  default: return nullptr;
  }
}

// --- Elements -------------------------------------------------------------------

TJpkPkpir_Naglowek::TJpkPkpir_Naglowek(TXsdAtom* parent, const QString& name) : TXsdElement(parent, name, 0)
{
  KodFormularza = NewChild(this, QStringLiteral("KodFormularza"), KodFormularzaCode);
  WariantFormularza = NewChild(this, QStringLiteral("WariantFormularza"), JpkBinding::ByteCode);
  CelZlozenia = NewChild(this, QStringLiteral("CelZlozenia"), CelZlozeniaCode);
  DataWytworzeniaJPK = NewChild(this, QStringLiteral("DataWytworzeniaJPK"), DataCzasCode);
  DataOd = NewChild(this, QStringLiteral("DataOd"), DataCode);
  DataDo = NewChild(this, QStringLiteral("DataDo"), DataCode);
  DomyslnyKodWaluty = NewChild(this, QStringLiteral("DomyslnyKodWaluty"), CurrCodeCode);
  KodUrzedu = NewChild(this, QStringLiteral("KodUrzedu"), KodUSCode);
  // The attributes and the restriction below act on elements made above, so these calls have to
  // come after them.
  JpkBinding::AddFixedAttribute(KodFormularza, QStringLiteral("kodSystemowy"), QStringLiteral("JPK_PKPIR (2)"));
  JpkBinding::AddFixedAttribute(KodFormularza, QStringLiteral("wersjaSchemy"), QStringLiteral("1-0"));
  // The general byte type would accept other numbers; the limit to 2 is put on this one element,
  // without a type code of its own.
  JpkBinding::AllowOnly(WariantFormularza, 2);
}

// Deletes nothing itself: the child pointers are plain, and the tree owns the elements.
TJpkPkpir_Naglowek::~TJpkPkpir_Naglowek() = default;

TJpkPkpir_AdresJPK::TJpkPkpir_AdresJPK(TXsdAtom* parent, const QString& name) : TXsdElement(parent, name, 0)
{
  // KodKraju and Miejscowosc use NewChild's default for the last argument; the other eight pass 0,
  // so keep it when changing a type code.
  KodKraju = NewChild(this, QStringLiteral("KodKraju"), KodKrajuListCode);
  Wojewodztwo = NewChild(this, QStringLiteral("Wojewodztwo"), JednAdminCode, 0);
  Powiat = NewChild(this, QStringLiteral("Powiat"), JednAdminCode, 0);
  Gmina = NewChild(this, QStringLiteral("Gmina"), JednAdminCode, 0);
  Ulica = NewChild(this, QStringLiteral("Ulica"), UlicaCode, 0);
  NrDomu = NewChild(this, QStringLiteral("NrDomu"), NrBudynkuCode, 0);
  NrLokalu = NewChild(this, QStringLiteral("NrLokalu"), NrLokaluCode, 0);
  Miejscowosc = NewChild(this, QStringLiteral("Miejscowosc"), MiejscowoscCode);
  KodPocztowy = NewChild(this, QStringLiteral("KodPocztowy"), KodPocztowyCode, 0);
  // Uses the town type, so its limit of 56 characters applies here as well.
  Poczta = NewChild(this, QStringLiteral("Poczta"), MiejscowoscCode, 0);
}

TJpkPkpir_AdresJPK::~TJpkPkpir_AdresJPK() = default;

TJpkPkpir_Podmiot::TJpkPkpir_Podmiot(TXsdAtom* parent, const QString& name) : TXsdElement(parent, name, 0)
{
  // Its children are named etd:NIP, etd:PelnaNazwa and etd:REGON, which rely on CreateRoot
  // declaring the etd prefix on the root.
  IdentyfikatorPodmiotu =
      new eDStruct_v4_0E::TeDIdentyfikatorOsobyNiefizycznej(this, QStringLiteral("IdentyfikatorPodmiotu"));
  AdresPodmiotu = new TJpkPkpir_AdresJPK(this, QStringLiteral("AdresPodmiotu"));
}

TJpkPkpir_Podmiot::~TJpkPkpir_Podmiot() = default;

TJpkPkpir_PKPIRInfo::TJpkPkpir_PKPIRInfo(TXsdAtom* parent, const QString& name) : TXsdElement(parent, name, 0)
{
  P_1 = NewChild(this, QStringLiteral("P_1"), KwotowyCode);
  P_2 = NewChild(this, QStringLiteral("P_2"), KwotowyCode);
  P_3 = NewChild(this, QStringLiteral("P_3"), KwotowyCode);
  P_4 = NewChild(this, QStringLiteral("P_4"), KwotowyCode);
}

TJpkPkpir_PKPIRInfo::~TJpkPkpir_PKPIRInfo() = default;

TJpkPkpir_PKPIRSpis::TJpkPkpir_PKPIRSpis(TXsdAtom* parent, const QString& name) : TXsdElement(parent, name, 0)
{
  P_5A = NewChild(this, QStringLiteral("P_5A"), DataCode, 0);
  P_5B = NewChild(this, QStringLiteral("P_5B"), KwotowyCode, 0);
  // Set on the row, not on the list, so each new row brings its own typ attribute.
  AddRowType(this);
}

TJpkPkpir_PKPIRSpis::~TJpkPkpir_PKPIRSpis() = default;

TJpkPkpir_PKPIRSpis_List::TJpkPkpir_PKPIRSpis_List(TXsdAtom* parent, const QString& name)
    : TXsdElementsList(parent, name)
{
}

TJpkPkpir_PKPIRSpis_List::~TJpkPkpir_PKPIRSpis_List() = default;

TJpkPkpir_PKPIRWiersz::TJpkPkpir_PKPIRWiersz(TXsdAtom* parent, const QString& name)
    : TXsdElement(parent, name, 0)
{
  K_1 = NewChild(this, QStringLiteral("K_1"), NaturalnyJPKCode);
  K_2 = NewChild(this, QStringLiteral("K_2"), DataCode);
  K_3 = NewChild(this, QStringLiteral("K_3"), ZnakowyJPKCode);
  K_4 = NewChild(this, QStringLiteral("K_4"), ZnakowyJPKCode);
  K_5 = NewChild(this, QStringLiteral("K_5"), ZnakowyJPKCode);
  K_6 = NewChild(this, QStringLiteral("K_6"), ZnakowyJPKCode);
  K_7 = NewChild(this, QStringLiteral("K_7"), KwotowyCode);
  K_8 = NewChild(this, QStringLiteral("K_8"), KwotowyCode);
  K_9 = NewChild(this, QStringLiteral("K_9"), KwotowyCode);
  K_10 = NewChild(this, QStringLiteral("K_10"), KwotowyCode);
  K_11 = NewChild(this, QStringLiteral("K_11"), KwotowyCode);
  K_12 = NewChild(this, QStringLiteral("K_12"), KwotowyCode);
  K_13 = NewChild(this, QStringLiteral("K_13"), KwotowyCode);
  K_14 = NewChild(this, QStringLiteral("K_14"), KwotowyCode);
  K_15 = NewChild(this, QStringLiteral("K_15"), KwotowyCode);
  K_16A = NewChild(this, QStringLiteral("K_16A"), ZnakowyJPKCode, 0);
  K_16B = NewChild(this, QStringLiteral("K_16B"), KwotowyCode, 0);
  K_17 = NewChild(this, QStringLiteral("K_17"), ZnakowyJPKCode, 0);
  AddRowType(this);
}

TJpkPkpir_PKPIRWiersz::~TJpkPkpir_PKPIRWiersz() = default;

TJpkPkpir_PKPIRWiersz_List::TJpkPkpir_PKPIRWiersz_List(TXsdAtom* parent, const QString& name)
    : TXsdElementsList(parent, name)
{
}

TJpkPkpir_PKPIRWiersz_List::~TJpkPkpir_PKPIRWiersz_List() = default;

TJpkPkpir_PKPIRCtrl::TJpkPkpir_PKPIRCtrl(TXsdAtom* parent, const QString& name) : TXsdElement(parent, name, 0)
{
  // Nothing here counts rows or adds amounts: the code that fills the document has to set both
  // values to agree with the rows it wrote.
  LiczbaWierszy = NewChild(this, QStringLiteral("LiczbaWierszy"), NaturalnyJPKCode);
  SumaPrzychodow = NewChild(this, QStringLiteral("SumaPrzychodow"), KwotowyCode);
}

TJpkPkpir_PKPIRCtrl::~TJpkPkpir_PKPIRCtrl() = default;

TJpkPkpir_JPK::TJpkPkpir_JPK(const QString& name, TXsdStructure* structure) : TXsdDocument(name, structure)
{
  Naglowek = new TJpkPkpir_Naglowek(this, QStringLiteral("Naglowek"));
  Podmiot1 = new TJpkPkpir_Podmiot(this, QStringLiteral("Podmiot1"));
  PKPIRInfo = new TJpkPkpir_PKPIRInfo(this, QStringLiteral("PKPIRInfo"));
  PKPIRSpis = new TJpkPkpir_PKPIRSpis_List(this, QStringLiteral("PKPIRSpis"));
  PKPIRWiersz = new TJpkPkpir_PKPIRWiersz_List(this, QStringLiteral("PKPIRWiersz"));
  PKPIRCtrl = new TJpkPkpir_PKPIRCtrl(this, QStringLiteral("PKPIRCtrl"));
  // The rows of both lists stand directly under JPK, with no element enclosing them, so the flag
  // is needed on each list.
  PKPIRSpis->FNoWrapper = true;
  PKPIRWiersz->FNoWrapper = true;
}

TJpkPkpir_JPK::~TJpkPkpir_JPK() = default;

// --- Structure ------------------------------------------------------------------

TJpkPkpir::TJpkPkpir() = default;

TJpkPkpir::~TJpkPkpir() = default;

TXsdValueFactory* TJpkPkpir::CreateFactories()
{
  // Each factory covers its own codes, the first 129 to 167 and the last 288 to 292; both return
  // null for others. An element with a code from a further schema needs that schema's factory
  // added here.
  return JpkBinding::NewFactoryChain({new eDElem_v4_0E::TeDElemValueFactory, new eDUs_v4_0E::TeDUsValueFactory,
                                      new eDKodyCechKraj_v3_0E::TeDKodyCechKrajValueFactory,
                                      new eDKodyKraj_v4_1E::TeDKodyKrajValueFactory, new TJpkPkpirValueFactory});
}

TXsdDocument* TJpkPkpir::CreateRoot()
{
  auto* root = new TJpkPkpir_JPK(QStringLiteral("JPK"), this);
  // The plain xmlns covers element names without a prefix, such as Naglowek; xmlns:etd binds the
  // prefix in etd:NIP. Without it those names would be unbound and a namespace-aware parser would
  // reject the file.
  JpkBinding::DeclareNamespaces(root, {{"xmlns", TargetNamespace},
                                       {"xmlns:etd", JpkBinding::EDeclarationTypesNamespace},
                                       {"xmlns:kck", JpkBinding::CountryFeaturesNamespace},
                                       {"xmlns:xsd", JpkBinding::XmlSchemaNamespace}});
  return root;
}

TJpkPkpir_JPK* TJpkPkpir::GetJPK() const
{
  // Null if the root is missing or of another class, so callers have to test the result.
  return dynamic_cast<TJpkPkpir_JPK*>(GetRoot());
}

} // namespace JpkPkpir_v2_0
