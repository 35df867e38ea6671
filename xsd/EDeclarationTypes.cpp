/*
 * Builds the facet table (limits, pattern, allowed codes) of each e-declaration simple type and
 * creates the value object for a type code. Control runs from the factory's CreateValue to a class
 * constructor, which hands its own table to UseTypeFacets. A table is a function-local static
 * derived from the base's, so asking for it builds the base's first, and the values of the type
 * then share it. Base constructors run first, so in TeDAdresEmail over TeDZnakowy the e-mail table
 * is applied last.
 */
#include "xsd/EDeclarationTypes.h"

#include "foundation/DateTime.h"

namespace eDElem_v4_0E {

namespace {

// Appends one entry per code, in the order given. Nothing is cleared or checked for duplicates, so
// entries already in a base table would stay beside the new ones.
void AddCodes(TXsdFacets& facets, std::initializer_list<qint64> codes)
{
  for (qint64 code : codes) {
    TMultiVar value;
    value.SetInt64(code);
    facets.FEnumeration.emplace_back(value, QString());
  }
}

} // namespace

TeDZnakowy::TeDZnakowy(TXsdAtom* owner) : TXsdToken(owner)
{
  // TypeFacets is static, not virtual: here the name means this class's own function. A new type
  // that declares none would still compile and quietly reuse its base's limits.
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDZnakowy::TypeFacets()
{
  // Built on the first call and kept until the program ends; C++ runs the initialiser once even if
  // several threads arrive together. The lambda states just the facets that differ from the base.
  static const TXsdFacets facets = DeriveFacets(TXsdToken::TypeFacets(), [](TXsdFacets& f) {
    f.FMinLength = 1;
    f.FMaxLength = 240;
  });
  return facets;
}

TeDTekstowy::TeDTekstowy(TXsdAtom* owner) : TXsdString(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDTekstowy::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdString::TypeFacets(), [](TXsdFacets& f) {
    f.FMinLength = 1;
    f.FMaxLength = 3500;
  });
  return facets;
}

TeDkProcentowy::TeDkProcentowy(TXsdAtom* owner) : TXsdDecimal(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDkProcentowy::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdDecimal::TypeFacets(), [](TXsdFacets& f) {
    // In this file kind 3 goes with tables that set both bounds and kind 1 with those that set the
    // minimum alone, so change the kind together with the bounds.
    f.FRangeKind = 3;
    f.FMinValue.SetFloat(0.0L);
    f.FMaxValue.SetFloat(100.0L);
    // Five digits in total with two after the point leave three before it, just enough for the
    // upper bound 100.00.
    f.FTotalDigits = 5;
    f.FFractionDigits = 2;
    f.FWhiteSpace = 2;
  });
  return facets;
}

TeDCalkowity::TeDCalkowity(TXsdAtom* owner) : TXsdInteger(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDCalkowity::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdInteger::TypeFacets(), [](TXsdFacets& f) {
    // Fourteen digits reach 99999999999999. XML Schema does not count the sign as a digit, so this
    // limits the size and not the sign.
    f.FTotalDigits = 14;
    f.FWhiteSpace = 2;
  });
  return facets;
}

TeDNaturalny::TeDNaturalny(TXsdAtom* owner) : TXsdNonNegativeInteger(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDNaturalny::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdNonNegativeInteger::TypeFacets(), [](TXsdFacets& f) {
    f.FTotalDigits = 14;
    f.FWhiteSpace = 2;
  });
  return facets;
}

TeDKwota2::TeDKwota2(TXsdAtom* owner) : TXsdDecimal(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDKwota2::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdDecimal::TypeFacets(), [](TXsdFacets& f) {
    // Sixteen digits less two decimals leave fourteen before the point: 99999999999999.99 is the
    // largest amount that fits.
    f.FTotalDigits = 16;
    f.FFractionDigits = 2;
    f.FWhiteSpace = 2;
  });
  return facets;
}

