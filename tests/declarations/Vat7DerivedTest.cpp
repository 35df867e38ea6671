/*
 * Checks the totals a VAT-7 declaration derives from its stored amounts, with the same tests run
 * once for each form version. A table of formulas lists the positions every total reads, and the
 * tests write amounts by position, then compare the getters with sums worked out from the table.
 * The fixture gives each test a new declaration, so positions a test does not set stay at zero.
 * The getters are read again after amounts change, so they must work from the current values.
 */
#include "declarations/Vat7.h"

#include "tests/declarations/Vat7TestSupport.h"
#include "tests/foundation/TestMoney.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace Zkdataspace;
using namespace Vat7Test;

namespace {

// The positions each derived field of a version reads, as the printed forms
// define them.
struct TFormula {
  TVat7Version Version;
  std::vector<int> Net, OutputAdded, OutputSubtracted, Input;
  // Deducted and Waiver lower the tax payable; Refunded raises the surplus of input tax.
  int Deducted, Waiver, Refunded;
  std::vector<int> RefundParts;
  // One position out of OutputAdded and one out of Input, enough to set output and input tax to
  // chosen values.
  int BasicRateTax, OtherInputTax;
};

// Shared by the four later versions. It must stay above Formulas, which copies it during static
// initialisation, and that runs in order of definition within a source file.
const std::vector<int> LaterNet = {10, 11, 13, 15, 17, 19, 21, 22, 23, 25, 27, 29, 31, 32, 34};

const TFormula Formulas[] = {
    {TVat7Version::Base,
     {20, 21, 23, 25, 27, 29, 31, 32, 33, 35, 37, 41},
     {26, 28, 30, 34, 36, 38, 42, 43},
     {44},
     {47, 48, 50, 52, 53, 54},
     56, 57, 59, {62, 63, 64}, 30, 52},
    {TVat7Version::V15, LaterNet, {16, 18, 20, 24, 26, 28, 30, 33, 35, 36}, {37}, {40, 42, 44, 45, 46, 47},
     49, 50, 52, {55, 56, 57}, 20, 44},
    {TVat7Version::V16, LaterNet, {16, 18, 20, 24, 26, 28, 30, 33, 35, 36, 37}, {38}, {41, 43, 45, 46, 47, 48},
     50, 51, 53, {56, 57, 58}, 20, 45},
    {TVat7Version::V17, LaterNet, {16, 18, 20, 24, 26, 28, 30, 33, 35, 36, 37}, {38, 39},
     {42, 44, 46, 47, 48, 49, 50}, 52, 53, 55, {58, 59, 60}, 20, 46},
    {TVat7Version::V18, LaterNet, {16, 18, 20, 24, 26, 28, 30, 33, 35, 36, 37}, {38, 39},
     {42, 44, 46, 47, 48, 49, 50}, 52, 53, 55, {58, 59, 60, 61}, 20, 46},
};

// Names the case by its version in test listings.
void PrintTo(const TFormula& formula, std::ostream* os) { *os << VersionName(formula.Version); }

// Adds the position numbers themselves as money, which is right only while each amount holds its
// own position.
Currency SumOf(const std::vector<int>& positions) {
  Currency sum;
  for (const int position : positions) {
    sum += Money(position);
  }
  return sum;
}

// Declaration has to stay the first member: Data is a reference into the object it owns and is
// bound straight after it.
class Vat7DerivedTest : public testing::TestWithParam<TFormula> {
protected:
  Vat7DerivedTest() : Declaration(CreateVat7Declaration(GetParam().Version)), Data(*Declaration->Vat7Data) {}

  // AmountAt throws for a position without an amount, so a wrong number in the table fails the
  // test instead of being ignored.
  void Set(int position, double amount) { AmountAt(Data, position) = Money(amount); }

