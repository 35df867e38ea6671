// Document kinds, money texts and the conversion of a line's amounts.
#include "siblingimport/model/RyNumberFormat.h"

#include "foundation/TextLookup.h"
#include "siblingimport/model/RyDocumentKinds.h"
#include "tests/foundation/TestMoney.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Rydataspace;

// Checks plain functions in three groups: document kinds to type ids and kind groups, an amount to
// its text, and a line's net, VAT and gross to and from another currency. Only the text tests
// depend on shared state. ProvideCurrencies fills a currency list that stays filled for later
// tests, while a TLanguage object puts its own texts in place for one test, so each text test
// makes both before it formats anything.
TEST(RyDocumentKinds, KindsMapToTheirClassesAndGroups) {
  // Index = document kind 0 .. 26.
  const std::uint16_t types[] = {0,  28, 28, 45, 44, 58, 28, 32, 28, 35, 38, 52, 52, 51,
                                 61, 61, 66, 72, 81, 81, 84, 84, 86, 96, 99, 108, 0};
  for (unsigned kind = 0; kind < std::size(types); ++kind) {
    EXPECT_EQ(TypeIdOfDocumentKind(kind), types[kind]) << kind;
  }
  // A kind past the end of the table gives 0, the same answer as kinds 0 and 26.
  EXPECT_EQ(TypeIdOfDocumentKind(1000), 0);

  std::string a, b, c;
  // Starts at -1 to cover a value below the range. Members are gathered into one text so that a
  // failure shows the whole group; kind 5, for example, is in A and B but not in C.
  for (int kind = -1; kind <= 26; ++kind) {
    a += IsKindInGroupA(kind) ? std::to_string(kind) + " " : "";
    b += IsKindInGroupB(kind) ? std::to_string(kind) + " " : "";
    c += IsKindInGroupC(kind) ? std::to_string(kind) + " " : "";
  }
  EXPECT_EQ(a, "1 2 5 6 ");
  EXPECT_EQ(b, "1 2 5 6 23 ");
  EXPECT_EQ(c, "1 2 6 9 ");
}

// The currency list with three currencies: 1 "zł"/PLN, 2 "€"/EUR and 3
// without a sign. The list's first load has no store to read from here; it
// is made once and kept whatever the load did.
void ProvideCurrencies() {
  try {
    GetCurrencies();
  } catch (...) {
  }
  TCurrenciesList* list = GetCurrencies();
  // Currency 1 marks the list as filled. Both text tests call this function, and without the check
  // the second call would add the three currencies again.
  if (list->FindItemById(1) != nullptr) {
    return;
  }
  const struct {
    std::uint32_t Id;
    const char* Sign;
    const char* Iso;
  } currencies[] = {{1, "z\xc5\x82", "PLN"}, {2, "\xe2\x82\xac", "EUR"}, {3, "", "USD"}};
  for (const auto& c : currencies) {
    auto* currency = new TCurrency;
    currency->Id = c.Id;
    currency->Sign = QString::fromUtf8(c.Sign);
    currency->IsoCode = QString::fromUtf8(c.Iso);
    list->AddItem(currency);
  }
}

// The number texts of the built-in Polish language, changed per case.
struct TLanguage {
  TMemoryTextLookup Texts;
  // Must stay below Texts: members are built in order and destroyed in reverse, so the lookup
  // exists before the scope refers to it and outlives it.
  TScopedTextLookup Scope{Texts};
  TLanguage() {
    Set("HEAD", "Symbol", "PL");
    Set("NUMBERS", "DecimalSeparator", ",");
    // Empty does not switch grouping off: thousands are then parted by a space, as in "1 234,50".
    Set("NUMBERS", "ThousandSeparator", "");
    Set("NUMBERS", "CurrencySignPos", "after");
    Set("NUMBERS", "CurrencyISOCodePos", "after");
  }
  void Set(const char* section, const char* key, const char* text) {
    Texts.SetText(section, key, QString::fromUtf8(text));
  }
};

TEST(RyMoneyText, PolishTextsGroupRoundAndMarkTheAmount) {
  ProvideCurrencies();
  TLanguage polish;
  const struct {
    double Value;
    unsigned CurrencyId;
    int Decimals;
    const char* Expected;
  } cases[] = {
      {1234.5, 1, 2, "1 234,50 z\xc5\x82"},
      {-1234.5, 1, 2, "-1 234,50 z\xc5\x82"},
      {0, 1, 2, "0,00 z\xc5\x82"},
      {1234567.891, 2, 2, "1 234 567,89 \xe2\x82\xac"},
      {0.005, 0, 2, "0,01"},      // half away from zero
      {-0.005, 0, 2, "-0,01"},
      {-0.004, 0, 2, "0,00"},
      {999.9999, 99, 0, "1 000"},  // unknown currency: the bare number
      {12.5, 3, 4, "12,5000 USD"},  // no sign: the ISO code
      {12.5, 1, 6, "12,500000 z\xc5\x82"},
  };
  for (const auto& c : cases) {
    // The sign of the result follows the rounded value: -0.005 gives "-0,01", but -0.004 rounds to
    // zero and loses its minus.
    EXPECT_EQ(FormatCurrencyAmount(Currency(c.Value), c.CurrencyId, true, c.Decimals).toStdString(), c.Expected)
        << c.Value;
  }
  // With false as the third argument the ISO code is used even though currency 1 has a sign.
  EXPECT_EQ(FormatCurrencyAmount(Currency(7.0), 1, false, 2), QStringLiteral("7,00 PLN"));
}

