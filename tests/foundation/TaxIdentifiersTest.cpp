/*
 * Checks the cleaning, comparing and validating of tax and personal numbers, then the reading and
 * showing of VAT rates. Validity and suspicion are separate questions: a validity check wants a
 * complete number, while a suspicion check lets an empty field pass and ignores the usual
 * separators. The VAT rate tests share a fixture that puts Polish words and Polish regional
 * settings in force before a test body runs.
 */
#include "foundation/TaxIdentifiers.h"
#include "foundation/VatRateTexts.h"

#include "tests/foundation/TestSettings.h"

#include <gtest/gtest.h>

namespace {

// Reduces a comparison result to -1, 0 or 1, so that the tests depend on its sign and not its
// size.
int CompareSign(int value) { return (value > 0) - (value < 0); }

TEST(TaxIdentifiersTest, KeepsSignificantCharacters) {
  // The last letter is outside ASCII and is dropped with the punctuation.
  EXPECT_EQ(KeepAlphanumeric("PL 123-45.67/ż"), QByteArray("PL1234567"));
  EXPECT_EQ(KeepDigits("PL 123-45.67"), QByteArray("1234567"));
  const QByteArray original = "a-b";
  // The result is dropped on purpose: the point is that the argument stays as it was.
  KeepAlphanumeric(original);
  EXPECT_EQ(original, QByteArray("a-b"));
}

TEST(TaxIdentifiersTest, RecognisesEUVatPrefixes) {
  // Case doesn't matter, but the text must be the prefix and nothing more. Greece goes by EL in
  // VAT numbers, which is why GR is refused below.
  for (const char* text : {"PL", "pl", "EL", "gb", "Eu", "hr"}) EXPECT_TRUE(IsEUVatPrefix(text)) << text;
  for (const char* text : {"PL1", "GR", "", "p", "us"}) EXPECT_FALSE(IsEUVatPrefix(text)) << text;
}

TEST(TaxIdentifiersTest, ComparesIdentifiers) {
  // The rows follow the byte order of the characters left after cleaning, so digits come before
  // letters. The exception is an empty identifier, which sorts after "123" and not before it.
  const struct {
    const char* First;
    const char* Second;
    int Expected;
  } rows[] = {
      {"12-3", "123", 0},    {"PL123", "123", 1},   {"DE1", "AT9", 1},       {"123", "1234", -1},
      {"", "", 0},           {"--", "..", 0},       {"", "123", 1},          {"123", "", -1},
      {"PL 12 3", "pl123", -1},  // same country, but "P" sorts before "p"
      {"PL123", "PL124", -1}, {"1234", "PL1", -1},  {"GR123", "123", 1},     {"PL-123", "PL123", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.First) + " / " + row.Second);
    EXPECT_EQ(CompareSign(CompareTaxIds(row.First, row.Second)), row.Expected);
  }
}

TEST(TaxIdentifiersTest, SameDigitsIgnoreEverythingElse) {
  EXPECT_TRUE(SameTaxIdDigits("PL 123-456", "123456"));
  // Two texts without a digit count as the same, so a caller that needs a real match must check
  // for digits first.
  EXPECT_TRUE(SameTaxIdDigits("abc", ""));
  EXPECT_FALSE(SameTaxIdDigits("123", "1234"));
}