TeDRzeczywisty::TeDRzeczywisty(TXsdAtom* owner) : TeDKwota2(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDRzeczywisty::TypeFacets()
{
  // Starting from TeDKwota2 keeps its 16 digits and two decimals and adds the lower bound 0.
  // TeDKwota2Nieujemna sets the same facets separately, so an edit here does not reach it.
  static const TXsdFacets facets = DeriveFacets(TeDKwota2::TypeFacets(), [](TXsdFacets& f) {
    f.FRangeKind = 1;
    f.FMinValue.SetFloat(0.0L);
  });
  return facets;
}

TeDKwota2Nieujemna::TeDKwota2Nieujemna(TXsdAtom* owner) : TeDKwota2(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDKwota2Nieujemna::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TeDKwota2::TypeFacets(), [](TXsdFacets& f) {
    f.FRangeKind = 1;
    f.FMinValue.SetFloat(0.0L);
  });
  return facets;
}

TeDKwotaC::TeDKwotaC(TXsdAtom* owner) : TXsdInteger(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDKwotaC::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdInteger::TypeFacets(), [](TXsdFacets& f) {
    f.FTotalDigits = 14;
  });
  return facets;
}

TeDKwotaCNieujemna::TeDKwotaCNieujemna(TXsdAtom* owner) : TeDKwotaC(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDKwotaCNieujemna::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TeDKwotaC::TypeFacets(), [](TXsdFacets& f) {
    f.FRangeKind = 1;
    // Bounds are stored in the kind the base works with: SetInt64 for whole numbers, SetFloat for
    // decimals, SetDateTime for dates.
    f.FMinValue.SetInt64(0);
  });
  return facets;
}

TeDData::TeDData(TXsdAtom* owner) : TXsdDate(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDData::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdDate::TypeFacets(), [](TXsdFacets& f) {
    f.FRangeKind = 3;
    f.FMinValue.SetDateTime(EncodeDate(1900, 1, 1));
    f.FMaxValue.SetDateTime(EncodeDate(2030, 12, 31));
    // The pattern fixes the layout only, with year, month and day as three groups: 2024-05-07
    // gives 2024, 05 and 07. The bounds above limit the span of dates.
    f.FPattern = QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$");
    // Has to describe the same layout as the pattern; mm is the month here.
    f.FFormat = QStringLiteral("yyyy-mm-dd");
  });
  return facets;
}

TeDDataCzas::TeDDataCzas(TXsdAtom* owner) : TXsdDateTime(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDDataCzas::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdDateTime::TypeFacets(), [](TXsdFacets& f) {
    f.FWhiteSpace = 2;
  });
  return facets;
}

TeDRok::TeDRok(TXsdAtom* owner) : TXsdInteger(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDRok::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdInteger::TypeFacets(), [](TXsdFacets& f) {
    f.FRangeKind = 3;
    // Same span as TeDData; a change to either end has to be made in both for years and dates to
    // agree.
    f.FMinValue.SetInt64(1900);
    f.FMaxValue.SetInt64(2030);
  });
  return facets;
}

TeDMiesiac::TeDMiesiac(TXsdAtom* owner) : TXsdByte(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDMiesiac::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdByte::TypeFacets(), [](TXsdFacets& f) {
    f.FRangeKind = 3;
    f.FMinValue.SetInt64(1);
    f.FMaxValue.SetInt64(12);
  });
  return facets;
}

TeDKwartal::TeDKwartal(TXsdAtom* owner) : TXsdByte(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDKwartal::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdByte::TypeFacets(), [](TXsdFacets& f) {
    f.FRangeKind = 3;
    f.FMinValue.SetInt64(1);
    f.FMaxValue.SetInt64(4);
  });
  return facets;
}

