// The three questions asked before a declaration is printed or saved: when
// each is raised (every form version alike, amounts compared exactly) and
// its words in each version.
#include "gui/declarations/Vat7Checks.h"

#include "declarations/Vat7.h"
#include "tests/declarations/Vat7TestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

using namespace Zkdataspace;
using Vat7Test::AllVersions;
using Vat7Test::VersionName;

namespace {

// Checks the declaration questions from two tables, one giving amounts and the questions they must
// raise, the other the exact wording per form version. The first test crosses every amount row
// with every version in AllVersions, on a new declaration each time, so one expected list has to
// hold for all of them. The second walks only the versions that have a row of texts, so a new
// version needs its own row there, while the first test picks it up from AllVersions.
struct TQuestionCase {
  const char* Name;
  // Only the fields a row is about are listed; the rest keep what a new declaration holds. The
  // double allows grosz, as in 600.01.
  std::vector<std::pair<TVat7Field, double>> Amounts;
  // Compared as a vector, so order counts as well as content: cash registers, waiver, refund.
  std::vector<TVat7Question> Expected;
};

using F = TVat7Field;
using Q = TVat7Question;

// Rows come in pairs on either side of a limit. With output tax 1000 and input tax 400, 600 is
// left: a deduction of 600 asks nothing, 600.01 does. After a deduction of 100, 500 is left for
// the waiver, so 501 asks. Input tax of 500 alone is a surplus of 500, and a refund of 501 asks.
// An excessive deduction leaves less than nothing for the waiver, yet a waiver of 0 must not ask;
// in the last row a waiver of 10 does.
const TQuestionCase QuestionCases[] = {
    {"AllZeros", {}, {}},
    {"DeductionEqualToOutputLessInput",
     {{F::BasicRateTax, 1000}, {F::OtherAcquisitionsTax, 400}, {F::CashRegisterDeducted, 600}},
     {}},
    {"DeductionOneZlotyMore",
     {{F::BasicRateTax, 1000}, {F::OtherAcquisitionsTax, 400}, {F::CashRegisterDeducted, 601}},
     {Q::CashRegisters}},
    {"DeductionOneGroszMore",
     {{F::BasicRateTax, 1000}, {F::OtherAcquisitionsTax, 400}, {F::CashRegisterDeducted, 600.01}},
     {Q::CashRegisters}},
    {"DeductionWithoutOutputTax", {{F::CashRegisterDeducted, 100}}, {Q::CashRegisters}},
    {"WaiverEqualToWhatRemains",
     {{F::BasicRateTax, 1000}, {F::OtherAcquisitionsTax, 400}, {F::CashRegisterDeducted, 100}, {F::WaiverTax, 500}},
     {}},
    {"WaiverAboveWhatRemains",
     {{F::BasicRateTax, 1000}, {F::OtherAcquisitionsTax, 400}, {F::CashRegisterDeducted, 100}, {F::WaiverTax, 501}},
     {Q::Waiver}},
    {"RefundEqualToSurplus", {{F::OtherAcquisitionsTax, 500}, {F::Refund60Days, 500}}, {}},
    {"RefundAboveSurplus", {{F::OtherAcquisitionsTax, 500}, {F::Refund60Days, 501}}, {Q::Refund}},
    {"NegativeRefundAskNothing", {{F::BasicRateTax, 100}, {F::Refund60Days, -5}}, {}},
    {"AllThree",
     {{F::CashRegisterDeducted, 100}, {F::WaiverTax, 10}, {F::Refund25Days, 1000}},
     {Q::CashRegisters, Q::Waiver, Q::Refund}},
};

TEST(Vat7Checks, RaisesTheQuestionsThatApplyInEveryVersion)
{
  for (TVat7Version version : AllVersions) {
    for (const TQuestionCase& row : QuestionCases) {
      SCOPED_TRACE(std::string(VersionName(version)) + " " + row.Name);
      // A new declaration for each row keeps the amounts of one case out of the next.
      std::unique_ptr<TVat7Declaration> declaration = CreateVat7Declaration(version);
      for (const auto& [field, amount] : row.Amounts) *declaration->Vat7Data->Amount(field) = Currency(amount);
      EXPECT_EQ(Vat7Questions(*declaration), row.Expected);
    }
  }
}

// Texts follow the order of the question values, which start at 1, so Texts[0] belongs to value 1.
struct TQuestionTexts {
  TVat7Version Version;
  const char* Texts[3];
};

// The texts are written out in full because more than the numbers changes. From Base to V15 every
// position drops by 7, and V16 adds 1 to each, but from V16 to V17 the output tax moves by 1 (40
// to 41) while the others move by 2 (50 to 52). The waiver text also has "podatkiem należnym" from
// V17 on, where the earlier versions have "podatku należnym". V17 and V18 read alike.
const TQuestionTexts QuestionTexts[] = {
    {TVat7Version::Base,
     {"Kwota wydatkowana na zakup kas rejestrujących do odliczenia (poz. 56) nie powinna być większa niż różnica "
      "podatku należnego (poz. 46) i podatku naliczonego do odliczenia (poz. 55). Mimo to kontynuować?",
      "Kwota objęta zaniechaniem poboru (poz. 57) nie powinna być większa niż różnica pomiędzy podatku należnym "
      "(poz. 46) a sumą podatku naliczonego do odliczenia (poz. 55) i kwoty wydatkowanej na zakup kas rejestrujących "
      "podlegającej odliczeniu (poz. 56). Mimo to kontynuować?",
      "Kwota podatku do zwrotu na rachunek bankowy podatnika (poz. 61) nie powinna być wyższa od nadwyżki podatku "
      "naliczonego nad należnym (poz. 60). Mimo to kontynuować?"}},
    {TVat7Version::V15,
     {"Kwota wydatkowana na zakup kas rejestrujących do odliczenia (poz. 49) nie powinna być większa niż różnica "
      "podatku należnego (poz. 39) i podatku naliczonego do odliczenia (poz. 48). Mimo to kontynuować?",
      "Kwota objęta zaniechaniem poboru (poz. 50) nie powinna być większa niż różnica pomiędzy podatku należnym "
      "(poz. 39) a sumą podatku naliczonego do odliczenia (poz. 48) i kwoty wydatkowanej na zakup kas rejestrujących "
      "podlegającej odliczeniu (poz. 49). Mimo to kontynuować?",
      "Kwota podatku do zwrotu na rachunek bankowy podatnika (poz. 54) nie powinna być wyższa od nadwyżki podatku "
      "naliczonego nad należnym (poz. 53). Mimo to kontynuować?"}},
    {TVat7Version::V16,
     {"Kwota wydatkowana na zakup kas rejestrujących do odliczenia (poz. 50) nie powinna być większa niż różnica "
      "podatku należnego (poz. 40) i podatku naliczonego do odliczenia (poz. 49). Mimo to kontynuować?",
      "Kwota objęta zaniechaniem poboru (poz. 51) nie powinna być większa niż różnica pomiędzy podatku należnym "
      "(poz. 40) a sumą podatku naliczonego do odliczenia (poz. 49) i kwoty wydatkowanej na zakup kas rejestrujących "
      "podlegającej odliczeniu (poz. 50). Mimo to kontynuować?",
      "Kwota podatku do zwrotu na rachunek bankowy podatnika (poz. 55) nie powinna być wyższa od nadwyżki podatku "
      "naliczonego nad należnym (poz. 54). Mimo to kontynuować?"}},
    {TVat7Version::V17,
     {"Kwota wydatkowana na zakup kas rejestrujących do odliczenia (poz. 52) nie powinna być większa niż różnica "
      "podatku należnego (poz. 41) i podatku naliczonego do odliczenia (poz. 51). Mimo to kontynuować?",
      "Kwota objęta zaniechaniem poboru (poz. 53) nie powinna być większa niż różnica pomiędzy podatkiem należnym "
      "(poz. 41) a sumą podatku naliczonego do odliczenia (poz. 51) i kwoty wydatkowanej na zakup kas rejestrujących "
      "podlegającej odliczeniu (poz. 52). Mimo to kontynuować?",
      "Kwota podatku do zwrotu na rachunek bankowy podatnika (poz. 57) nie powinna być wyższa od nadwyżki podatku "
      "naliczonego nad należnym (poz. 56). Mimo to kontynuować?"}},
    {TVat7Version::V18,
     {"Kwota wydatkowana na zakup kas rejestrujących do odliczenia (poz. 52) nie powinna być większa niż różnica "
      "podatku należnego (poz. 41) i podatku naliczonego do odliczenia (poz. 51). Mimo to kontynuować?",
      "Kwota objęta zaniechaniem poboru (poz. 53) nie powinna być większa niż różnica pomiędzy podatkiem należnym "
      "(poz. 41) a sumą podatku naliczonego do odliczenia (poz. 51) i kwoty wydatkowanej na zakup kas rejestrujących "
      "podlegającej odliczeniu (poz. 52). Mimo to kontynuować?",
      "Kwota podatku do zwrotu na rachunek bankowy podatnika (poz. 57) nie powinna być wyższa od nadwyżki podatku "
      "naliczonego nad należnym (poz. 56). Mimo to kontynuować?"}},
};

TEST(Vat7Checks, QuestionsQuoteTheVersionsPositionsInItsWords)
{
  for (const TQuestionTexts& row : QuestionTexts) {
    SCOPED_TRACE(VersionName(row.Version));
    // The cast relies on the three questions having the values 1 to 3 in the order of Texts;
    // reordering the enum would pair texts with the wrong questions. toStdString gives UTF-8, so
    // the Polish letters are compared byte for byte with the literals.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Vat7QuestionText(row.Version, static_cast<TVat7Question>(i + 1)).toStdString(), row.Texts[i]);
  }
}

} // namespace