TEST(TaxIdentifiersTest, WarnsOfADomesticNipGoneWrong) {
  // The weights 6 5 7 2 3 4 5 6 7 give 169 for 526025027, and 169 mod 11 is 4, the last digit of
  // the good number. Empty text is no suspect, but "PL" with nothing after it is.
  const struct {
    const char* Text;
    bool Suspect;
  } cases[] = {
      {"", false},
      {"5260250274", false},
      {"526-025-02-74", false},
      {"PL 526 025 02 74", false},
      {"pl5260250274", false},
      {"DE123456789", false},   // another country's VAT number is not checked
      {"5260250275", true},     // wrong check digit
      {"0123456789", true},     // right check digit, but no NIP starts with 0
      {"526025027", true},
      {"52602502744", true},
      {"52602502a4", true},
      {"PL", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSuspectDomesticNip(c.Text), c.Suspect) << c.Text;
  EXPECT_TRUE(IsValidNip("5260250274"));
  // The weighted sum is 230, which leaves 10 after division by 11, and no single digit can match
  // that.
  EXPECT_FALSE(IsValidNip("1234567890"));  // remainder 10: no check digit
}

// The company's own NIP is a Polish taxpayer's: another country's prefix is
// no excuse.
TEST(TaxIdentifiersTest, AsksAboutAnOwnNipThatIsNoPolishTaxpayersNip) {
  // DE5260250274 has the digits of a good NIP and is still suspect, where the domestic check above
  // lets a foreign prefix pass.
  const struct {
    const char* Text;
    bool Suspect;
  } cases[] = {
      {"", false},         {"526-025-02-74", false}, {"PL 5260250274", false},
      {"DE123456789", true}, {"DE5260250274", true},  {"5260250275", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSuspectTaxpayerNip(c.Text), c.Suspect) << c.Text;
}

TEST(TaxIdentifiersTest, ChecksAPeselAndItsCheckDigit) {
  const struct {
    const char* Text;
    bool Valid;
  } cases[] = {
      {"44051401359", true},   // 1·4 + 3·4 + 7·0 + 9·5 + 1·1 + 3·4 + 7·0 + 9·1 + 1·3 + 3·5 = 101: check digit 9
      {"02270803624", true},   // born in 2002 (month 22): sum 146, check digit 4
      {"75031500050", true},   // sum 80: check digit 0, not 10
      {"75031500051", false},  // a sum ending in 0 with any other check digit
      {"44051401358", false},  // wrong check digit
      {"Wysoka", false},
      {"4405140135A", false},
      {"4405140135", false},   // ten digits
      {"440514013599", false}, // twelve
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidPesel(c.Text), c.Valid) << c.Text;
  // An empty or spaced number raises no suspicion, although IsValidPesel refuses the empty one.
  EXPECT_FALSE(IsSuspectPesel(""));
  EXPECT_FALSE(IsSuspectPesel("440 514 013 59"));
  EXPECT_TRUE(IsSuspectPesel("Wysoka"));
  EXPECT_TRUE(IsSuspectPesel("44051401358"));
}

class VatRateTextsTest : public testing::Test {
protected:
  VatRateTextsTest() { AddPolishNumberTexts(FTexts); }
  // Must stay declared before FLookup, which is built on it: members are constructed in this order
  // and destroyed in reverse.
  TMemoryTextLookup FTexts;
  TScopedTextLookup FLookup{FTexts};
  TScopedFormatSettings FSettings{PolishSettings()};
};

TEST_F(VatRateTextsTest, ShowsReservedCodesAndPercentages) {
  EXPECT_EQ(VatRateToStr(-1, false, true), QByteArray("zw."));
  EXPECT_EQ(VatRateToStr(-2, false, true), QByteArray("np."));
  EXPECT_EQ(VatRateToStr(-3, true, false), QByteArray("---"));
  // The codes end at -3, so -4 is shown as an ordinary number. The percent sign belongs to numbers
  // and is not added to the words above.
  EXPECT_EQ(VatRateToStr(-4, false, true), QByteArray("-4%"));
  EXPECT_EQ(VatRateToStr(23, false, false), QByteArray("23"));
  EXPECT_EQ(VatRateToStr(23, false, true), QByteArray("23%"));
  EXPECT_EQ(VatRateToStr(5.5, false, false), QByteArray("5,5"));
  // Takes over from the fixture's settings until the test ends. The language texts still hold a
  // comma, so the point below can come from these settings alone.
  TScopedFormatSettings point(PointSettings());
  EXPECT_EQ(VatRateToStr(5.5, true, true), QByteArray("5.5%"));
}

TEST_F(VatRateTextsTest, ReadsReservedOptionsAndPercentages) {
  // An option must match as a whole apart from case: " zw" is not trimmed, fails as a number too
  // and gives 0. A minus sign is dropped, which keeps the typed "-8" clear of the negative codes.
  // Comma and point both serve as the decimal sign.
  const struct {
    const char* Text;
    double Expected;
  } rows[] = {
      {"zw", -1},  {"ZW.", -1}, {"Zwolniony", -1}, {"np", -2}, {"NP.", -2}, {"---", -3},
      {" zw", 0},  {"23", 23},  {"23%", 23},       {"-8", 8},  {"5,5", 5.5}, {"5.5 %", 5.5},
      {"abc", 0},  {"", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Text);
    EXPECT_EQ(StrToVatRate(row.Text), row.Expected);
  }
}

}  // namespace