TeDAdresEmail::TeDAdresEmail(TXsdAtom* owner) : TeDZnakowy(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDAdresEmail::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TeDZnakowy::TypeFacets(), [](TXsdFacets& f) {
    // Each side of the single @ takes 1 to 127 letters of any alphabet, digits, apostrophes, dots,
    // hyphens or underscores: a@b matches, a+b@c does not. The pattern alone would admit 127 + 1 +
    // 127 = 255 characters, but the maximum of 240 from TeDZnakowy is tighter.
    f.FPattern = QStringLiteral("^[0-9\\p{L}'\\.\\-_]{1,127}@[0-9\\p{L}'\\.\\-_]{1,127}$");
    f.FWhiteSpace = 2;
  });
  return facets;
}

TeDNrNIP::TeDNrNIP(TXsdAtom* owner) : TXsdString(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDNrNIP::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdString::TypeFacets(), [](TXsdFacets& f) {
    // One digit, a pair and seven more make ten. In the pair, 06 passes by the first alternative,
    // 60 by the second and 00 by neither, so 1060000000 matches and 1000000000 does not.
    f.FPattern = QStringLiteral("^[1-9]((\\d[1-9])|([1-9]\\d))\\d{7}$");
  });
  return facets;
}

TeDNrPESEL::TeDNrPESEL(TXsdAtom* owner) : TXsdString(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDNrPESEL::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdString::TypeFacets(), [](TXsdFacets& f) {
    f.FPattern = QStringLiteral("^\\d{11}$");
  });
  return facets;
}

TeDNrREGON::TeDNrREGON(TXsdAtom* owner) : TXsdString(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDNrREGON::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdString::TypeFacets(), [](TXsdFacets& f) {
    // The brackets matter: without them ^ would bind to the nine-digit form only and $ to the
    // fourteen-digit one, letting longer text through. Ten to thirteen digits match neither form.
    f.FPattern = QStringLiteral("^(\\d{9}|\\d{14})$");
  });
  return facets;
}

TeDNrAKC::TeDNrAKC(TXsdAtom* owner) : TXsdString(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDNrAKC::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdString::TypeFacets(), [](TXsdFacets& f) {
    f.FPattern = QStringLiteral("^[A-Z]{2}\\d{11}$");
  });
  return facets;
}

TeDNrKRS::TeDNrKRS(TXsdAtom* owner) : TXsdString(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDNrKRS::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdString::TypeFacets(), [](TXsdFacets& f) {
    // The value is text, so zeros in front are kept, as in 0000012345; a numeric base would not
    // preserve them.
    f.FPattern = QStringLiteral("^\\d{10}$");
  });
  return facets;
}

TeDNrIdentyfikacjiPodatkowej::TeDNrIdentyfikacjiPodatkowej(TXsdAtom* owner) : TXsdString(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDNrIdentyfikacjiPodatkowej::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdString::TypeFacets(), [](TXsdFacets& f) {
    f.FMinLength = 1;
    f.FMaxLength = 30;
    f.FWhiteSpace = 1;
  });
  return facets;
}

TeDNrDokumentuStwierdzajacegoTozsamosc::TeDNrDokumentuStwierdzajacegoTozsamosc(TXsdAtom* owner) : TXsdString(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDNrDokumentuStwierdzajacegoTozsamosc::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdString::TypeFacets(), [](TXsdFacets& f) {
    f.FMinLength = 1;
    f.FMaxLength = 50;
    f.FWhiteSpace = 1;
  });
  return facets;
}

TeDImie::TeDImie(TXsdAtom* owner) : TXsdToken(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDImie::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdToken::TypeFacets(), [](TXsdFacets& f) {
    f.FMinLength = 1;
    f.FMaxLength = 30;
  });
  return facets;
}

TeDNazwisko::TeDNazwisko(TXsdAtom* owner) : TXsdToken(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDNazwisko::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdToken::TypeFacets(), [](TXsdFacets& f) {
    f.FMinLength = 1;
    f.FMaxLength = 81;
  });
  return facets;
}

TeDMiejscowosc::TeDMiejscowosc(TXsdAtom* owner) : TXsdToken(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDMiejscowosc::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdToken::TypeFacets(), [](TXsdFacets& f) {
    f.FMinLength = 1;
    f.FMaxLength = 56;
  });
  return facets;
}

