// The e-declaration elementary types: facets as published, checked by the runtime.
#include "XsdTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace eDElem_v4_0E;

// One input for one type code. Fault is what setting the input raises, with None for an accepted
// value; Written is compared in both cases, so it also pins silent corrections.
struct TTypeCase {
  const char* Name;
  quint32 Code;
  QString Input;
  TFault Fault;
  QString Written; // after a report the handler let go on
};

// Rows tend to come in pairs around a limit, such as Rok 2030 accepted and 2031 out of range. A
// fault of None with a different Written means a silent correction: 12.345 for code 131 gives
// 12.35, and 150.5 is clamped to 100.00. A row whose Written equals its faulty Input shows that
// the value is reported but kept.
const TTypeCase TypeCases[] = {
    {"ZnakowyEmptyText", 129, "", TFault::InvalidFormat, ""},
    {"ZnakowyCutAt240", 129, QString(241, u'z'), TFault::None, QString(240, u'z')},
    {"UlicaMinimumOfZnakowy", 156, "", TFault::InvalidFormat, ""},
    {"UlicaCutAt65", 156, QString(70, u'u'), TFault::None, QString(65, u'u')},
    {"NipTenDigits", 145, "1234567890", TFault::None, "1234567890"},
    {"NipSecondDigitZero", 145, "1034567890", TFault::None, "1034567890"},
    {"NipLeadingZero", 145, "0234567890", TFault::InvalidFormat, "0234567890"},
    {"NipSecondAndThirdZero", 145, "1004567890", TFault::InvalidFormat, "1004567890"},
    {"NipNineDigits", 145, "123456789", TFault::InvalidFormat, "123456789"},
    {"NipWithDashes", 145, "123-456-78-90", TFault::InvalidFormat, "123-456-78-90"},
    {"NipWithLetter", 145, "12345678A0", TFault::InvalidFormat, "12345678A0"},
    {"RegonNineDigits", 147, "123456789", TFault::None, "123456789"},
    {"RegonFourteenDigits", 147, "12345678901234", TFault::None, "12345678901234"},
    {"RegonTenDigits", 147, "1234567890", TFault::InvalidFormat, "1234567890"},
    {"RegonEightDigitsAndLetter", 147, "12345678A", TFault::InvalidFormat, "12345678A"},
    {"PeselElevenDigits", 146, "44051401359", TFault::None, "44051401359"},
    {"AkcCapitalLetters", 148, "PL12345678901", TFault::None, "PL12345678901"},
    {"AkcLowerCaseLetters", 148, "pl12345678901", TFault::InvalidFormat, "pl12345678901"},
    {"KodKrajuPL", 160, "PL", TFault::None, "PL"},
    {"KodKrajuLowerCase", 160, "pl", TFault::InvalidFormat, "pl"},
    {"KodKrajuWydaniaPL", 162, "PL", TFault::InvalidFormat, "PL"},
    {"KodKrajuWydaniaDE", 162, "DE", TFault::None, "DE"},
    {"KodKrajuWydaniaPT", 162, "PT", TFault::None, "PT"},
    {"KodKrajuWydaniaThreeLetters", 162, "XDE", TFault::InvalidFormat, "XD"}, // reported, then cut
    {"MiesiacTwelve", 142, "12", TFault::None, "12"},
    {"MiesiacThirteen", 142, "13", TFault::OutOfRange, "13"},
    {"KwartalZero", 143, "0", TFault::OutOfRange, "0"},
    {"Rok1899", 141, "1899", TFault::OutOfRange, "1899"},
    {"Rok2031", 141, "2031", TFault::OutOfRange, "2031"},
    {"Rok2030", 141, "2030", TFault::None, "2030"},
    {"DataLast", 139, "2031-01-01", TFault::OutOfRange, "2031-01-01"},
    {"DataFirst", 139, "1900-01-01", TFault::None, "1900-01-01"},
    {"DataCzas", 140, "2019-01-31T10:20:30", TFault::None, "2019-01-31T10:20:30"},
    {"Wybor1_2Two", 166, "2", TFault::None, "2"},
    {"Wybor1_2Three", 166, "3", TFault::OutOfRange, "3"},
    {"Wybor1Two", 165, "2", TFault::OutOfRange, "2"},
    {"Wybor1_3Three", 167, "3", TFault::None, "3"},
    {"CelZlozeniaZero", 163, "0", TFault::OutOfRange, "0"},
    {"ProcentowyClamped", 131, "150.5", TFault::None, "100.00"},
    {"ProcentowyRounded", 131, "12.345", TFault::None, "12.35"},
    {"Kwota2Rounded", 134, "1234.567", TFault::None, "1234.57"},
    {"Kwota2TooManyDigits", 134, "10000000000000000", TFault::InvalidFormat, "10000000000000000.00"},
    {"Kwota2SixteenDigitsKept", 134, "12345678901234.56", TFault::None, "12345678901234.56"},
    {"Kwota2NieujemnaClamped", 136, "-3", TFault::None, "0.00"},
    {"RzeczywistyClamped", 135, "-0.01", TFault::None, "0.00"},
    {"KwotaCNieujemnaNegative", 138, "-1", TFault::OutOfRange, "-1"},
    {"KwotaCFourteenDigits", 137, "100000000000000", TFault::OutOfRange, "100000000000000"},
    {"CalkowityNegative", 132, "-7", TFault::None, "-7"},
    {"NaturalnyNegative", 133, "-1", TFault::OutOfRange, "-1"},
    {"NrDokumentu", 164, "12/34", TFault::None, "12/34"},
    {"NrDokumentuShortFirst", 164, "1/345", TFault::InvalidFormat, "1/345"},
    {"NrDokumentuShortSecond", 164, "12/3", TFault::InvalidFormat, "12/3"},
    {"AdresEmail", 144, QString::fromUtf8("jan.kowalski@poczta.pl"), TFault::None, "jan.kowalski@poczta.pl"},
    {"AdresEmailPolishLetters", 144, QString::fromUtf8("zażółć@gęślą.pl"), TFault::None,
     QString::fromUtf8("zażółć@gęślą.pl")},
    {"AdresEmailWithoutAt", 144, "jan.kowalski", TFault::InvalidFormat, "jan.kowalski"},
    {"NrIdentyfikacjiPodatkowejKeepsLineBreak", 150, "DE\r\n123", TFault::None, "DE\r\n123"},
    {"ImieTooLongIsCut", 152, QString(31, u'a'), TFault::None, QString(30, u'a')},
};

