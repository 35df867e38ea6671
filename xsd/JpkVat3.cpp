/*
 * Builds the fixed element tree of a JPK_VAT(3) file and the limits its values are checked
 * against. Each simple type derives one shared facet table from its base type and installs it in
 * its constructor. The element constructors hang children under themselves by name and type code,
 * and the factory at the end of the simple types turns this schema's codes into value objects. The
 * structure class ties both halves together: its factories have to exist before its root is made,
 * because the tree refers to types only by code. Register rows are not part of that fixed tree and
 * are added later under the two lists.
 */
#include "xsd/JpkVat3.h"

#include "xsd/EDeclarationCodeLists.h"
#include "xsd/internal/JpkBindingSupport.h"

#include "foundation/DateTime.h"

namespace JpkVat_v3_0 {

using JpkBinding::NewChild;
using JpkBinding::SetLengths;

namespace {

// Type codes of this schema's simple types.
enum : quint32 {
  // These numbers link the tree to the factory: an element constructor passes one to NewChild, and
  // CreateValue has a case for it. A new simple type needs an entry here and a case there,
  // otherwise its code ends in the default branch and yields null.
  KodFormularzaCode = 272,
  DataCzasCode = 273,
  DataCode = 274,
  DataTCode = 275,
  CelZlozeniaCode = 276,
  NazwaSystemuCode = 277,
  KwotowyCode = 278,
  NaturalnyJPKCode = 279,
  ZnakowyJPKCode = 280,
  AdresEmailCode = 281,
  PelnaNazwaCode = 282,
};

// Type codes of the e-declaration types the document names directly.
enum : quint32 {
  // TJpkVatValueFactory has no case for these two codes and answers null to them, so they depend
  // on another factory in the chain built by CreateFactories.
  NrNIPCode = 145,
  NrIdentyfikacjiPodatkowejCode = 150,
};

// Namespace names are compared character by character, so the date parts and the closing slash
// belong to the name. CreateRoot declares it as the default namespace.
const char VatTargetNamespace[] = "http://jpk.mf.gov.pl/wzor/2017/11/13/1113/";

// Sets the range kind together with both ends, so nothing of a range inherited from the base type
// remains. Both ends count as allowed values.
void SetDateBounds(TXsdFacets& f, TDateTime first, TDateTime last)
{
  f.FRangeKind = 3;
  f.FMinValue.SetDateTime(first);
  f.FMaxValue.SetDateTime(last);
}

} // namespace

// --- Simple types ---------------------------------------------------------------

TJpkVat_KodFormularza::TJpkVat_KodFormularza(TXsdAtom* owner) : TXsdString(owner)
{
  // A base constructor cannot know the derived table, since TypeFacets is static and not virtual.
  // Each type therefore installs its own facets in its own constructor body, after the base part
  // has been built. Without this call the value would be left with the rules of its base type.
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TJpkVat_KodFormularza::TypeFacets()
{
  // The table is built on the first call and then shared by every value of the type, so creating
  // many rows does not derive it again. The language makes this initialization run once even with
  // several threads. The lambda states only what differs from the base type; the same scheme
  // serves all the types below.
  static const TXsdFacets facets = DeriveFacets(TXsdString::TypeFacets(), [](TXsdFacets& f) {
    JpkBinding::AddTextItem(f, QStringLiteral("JPK_VAT"));
  });
  return facets;
}

TJpkVat_DataCzas::TJpkVat_DataCzas(TXsdAtom* owner) : eDElem_v4_0E::TeDDataCzas(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TJpkVat_DataCzas::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(eDElem_v4_0E::TeDDataCzas::TypeFacets(), [](TXsdFacets& f) {
    // The upper end carries a time of day because this value is a moment, not a day. With midnight
    // as the bound, 2030-12-31 10:00:00 would already be too late.
    SetDateBounds(f, EncodeDateTime(2016, 7, 1, 0, 0, 0, 0), EncodeDateTime(2030, 12, 31, 23, 59, 59, 0));
  });
  return facets;
}

TJpkVat_Data::TJpkVat_Data(TXsdAtom* owner) : eDElem_v4_0E::TeDData(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TJpkVat_Data::TypeFacets()
{
  // The last day is the first of January 2030, as the schema has it.
  static const TXsdFacets facets = DeriveFacets(eDElem_v4_0E::TeDData::TypeFacets(), [](TXsdFacets& f) {
    SetDateBounds(f, EncodeDate(2016, 7, 1), EncodeDate(2030, 1, 1));
  });
  return facets;
}

TJpkVat_DataT::TJpkVat_DataT(TXsdAtom* owner) : eDElem_v4_0E::TeDData(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TJpkVat_DataT::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(eDElem_v4_0E::TeDData::TypeFacets(), [](TXsdFacets& f) {
    // Starts ten years before the lower bound of the period dates, so a row may name an older
    // document: 2015-12-31 passes here but is refused as DataOd or DataDo.
    SetDateBounds(f, EncodeDate(2006, 1, 1), EncodeDate(2030, 1, 1));
  });
  return facets;
}

TJpkVat_CelZlozenia::TJpkVat_CelZlozenia(TXsdAtom* owner) : eDElem_v4_0E::TeDNaturalny(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TJpkVat_CelZlozenia::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(eDElem_v4_0E::TeDNaturalny::TypeFacets(), [](TXsdFacets& f) {
    // Kind and both ends are all replaced, so 0 is accepted whatever range the base type has. 1000
    // is the first value refused.
    f.FRangeKind = 3;
    f.FMinValue.SetInt64(0);
    f.FMaxValue.SetInt64(999);
  });
  return facets;
}

TJpkVat_NazwaSystemu::TJpkVat_NazwaSystemu(TXsdAtom* owner) : TXsdToken(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TJpkVat_NazwaSystemu::TypeFacets()
{
  static const TXsdFacets facets =
      DeriveFacets(TXsdToken::TypeFacets(), [](TXsdFacets& f) { SetLengths(f, 1, 240); });
  return facets;
}

TJpkVat_Kwotowy::TJpkVat_Kwotowy(TXsdAtom* owner) : TXsdDecimal(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TJpkVat_Kwotowy::TypeFacets()
{
  // The digit rules come from a helper shared with the other JPK bindings, so a change to it
  // reaches further than this schema.
  static const TXsdFacets facets = DeriveFacets(TXsdDecimal::TypeFacets(), JpkBinding::SetAmountDigits);
  return facets;
}

TJpkVat_NaturalnyJPK::TJpkVat_NaturalnyJPK(TXsdAtom* owner) : eDElem_v4_0E::TeDNaturalny(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TJpkVat_NaturalnyJPK::TypeFacets()
{
  // Because the range starts at 1, a row count of 0 does not pass. An empty register therefore has
  // to leave out its whole control block instead of writing a zero count; the root makes both
  // blocks optional for this.
  static const TXsdFacets facets = DeriveFacets(eDElem_v4_0E::TeDNaturalny::TypeFacets(), JpkBinding::SetFromOne);
  return facets;
}

TJpkVat_ZnakowyJPK::TJpkVat_ZnakowyJPK(TXsdAtom* owner) : TXsdToken(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TJpkVat_ZnakowyJPK::TypeFacets()
{
  static const TXsdFacets facets =
      DeriveFacets(TXsdToken::TypeFacets(), [](TXsdFacets& f) { SetLengths(f, 1, 256); });
  return facets;
}

TJpkVat_AdresEmail::TJpkVat_AdresEmail(TXsdAtom* owner) : TXsdToken(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TJpkVat_AdresEmail::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdToken::TypeFacets(), [](TXsdFacets& f) {
    SetLengths(f, 5, 50);
    // The part after the last dot must be 2 to 5 plain letters, so a six-letter ending is refused,
    // as is a plus sign before the at sign. The shortest text that fits has 1 + 1 + 1 + 1 + 2 = 6
    // characters, so of the two length limits only the upper one adds a restriction. The raw
    // string keeps the backslashes as the pattern needs them.
    f.FPattern = QStringLiteral(R"(^([a-zA-Z0-9_\-\.]+)@([a-zA-Z0-9_\-\.]+)\.([a-zA-Z]{2,5})$)");
  });
  return facets;
}

TJpkVat_PelnaNazwa::TJpkVat_PelnaNazwa(TXsdAtom* owner) : TXsdToken(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TJpkVat_PelnaNazwa::TypeFacets()
{
  // The schema allows 240 characters; a longer name is cut to them like any
  // other token, so the file stays valid.
  static const TXsdFacets facets =
      DeriveFacets(TXsdToken::TypeFacets(), [](TXsdFacets& f) { SetLengths(f, 1, 240); });
  return facets;
}

TXsdValuePtr TJpkVatValueFactory::CreateValue(quint32 code, TXsdAtom* owner)
{
  // Null means that the code belongs to another factory, not that something failed. Code 145, for
  // example, falls through to the default here.
  switch (code) {
  case KodFormularzaCode: return Make<TJpkVat_KodFormularza>(owner);
  case DataCzasCode: return Make<TJpkVat_DataCzas>(owner);
  case DataCode: return Make<TJpkVat_Data>(owner);
  case DataTCode: return Make<TJpkVat_DataT>(owner);
  case CelZlozeniaCode: return Make<TJpkVat_CelZlozenia>(owner);
  case NazwaSystemuCode: return Make<TJpkVat_NazwaSystemu>(owner);
  case KwotowyCode: return Make<TJpkVat_Kwotowy>(owner);
  case NaturalnyJPKCode: return Make<TJpkVat_NaturalnyJPK>(owner);
  case ZnakowyJPKCode: return Make<TJpkVat_ZnakowyJPK>(owner);
  case AdresEmailCode: return Make<TJpkVat_AdresEmail>(owner);
  case PelnaNazwaCode: return Make<TJpkVat_PelnaNazwa>(owner);
  default: return nullptr;
  }
}

// --- Elements -------------------------------------------------------------------

TJpkVat_Naglowek::TJpkVat_Naglowek(TXsdAtom* parent, const QString& name) : TXsdElement(parent, name, 0)
{
  // The children are created in the order the schema prescribes, so moving one of these lines
  // changes the shape of the file. The same holds for every element constructor below.
  KodFormularza = NewChild(this, QStringLiteral("KodFormularza"), KodFormularzaCode);
  WariantFormularza = NewChild(this, QStringLiteral("WariantFormularza"), JpkBinding::ByteCode);
  CelZlozenia = NewChild(this, QStringLiteral("CelZlozenia"), CelZlozeniaCode);
  DataWytworzeniaJPK = NewChild(this, QStringLiteral("DataWytworzeniaJPK"), DataCzasCode);
  DataOd = NewChild(this, QStringLiteral("DataOd"), DataCode);
  DataDo = NewChild(this, QStringLiteral("DataDo"), DataCode);
  NazwaSystemu = NewChild(this, QStringLiteral("NazwaSystemu"), NazwaSystemuCode);
  // The fixed attributes and the variant rule need the children they are attached to, so these
  // calls have to follow the assignments above.
  JpkBinding::AddFixedAttribute(KodFormularza, QStringLiteral("kodSystemowy"), QStringLiteral("JPK_VAT (3)"));
  JpkBinding::AddFixedAttribute(KodFormularza, QStringLiteral("wersjaSchemy"), QStringLiteral("1-1"));
  // The general byte type would let other numbers through. The restriction is put on this one
  // element, so no separate simple type is needed for the variant.
  JpkBinding::AllowOnly(WariantFormularza, 3);
}

// There is nothing to delete here or in the other element destructors: the members are plain
// pointers into the tree, and deleting through them would free a child twice.
TJpkVat_Naglowek::~TJpkVat_Naglowek() = default;

TJpkVat_Podmiot::TJpkVat_Podmiot(TXsdAtom* parent, const QString& name) : TXsdElement(parent, name, 0)
{
  NIP = NewChild(this, QStringLiteral("NIP"), NrNIPCode);
  PelnaNazwa = NewChild(this, QStringLiteral("PelnaNazwa"), PelnaNazwaCode);
  // The trailing 0 is the minimum number of occurrences and makes the child optional; children
  // created without it are required.
  Email = NewChild(this, QStringLiteral("Email"), AdresEmailCode, 0);
}

TJpkVat_Podmiot::~TJpkVat_Podmiot() = default;

// Every row gets its full set of children at once, 7 descriptive ones and the 30 boxes K_10 to
// K_39, so 1000 sales lines create 37000 child elements. Boxes without an amount still exist and
// have to be marked omitted by the builder.
TJpkVat_SprzedazWiersz::TJpkVat_SprzedazWiersz(TXsdAtom* parent, const QString& name)
    : TXsdElement(parent, name, 0)
{
  LpSprzedazy = NewChild(this, QStringLiteral("LpSprzedazy"), NaturalnyJPKCode);
  NrKontrahenta = NewChild(this, QStringLiteral("NrKontrahenta"), NrIdentyfikacjiPodatkowejCode);
  NazwaKontrahenta = NewChild(this, QStringLiteral("NazwaKontrahenta"), ZnakowyJPKCode);
  AdresKontrahenta = NewChild(this, QStringLiteral("AdresKontrahenta"), ZnakowyJPKCode);
  DowodSprzedazy = NewChild(this, QStringLiteral("DowodSprzedazy"), ZnakowyJPKCode);
  DataWystawienia = NewChild(this, QStringLiteral("DataWystawienia"), DataTCode);
  DataSprzedazy = NewChild(this, QStringLiteral("DataSprzedazy"), DataTCode, 0);
  // Each box is optional by itself. Nothing in this constructor ties K_15 to K_16, so leaving out
  // one of a pair is not prevented here.
  K_10 = NewChild(this, QStringLiteral("K_10"), KwotowyCode, 0);
  K_11 = NewChild(this, QStringLiteral("K_11"), KwotowyCode, 0);
  K_12 = NewChild(this, QStringLiteral("K_12"), KwotowyCode, 0);
  K_13 = NewChild(this, QStringLiteral("K_13"), KwotowyCode, 0);
  K_14 = NewChild(this, QStringLiteral("K_14"), KwotowyCode, 0);
  K_15 = NewChild(this, QStringLiteral("K_15"), KwotowyCode, 0);
  K_16 = NewChild(this, QStringLiteral("K_16"), KwotowyCode, 0);
  K_17 = NewChild(this, QStringLiteral("K_17"), KwotowyCode, 0);
  K_18 = NewChild(this, QStringLiteral("K_18"), KwotowyCode, 0);
  K_19 = NewChild(this, QStringLiteral("K_19"), KwotowyCode, 0);
  K_20 = NewChild(this, QStringLiteral("K_20"), KwotowyCode, 0);
  K_21 = NewChild(this, QStringLiteral("K_21"), KwotowyCode, 0);
  K_22 = NewChild(this, QStringLiteral("K_22"), KwotowyCode, 0);
  K_23 = NewChild(this, QStringLiteral("K_23"), KwotowyCode, 0);
  K_24 = NewChild(this, QStringLiteral("K_24"), KwotowyCode, 0);
  K_25 = NewChild(this, QStringLiteral("K_25"), KwotowyCode, 0);
  K_26 = NewChild(this, QStringLiteral("K_26"), KwotowyCode, 0);
  K_27 = NewChild(this, QStringLiteral("K_27"), KwotowyCode, 0);
  K_28 = NewChild(this, QStringLiteral("K_28"), KwotowyCode, 0);
  K_29 = NewChild(this, QStringLiteral("K_29"), KwotowyCode, 0);
  K_30 = NewChild(this, QStringLiteral("K_30"), KwotowyCode, 0);
  K_31 = NewChild(this, QStringLiteral("K_31"), KwotowyCode, 0);
  K_32 = NewChild(this, QStringLiteral("K_32"), KwotowyCode, 0);
  K_33 = NewChild(this, QStringLiteral("K_33"), KwotowyCode, 0);
  K_34 = NewChild(this, QStringLiteral("K_34"), KwotowyCode, 0);
  K_35 = NewChild(this, QStringLiteral("K_35"), KwotowyCode, 0);
  K_36 = NewChild(this, QStringLiteral("K_36"), KwotowyCode, 0);
  K_37 = NewChild(this, QStringLiteral("K_37"), KwotowyCode, 0);
  K_38 = NewChild(this, QStringLiteral("K_38"), KwotowyCode, 0);
  K_39 = NewChild(this, QStringLiteral("K_39"), KwotowyCode, 0);
}

TJpkVat_SprzedazWiersz::~TJpkVat_SprzedazWiersz() = default;

// The list starts empty and creates no rows itself; a row joins it by being constructed with the
// list as its parent.
TJpkVat_SprzedazWiersz_List::TJpkVat_SprzedazWiersz_List(TXsdAtom* parent, const QString& name)
    : TXsdElementsList(parent, name)
{
}

TJpkVat_SprzedazWiersz_List::~TJpkVat_SprzedazWiersz_List() = default;

TJpkVat_SprzedazCtrl::TJpkVat_SprzedazCtrl(TXsdAtom* parent, const QString& name) : TXsdElement(parent, name, 0)
{
  // Both children are required inside the block, although the root lets the block as a whole be
  // left out. It is thus written with count and tax together or not at all.
  LiczbaWierszySprzedazy = NewChild(this, QStringLiteral("LiczbaWierszySprzedazy"), NaturalnyJPKCode);
  PodatekNalezny = NewChild(this, QStringLiteral("PodatekNalezny"), KwotowyCode);
}

TJpkVat_SprzedazCtrl::~TJpkVat_SprzedazCtrl() = default;

// Built like a sales row, but with 7 descriptive children and the 8 boxes K_43 to K_50, 15 in all.
// Only DataWplywu and the boxes are optional.
TJpkVat_ZakupWiersz::TJpkVat_ZakupWiersz(TXsdAtom* parent, const QString& name) : TXsdElement(parent, name, 0)
{
  LpZakupu = NewChild(this, QStringLiteral("LpZakupu"), NaturalnyJPKCode);
  NrDostawcy = NewChild(this, QStringLiteral("NrDostawcy"), NrIdentyfikacjiPodatkowejCode);
  NazwaDostawcy = NewChild(this, QStringLiteral("NazwaDostawcy"), ZnakowyJPKCode);
  AdresDostawcy = NewChild(this, QStringLiteral("AdresDostawcy"), ZnakowyJPKCode);
  DowodZakupu = NewChild(this, QStringLiteral("DowodZakupu"), ZnakowyJPKCode);
  DataZakupu = NewChild(this, QStringLiteral("DataZakupu"), DataTCode);
  DataWplywu = NewChild(this, QStringLiteral("DataWplywu"), DataTCode, 0);
  K_43 = NewChild(this, QStringLiteral("K_43"), KwotowyCode, 0);
  K_44 = NewChild(this, QStringLiteral("K_44"), KwotowyCode, 0);
  K_45 = NewChild(this, QStringLiteral("K_45"), KwotowyCode, 0);
  K_46 = NewChild(this, QStringLiteral("K_46"), KwotowyCode, 0);
  K_47 = NewChild(this, QStringLiteral("K_47"), KwotowyCode, 0);
  K_48 = NewChild(this, QStringLiteral("K_48"), KwotowyCode, 0);
  K_49 = NewChild(this, QStringLiteral("K_49"), KwotowyCode, 0);
  K_50 = NewChild(this, QStringLiteral("K_50"), KwotowyCode, 0);
}

TJpkVat_ZakupWiersz::~TJpkVat_ZakupWiersz() = default;

TJpkVat_ZakupWiersz_List::TJpkVat_ZakupWiersz_List(TXsdAtom* parent, const QString& name)
    : TXsdElementsList(parent, name)
{
}

TJpkVat_ZakupWiersz_List::~TJpkVat_ZakupWiersz_List() = default;

TJpkVat_ZakupCtrl::TJpkVat_ZakupCtrl(TXsdAtom* parent, const QString& name) : TXsdElement(parent, name, 0)
{
  LiczbaWierszyZakupow = NewChild(this, QStringLiteral("LiczbaWierszyZakupow"), NaturalnyJPKCode);
  PodatekNaliczony = NewChild(this, QStringLiteral("PodatekNaliczony"), KwotowyCode);
}

TJpkVat_ZakupCtrl::~TJpkVat_ZakupCtrl() = default;

TJpkVat_JPK::TJpkVat_JPK(const QString& name, TXsdStructure* structure) : TXsdDocument(name, structure)
{
  // Creating the root creates the whole fixed tree, since each constructor called here makes its
  // own children. Each list stands directly before its control block, so the rows are followed by
  // their totals.
  Naglowek = new TJpkVat_Naglowek(this, QStringLiteral("Naglowek"));
  Podmiot1 = new TJpkVat_Podmiot(this, QStringLiteral("Podmiot1"));
  SprzedazWiersz = new TJpkVat_SprzedazWiersz_List(this, QStringLiteral("SprzedazWiersz"));
  SprzedazCtrl = new TJpkVat_SprzedazCtrl(this, QStringLiteral("SprzedazCtrl"));
  ZakupWiersz = new TJpkVat_ZakupWiersz_List(this, QStringLiteral("ZakupWiersz"));
  ZakupCtrl = new TJpkVat_ZakupCtrl(this, QStringLiteral("ZakupCtrl"));
  // The flags can be set only once the objects exist. Without them the rows would be enclosed in
  // an extra element named after the list, which the schema does not have.
  SprzedazWiersz->FNoWrapper = true;
  ZakupWiersz->FNoWrapper = true;
  // The control constructors take no occurrence argument, so the blocks are made optional here.
  // This only permits the omission; the builder still has to mark an unused block as omitted.
  SprzedazCtrl->FMinOccurs = 0;
  ZakupCtrl->FMinOccurs = 0;
}

TJpkVat_JPK::~TJpkVat_JPK() = default;

// --- Structure ------------------------------------------------------------------

TJpkVat::TJpkVat() = default;

TJpkVat::~TJpkVat() = default;

TXsdValueFactory* TJpkVat::CreateFactories()
{
  // The last factory is the one that knows codes 272 to 282; without it this schema's own types
  // could not be created. The others supply the shared types, among them those behind codes 145
  // and 150.
  return JpkBinding::NewFactoryChain({new eDElem_v4_0E::TeDElemValueFactory, new eDUs_v4_0E::TeDUsValueFactory,
                                      new eDKodyKraj_v4_1E::TeDKodyKrajValueFactory, new TJpkVatValueFactory});
}

TXsdDocument* TJpkVat::CreateRoot()
{
  // When this constructor returns, all fixed children are in place and only the register rows are
  // missing. The structure passes itself along, so the root knows the document it belongs to.
  auto* root = new TJpkVat_JPK(QStringLiteral("JPK"), this);
  JpkBinding::DeclareNamespaces(root, {{"xmlns", VatTargetNamespace},
                                       {"xmlns:etd", JpkBinding::EDeclarationTypesNamespace},
                                       {"xmlns:xsd", JpkBinding::XmlSchemaNamespace}});
  return root;
}

TJpkVat_JPK* TJpkVat::GetJPK() const
{
  // The cast gives null for a missing root and also for a root of another class, which a derived
  // structure could create by overriding CreateRoot. Callers should test the result before
  // following its members.
  return dynamic_cast<TJpkVat_JPK*>(GetRoot());
}

} // namespace JpkVat_v3_0