TEST(RyMoneyText, LanguageSettingsAreReadOnEveryCall) {
  ProvideCurrencies();
  TLanguage language;
  const Currency amount(1234.56);

  // Another language: "zł" gives way to the ISO code, any other sign stays.
  language.Set("HEAD", "Symbol", "EN");
  EXPECT_EQ(FormatCurrencyAmount(amount, 1, true, 2), QStringLiteral("1 234,56 PLN"));
  EXPECT_EQ(FormatCurrencyAmount(amount, 2, true, 2), QStringLiteral("1 234,56 \u20ac"));
  // Lower case still counts as Polish, so the "zł" sign returns.
  language.Set("HEAD", "Symbol", "pl");
  EXPECT_EQ(FormatCurrencyAmount(amount, 1, true, 2), QStringLiteral("1 234,56 z\u0142"));

  language.Set("NUMBERS", "DecimalSeparator", ".");
  language.Set("NUMBERS", "ThousandSeparator", "'x");  // only its first character
  EXPECT_EQ(FormatCurrencyAmount(amount, 0, true, 2), QStringLiteral("1'234.56"));
  language.Set("NUMBERS", "ThousandSeparator", "");
  EXPECT_EQ(FormatCurrencyAmount(amount, 0, true, 2), QStringLiteral("1 234.56"));

  for (const char* position : {"Before", "BEFORE"}) {
    language.Set("NUMBERS", "CurrencySignPos", position);
    EXPECT_EQ(FormatCurrencyAmount(amount, 2, true, 2), QStringLiteral("\u20ac 1 234.56")) << position;
  }
  // Case is ignored but spaces are not: with the trailing space the text no longer matches, and
  // the sign goes back behind the amount.
  language.Set("NUMBERS", "CurrencySignPos", "before ");
  EXPECT_EQ(FormatCurrencyAmount(amount, 2, true, 2), QStringLiteral("1 234.56 \u20ac"));
  // The ISO code has its own position setting, apart from that of the sign.
  language.Set("NUMBERS", "CurrencyISOCodePos", "before");
  EXPECT_EQ(FormatCurrencyAmount(amount, 2, false, 2), QStringLiteral("EUR 1 234.56"));

  QString text = QStringLiteral("5");
  // Currency 0 stands for no currency, so the text stays without a mark.
  AddCurrencyMark(text, 0, true);
  EXPECT_EQ(text, QStringLiteral("5"));
}

TEST(RyRecordAmounts, ScaleAndUnscaleByMode) {
  const struct {
    const char* Name;
    int Mode;
    double Rate;
    double Factor;
    int Divisor;
    double Net, Vat, Gross;
  } cases[] = {
      {"EachAmount", 1, 23, 4.2, 1, 420.00, 96.60, 516.60},
      {"PerHundredUnits", 1, 23, 420, 100, 420.00, 96.60, 516.60},
      {"NoFactor", 1, 23, 0, 1, 100.00, 23.10, 123.00},
      {"FromNet", 2, 23, 4.2, 1, 420.00, 96.60, 516.60},
      {"FromNetExempt", 2, -1, 4.2, 1, 420.00, 0.00, 420.00},
      {"FromGross", 3, 23, 4.2, 1, 420.00, 96.60, 516.60},
      {"FromGrossUndefinedRate", 3, -3, 4.2, 1, 516.60, 0.00, 516.60},
      {"OtherMode", 4, 23, 4.2, 1, 100.00, 23.10, 123.00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The VAT is off by 0.10 so that mode 1 is seen to convert it alone.
    Currency net = Money(100), vat = Money(23.10), gross = Money(123);
    // Mode 1 converts each amount by itself: 23.10 * 4.2 = 97.02. Mode 2 converts the net, 100 *
    // 4.2 = 420, and works out VAT and gross from it. Mode 3 converts the gross, 123 * 4.2 =
    // 516.60, and takes the VAT out of it: 516.60 * 23 / 123 = 96.60. The divisor is for rates
    // quoted per several units: 100 * 420 / 100 = 420. Negative rates carry no VAT, and a factor
    // of 0 or another mode leaves all three amounts alone.
    ScaleRecordAmounts(net, vat, gross, c.Rate, c.Factor, c.Divisor, c.Mode);
    const double expectedVat = c.Mode == 1 && c.Factor > 0 ? 97.02 : c.Vat;
    EXPECT_EQ(net, Money(c.Net));
    EXPECT_EQ(vat, Money(expectedVat));
    EXPECT_EQ(gross, Money(c.Gross));
  }

  Currency net = Money(420), vat = Money(96.60), gross = Money(516.60);
  // The way back in mode 1 divides each amount: 96.60 / 4.2 = 23.
  UnscaleRecordAmounts(net, vat, gross, 23, 4.2, 1, 1);
  EXPECT_EQ(net, Money(100));
  EXPECT_EQ(vat, Money(23));
  EXPECT_EQ(gross, Money(123));
  // VAT and gross go in as zero to show that mode 2 reads only the net: 420 / 4.2 = 100, 8% of it
  // is 8, and the gross is 108.
  net = Money(420), vat = Money(0), gross = Money(0);
  UnscaleRecordAmounts(net, vat, gross, 8, 4.2, 1, 2);
  EXPECT_EQ(vat, Money(8));
  EXPECT_EQ(gross, Money(108));
}

}  // namespace