  std::unique_ptr<TVat7Declaration> Declaration;
  TVat7DataBase& Data;
};

// Every amount holds its own position number, so each total shows which
// positions it took.
TEST_P(Vat7DerivedTest, TotalsReadTheirPositions) {
  const TFormula& formula = GetParam();
  for (const TVat7FieldPlace& place : Vat7Layout(formula.Version)) {
    if (TCurrencyProperty* amount = Data.Amount(place.Field)) {
      *amount = Money(place.Position);
    }
  }
  const Currency output = SumOf(formula.OutputAdded) - SumOf(formula.OutputSubtracted);
  const Currency input = SumOf(formula.Input);
  EXPECT_EQ(Declaration->GetTotalNetBase(), SumOf(formula.Net));
  EXPECT_EQ(Declaration->GetTotalOutputTax(), output);
  EXPECT_EQ(Declaration->GetTotalInputTax(), input);
  EXPECT_EQ(Declaration->GetRefundTotal(), SumOf(formula.RefundParts));
  // Input tax exceeds output tax in every version with these values.
  ASSERT_GT(input, output);
  EXPECT_EQ(Declaration->GetTaxPayable(), Currency());
  // For Base 304 - 233 + 59 = 130. The refund parts 62 + 63 + 64 = 189 then leave -59 to carry
  // forward.
  EXPECT_EQ(Declaration->GetInputTaxSurplus(), input - output + Money(formula.Refunded));
  EXPECT_EQ(Declaration->GetSurplusToCarryForward(),
            input - output + Money(formula.Refunded) - SumOf(formula.RefundParts));

  // Without input tax the output tax is payable, less the two deductions.
  for (const int position : formula.Input) {
    Set(position, 0);
  }
  EXPECT_EQ(Declaration->GetTaxPayable(), output - Money(formula.Deducted) - Money(formula.Waiver));
  // The refunded amount is still stored, but it does not count as surplus once output tax is the
  // larger.
  EXPECT_EQ(Declaration->GetInputTaxSurplus(), Currency());
}

TEST_P(Vat7DerivedTest, EqualTaxesLeaveTheRefundedCashRegisterAmount) {
  const TFormula& formula = GetParam();
  Set(formula.BasicRateTax, 1000);
  Set(formula.OtherInputTax, 1000);
  Set(formula.Refunded, 50);
  // Equality belongs to the surplus side: nothing is payable, and the refunded 50 counts in full.
  EXPECT_EQ(Declaration->GetTaxPayable(), Currency());
  EXPECT_EQ(Declaration->GetInputTaxSurplus(), Money(50));

  // Output 1000, input 999: 1 payable less the deductions, which may make it
  // negative; no surplus.
  Set(formula.OtherInputTax, 999);
  Set(formula.Deducted, 3);
  // 1000 - 999 - 3 = -2, so the result is not held at zero.
  EXPECT_EQ(Declaration->GetTaxPayable(), Money(-2));
  EXPECT_EQ(Declaration->GetInputTaxSurplus(), Currency());
}

TEST_P(Vat7DerivedTest, RefundPartsAboveTheSurplusCarryANegativeAmount) {
  const TFormula& formula = GetParam();
  Set(formula.OtherInputTax, 200);
  // The first and last refund parts are separate positions in each version, 62 and 64 in Base, so
  // the two amounts add up to 300.
  Set(formula.RefundParts.front(), 100);
  Set(formula.RefundParts.back(), 200);
  EXPECT_EQ(Declaration->GetInputTaxSurplus(), Money(200));
  EXPECT_EQ(Declaration->GetRefundTotal(), Money(300));
  EXPECT_EQ(Declaration->GetSurplusToCarryForward(), Money(-100));
  // The derived fields follow every change of the stored ones.
  Set(formula.OtherInputTax, 400);
  // 400 - 300 = 100, with no recalculation call in between.
  EXPECT_EQ(Declaration->GetSurplusToCarryForward(), Money(100));
}

// The version name becomes the suffix of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Vat7, Vat7DerivedTest, testing::ValuesIn(Formulas),
                         [](const auto& info) { return std::string(VersionName(info.param.Version)); });

}  // namespace