// GoogleTest finds this overload through the namespace of TTypeCase, so it has to stay beside the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const TTypeCase& c, std::ostream* out)
{
  *out << c.Name;
}

// Empty because the parameter is all the test needs; the class exists to bind TTypeCase to TEST_P.
class EDeclarationTypeTest : public testing::TestWithParam<TTypeCase> {};

TEST_P(EDeclarationTypeTest, ChecksItsFacets)
{
  const TTypeCase& c = GetParam();
  TValueProbe probe(c.Code);
  // The input is set twice. This pass looks at the fault raised, compared by name so that a
  // mismatch is readable; the next one looks at the reports and at the text that remains.
  EXPECT_EQ(FaultName(probe.Thrown([&](TXsdValue& v) { v.SetText(c.Input); })), FaultName(c.Fault));
  probe.Value().SetText(c.Input);
  // Both directions are tested: a faulty input has to leave a report, and an accepted one must
  // leave none, even when it was cut, rounded or clamped.
  EXPECT_EQ(probe.Reports().isEmpty(), c.Fault == TFault::None) << probe.Reports().join(u'|').toStdString();
  EXPECT_EQ(probe.Value().GetText(), c.Written);
}

// The row's Name becomes the last part of the test name, as in
// Xsd/EDeclarationTypeTest.ChecksItsFacets/NipTenDigits. GoogleTest therefore needs it to be
// unique and made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Xsd, EDeclarationTypeTest, testing::ValuesIn(TypeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(EDeclarationTypesTest, FacetsOfTheTypes)
{
  EXPECT_EQ(TeDZnakowy::TypeFacets().FMinLength, 1);
  EXPECT_EQ(TeDZnakowy::TypeFacets().FMaxLength, 240);
  EXPECT_EQ(TeDUlica::TypeFacets().FMinLength, 1); // kept from TeDZnakowy
  // The street type narrows only the maximum, from 240 to 65; this is the limit behind the table
  // row that cuts 70 letters to 65.
  EXPECT_EQ(TeDUlica::TypeFacets().FMaxLength, 65);
  EXPECT_EQ(TeDNaturalny::TypeFacets().FTotalDigits, 14);
  EXPECT_EQ(TeDNaturalny::TypeFacets().FWhiteSpace, 2);
  EXPECT_EQ(TeDNaturalny::TypeFacets().FRangeKind, 1);
  EXPECT_EQ(TeDData::TypeFacets().FFormat, "yyyy-mm-dd");
  // Goes with the table row in which the line break inside "DE\r\n123" comes through unchanged.
  EXPECT_EQ(TeDNrIdentyfikacjiPodatkowej::TypeFacets().FWhiteSpace, 1);
  // The two amount types differ here: the table has 1234.567 rounded silently to 1234.57 for
  // Kwota2, while a KwotaC of fifteen digits is reported and left as it is.
  EXPECT_FALSE(TeDKwotaC::TypeFacets().FAutoCorrect);
  EXPECT_TRUE(TeDKwota2::TypeFacets().FAutoCorrect);

  TeDElemValueFactory factory;
  // The factory returns an owning pointer, kept in a variable because two casts look at the same
  // object. The second cast shows that the type also derives from TXsdToken.
  const auto znakowy = factory.CreateValue(129, nullptr);
  EXPECT_NE(dynamic_cast<TeDZnakowy*>(znakowy.get()), nullptr);
  EXPECT_NE(dynamic_cast<TXsdToken*>(znakowy.get()), nullptr);
  // The temporary value lives until the end of this statement, so the cast pointer may be compared
  // here but not stored.
  EXPECT_NE(dynamic_cast<TeDKodKrajuWydania*>(factory.CreateValue(162, nullptr).get()), nullptr);
  const auto choice = factory.CreateValue(167, nullptr);
  // An assertion rather than an expectation, because the next line reads item 2. Items count from
  // 0, so that is the third and last one, with the value 3.
  ASSERT_EQ(choice->GetEnumerationCount(), 3);
  EXPECT_EQ(choice->GetEnumerationItem(2).FValue.AsInt64(), 3);
}

} // namespace