TeDJednAdmin::TeDJednAdmin(TXsdAtom* owner) : TXsdToken(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDJednAdmin::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdToken::TypeFacets(), [](TXsdFacets& f) {
    // One limit for three elements of the JPK address: Wojewodztwo, Powiat and Gmina all use this
    // type.
    f.FMinLength = 1;
    f.FMaxLength = 36;
  });
  return facets;
}

TeDUlica::TeDUlica(TXsdAtom* owner) : TeDZnakowy(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDUlica::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TeDZnakowy::TypeFacets(), [](TXsdFacets& f) {
    // Only the maximum changes; the minimum of 1 stays from TeDZnakowy, so empty text is still too
    // short. The next three types work the same way.
    f.FMaxLength = 65;
  });
  return facets;
}

TeDNrBudynku::TeDNrBudynku(TXsdAtom* owner) : TeDZnakowy(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDNrBudynku::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TeDZnakowy::TypeFacets(), [](TXsdFacets& f) {
    f.FMaxLength = 9;
  });
  return facets;
}

TeDNrLokalu::TeDNrLokalu(TXsdAtom* owner) : TeDZnakowy(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDNrLokalu::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TeDZnakowy::TypeFacets(), [](TXsdFacets& f) {
    f.FMaxLength = 10;
  });
  return facets;
}

TeDKodPocztowy::TeDKodPocztowy(TXsdAtom* owner) : TeDZnakowy(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDKodPocztowy::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TeDZnakowy::TypeFacets(), [](TXsdFacets& f) {
    f.FMaxLength = 8;
  });
  return facets;
}

TeDKodKraju::TeDKodKraju(TXsdAtom* owner) : TXsdString(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDKodKraju::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdString::TypeFacets(), [](TXsdFacets& f) {
    f.FMinLength = 2;
    f.FMaxLength = 2;
    // Checks the shape, not whether the country exists, so ZZ matches. TeDKodKrajuWydania builds
    // on this table.
    f.FPattern = QStringLiteral("^[A-Z]{2}$");
  });
  return facets;
}

TeDKodKrajuUrodzenia::TeDKodKrajuUrodzenia(TXsdAtom* owner) : TXsdString(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDKodKrajuUrodzenia::TypeFacets()
{
  // Repeats the TeDKodKraju facets over TXsdString instead of deriving from them, so a change
  // meant for both has to be made twice.
  static const TXsdFacets facets = DeriveFacets(TXsdString::TypeFacets(), [](TXsdFacets& f) {
    f.FMinLength = 2;
    f.FMaxLength = 2;
    f.FPattern = QStringLiteral("^[A-Z]{2}$");
  });
  return facets;
}

TeDKodKrajuWydania::TeDKodKrajuWydania(TXsdAtom* owner) : TeDKodKraju(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDKodKrajuWydania::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TeDKodKraju::TypeFacets(), [](TXsdFacets& f) {
    // Replaces the inherited pattern and keeps the length of two. After P any capital but L may
    // follow; after any other first letter, any capital. PT passes by the first branch, DE by the
    // second, PL by neither.
    f.FPattern = QStringLiteral("^(P[A-KM-Z]|[A-OQ-Z][A-Z])$");
  });
  return facets;
}

TeDCelZlozenia::TeDCelZlozenia(TXsdAtom* owner) : TXsdByte(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDCelZlozenia::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdByte::TypeFacets(), [](TXsdFacets& f) {
    // The codes are listed one by one, and the range facets stay as TXsdByte has them.
    AddCodes(f, {1, 2});
  });
  return facets;
}

TeDNrDokumentu::TeDNrDokumentu(TXsdAtom* owner) : TeDZnakowy(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDNrDokumentu::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TeDZnakowy::TypeFacets(), [](TXsdFacets& f) {
    // Two digits, a slash and two digits are five characters, 07/24 for example, so both lengths
    // have to change with the pattern. They replace the inherited 1 and 240.
    f.FMinLength = 5;
    f.FMaxLength = 5;
    f.FPattern = QStringLiteral("^\\d{2}/\\d{2}$");
  });
  return facets;
}

