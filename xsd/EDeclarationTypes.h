#pragma once
// The elementary types of the published e-declaration schemas, version 4
// (namespace eDElem_v4_0E): one value class per simple type, each setting its
// facets over those of its base, and the factory that makes them by type code
// (129 to 167). The JPK bindings name these codes for their elements and
// derive some of their own types from these classes. Values are checked by
// the runtime (TXsdValue); the identifier types check the form only (digits
// and letters in place, no check digit).
#include "xsd/XsdBoolean.h"
#include "xsd/XsdDateValue.h"
#include "xsd/XsdNumericValue.h"
#include "xsd/XsdTextValue.h"
#include "xsd/XsdValueFactory.h"

namespace eDElem_v4_0E {

// 129: Single-line text of 1 to 240 characters.
class TeDZnakowy : public TXsdToken {
public:
  explicit TeDZnakowy(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 130: Text of 1 to 3500 characters.
class TeDTekstowy : public TXsdString {
public:
  explicit TeDTekstowy(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 131: Percentage 0 to 100 with two decimals (clamped, rounded).
class TeDkProcentowy : public TXsdDecimal {
public:
  explicit TeDkProcentowy(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 132: Integer below 10^14.
class TeDCalkowity : public TXsdInteger {
public:
  explicit TeDCalkowity(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 133: Natural number below 10^14.
class TeDNaturalny : public TXsdNonNegativeInteger {
public:
  explicit TeDNaturalny(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 134: Amount in zloty and grosz (rounded to two decimals).
class TeDKwota2 : public TXsdDecimal {
public:
  explicit TeDKwota2(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 135: Non-negative number with two decimals (clamped at 0).
class TeDRzeczywisty : public TeDKwota2 {
public:
  explicit TeDRzeczywisty(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 136: Non-negative amount with two decimals (clamped at 0).
class TeDKwota2Nieujemna : public TeDKwota2 {
public:
  explicit TeDKwota2Nieujemna(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 137: Amount in whole zloty.
class TeDKwotaC : public TXsdInteger {
public:
  explicit TeDKwotaC(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 138: Non-negative amount in whole zloty.
class TeDKwotaCNieujemna : public TeDKwotaC {
public:
  explicit TeDKwotaCNieujemna(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 139: Date from 1900-01-01 to 2030-12-31.
class TeDData : public TXsdDate {
public:
  explicit TeDData(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 140: Date and time.
class TeDDataCzas : public TXsdDateTime {
public:
  explicit TeDDataCzas(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 141: Year 1900 to 2030.
class TeDRok : public TXsdInteger {
public:
  explicit TeDRok(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 142: Month 1 to 12.
class TeDMiesiac : public TXsdByte {
public:
  explicit TeDMiesiac(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 143: Quarter 1 to 4.
class TeDKwartal : public TXsdByte {
public:
  explicit TeDKwartal(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 144: E-mail address.
class TeDAdresEmail : public TeDZnakowy {
public:
  explicit TeDAdresEmail(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 145: NIP: ten digits, the first not 0, the second and third not both 0 (form only, no check digit).
class TeDNrNIP : public TXsdString {
public:
  explicit TeDNrNIP(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 146: PESEL: eleven digits.
class TeDNrPESEL : public TXsdString {
public:
  explicit TeDNrPESEL(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 147: REGON: nine or fourteen digits.
class TeDNrREGON : public TXsdString {
public:
  explicit TeDNrREGON(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 148: Excise number: two capital letters and eleven digits.
class TeDNrAKC : public TXsdString {
public:
  explicit TeDNrAKC(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 149: KRS number: ten digits.
class TeDNrKRS : public TXsdString {
public:
  explicit TeDNrKRS(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 150: Tax identification number of 1 to 30 characters.
class TeDNrIdentyfikacjiPodatkowej : public TXsdString {
public:
  explicit TeDNrIdentyfikacjiPodatkowej(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 151: Identity document number of 1 to 50 characters.
class TeDNrDokumentuStwierdzajacegoTozsamosc : public TXsdString {
public:
  explicit TeDNrDokumentuStwierdzajacegoTozsamosc(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 152: First name.
class TeDImie : public TXsdToken {
public:
  explicit TeDImie(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 153: Last name.
class TeDNazwisko : public TXsdToken {
public:
  explicit TeDNazwisko(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 154: Town.
class TeDMiejscowosc : public TXsdToken {
public:
  explicit TeDMiejscowosc(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 155: Voivodeship, district or commune.
class TeDJednAdmin : public TXsdToken {
public:
  explicit TeDJednAdmin(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 156: Street.
class TeDUlica : public TeDZnakowy {
public:
  explicit TeDUlica(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 157: Building number.
class TeDNrBudynku : public TeDZnakowy {
public:
  explicit TeDNrBudynku(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 158: Flat number.
class TeDNrLokalu : public TeDZnakowy {
public:
  explicit TeDNrLokalu(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 159: Postal code.
class TeDKodPocztowy : public TeDZnakowy {
public:
  explicit TeDKodPocztowy(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 160: Country code: two capital letters.
class TeDKodKraju : public TXsdString {
public:
  explicit TeDKodKraju(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 161: Country of birth: two capital letters.
class TeDKodKrajuUrodzenia : public TXsdString {
public:
  explicit TeDKodKrajuUrodzenia(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 162: Issuing country: two capital letters other than PL.
class TeDKodKrajuWydania : public TeDKodKraju {
public:
  explicit TeDKodKrajuWydania(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 163: Purpose of filing: 1 first filing, 2 correction.
class TeDCelZlozenia : public TXsdByte {
public:
  explicit TeDCelZlozenia(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 164: Document number: two digits, a slash, two digits.
class TeDNrDokumentu : public TeDZnakowy {
public:
  explicit TeDNrDokumentu(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 165: Single choice: 1.
class TeDWybor1 : public TXsdByte {
public:
  explicit TeDWybor1(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 166: Choice of 1 or 2.
class TeDWybor1_2 : public TXsdByte {
public:
  explicit TeDWybor1_2(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

// 167: Choice of 1, 2 or 3.
class TeDWybor1_3 : public TXsdByte {
public:
  explicit TeDWybor1_3(TXsdAtom* owner);
  static const TXsdFacets& TypeFacets();
};

class TeDElemValueFactory : public TXsdValueFactory {
public:
  // Codes 129 to 167; null for every other code.
  TXsdValuePtr CreateValue(quint32 code, TXsdAtom* owner) override;
};

} // namespace eDElem_v4_0E