TeDWybor1::TeDWybor1(TXsdAtom* owner) : TXsdByte(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDWybor1::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdByte::TypeFacets(), [](TXsdFacets& f) {
    AddCodes(f, {1});
  });
  return facets;
}

TeDWybor1_2::TeDWybor1_2(TXsdAtom* owner) : TXsdByte(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDWybor1_2::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdByte::TypeFacets(), [](TXsdFacets& f) {
    AddCodes(f, {1, 2});
  });
  return facets;
}

TeDWybor1_3::TeDWybor1_3(TXsdAtom* owner) : TXsdByte(owner)
{
  UseTypeFacets(TypeFacets());
}

const TXsdFacets& TeDWybor1_3::TypeFacets()
{
  static const TXsdFacets facets = DeriveFacets(TXsdByte::TypeFacets(), [](TXsdFacets& f) {
    AddCodes(f, {1, 2, 3});
  });
  return facets;
}

TXsdValuePtr TeDElemValueFactory::CreateValue(quint32 code, TXsdAtom* owner)
{
  // The numbers are a contract with the code that builds elements: NrNIPCode = 145 in the
  // structures and DataCode = 139 in the JPK binding have to meet the right case here. The
  // compiler does not check this, and a renumbered case would quietly give elements another type's
  // limits.
  switch (code) {
  case 129: return Make<TeDZnakowy>(owner);
  case 130: return Make<TeDTekstowy>(owner);
  case 131: return Make<TeDkProcentowy>(owner);
  case 132: return Make<TeDCalkowity>(owner);
  case 133: return Make<TeDNaturalny>(owner);
  case 134: return Make<TeDKwota2>(owner);
  case 135: return Make<TeDRzeczywisty>(owner);
  case 136: return Make<TeDKwota2Nieujemna>(owner);
  case 137: return Make<TeDKwotaC>(owner);
  case 138: return Make<TeDKwotaCNieujemna>(owner);
  case 139: return Make<TeDData>(owner);
  case 140: return Make<TeDDataCzas>(owner);
  case 141: return Make<TeDRok>(owner);
  case 142: return Make<TeDMiesiac>(owner);
  case 143: return Make<TeDKwartal>(owner);
  case 144: return Make<TeDAdresEmail>(owner);
  case 145: return Make<TeDNrNIP>(owner);
  case 146: return Make<TeDNrPESEL>(owner);
  case 147: return Make<TeDNrREGON>(owner);
  case 148: return Make<TeDNrAKC>(owner);
  case 149: return Make<TeDNrKRS>(owner);
  case 150: return Make<TeDNrIdentyfikacjiPodatkowej>(owner);
  case 151: return Make<TeDNrDokumentuStwierdzajacegoTozsamosc>(owner);
  case 152: return Make<TeDImie>(owner);
  case 153: return Make<TeDNazwisko>(owner);
  case 154: return Make<TeDMiejscowosc>(owner);
  case 155: return Make<TeDJednAdmin>(owner);
  case 156: return Make<TeDUlica>(owner);
  case 157: return Make<TeDNrBudynku>(owner);
  case 158: return Make<TeDNrLokalu>(owner);
  case 159: return Make<TeDKodPocztowy>(owner);
  case 160: return Make<TeDKodKraju>(owner);
  case 161: return Make<TeDKodKrajuUrodzenia>(owner);
  case 162: return Make<TeDKodKrajuWydania>(owner);
  case 163: return Make<TeDCelZlozenia>(owner);
  case 164: return Make<TeDNrDokumentu>(owner);
  case 165: return Make<TeDWybor1>(owner);
  case 166: return Make<TeDWybor1_2>(owner);
  case 167: return Make<TeDWybor1_3>(owner);
  // Null means that the code is not one of this schema's types, 240 or 288 for example.
  default: return nullptr;
  }
}

} // namespace eDElem_v4_0E
