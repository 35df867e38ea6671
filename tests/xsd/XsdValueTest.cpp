// Typed schema values: parsing, checking and writing as the facets say, with
// the faults thrown without a handler and what is stored when a handler lets
// the operation go on.
#include "XsdTestSupport.h"

#include "foundation/Clock.h"
#include "foundation/Currency.h"
#include "xsd/XsdBoolean.h"
#include "xsd/XsdDateValue.h"
#include "xsd/XsdNumericValue.h"
#include "xsd/XsdTextValue.h"

#include <gtest/gtest.h>

namespace {

// The day every date value starts with in these tests.
const TDateTime PinnedMoment = EncodeDateTime(2024, 5, 17, 9, 30, 0, 0);

// One row drives two checks with the same input. Fault belongs to the owner-less value, Reports
// and Written to the value inside an element, so a row with a fault still says what ends up stored
// there once the handler has let the operation go on.
struct TTextCase {
  const char* Name;
  quint32 Code;
  TValueProbe::TFacetsChange Facets;
  QString Input;
  TFault Fault;          // thrown by a value without owner
  QStringList Reports;   // reported to a handler that lets it go on
  QString Written;       // GetText afterwards
};

// Turns silent repair into a fault. The CR LF token is accepted as "Abc Def" by default; with this
// change the same input is reported, yet "Abc Def" is still what gets stored.
TValueProbe::TFacetsChange NoAutoCorrect = [](TXsdFacets& f) { f.FAutoCorrect = false; };

// The lambda keeps the pointer, not a copy of the text, and runs only when a TValueProbe applies
// it. The argument must therefore outlive the table, as a string literal does.
TValueProbe::TFacetsChange Pattern(const char* pattern)
{
  return [pattern](TXsdFacets& f) { f.FPattern = QString::fromUtf8(pattern); };
}

// These two, like NoAutoCorrect above, must stay defined before TextCases. Globals of one source
// file are initialised in order of definition, and the table copies them while it is being built.
// The lengths lie above the default maxima of 255 for code 1 and 65535 for code 2, the second by
// exactly one character.
const QString Long300(300, u'x');
const QString Long65536(65536, u's');

// Each row with a fault expects exactly one report, and its text is the input as given, before any
// repair. Written then shows two outcomes: input that could not be read leaves the starting value
// ("1,5" gives 0, a bad date gives 2024-05-17), while input that was read but broke a facet is
// stored anyway ("256" stays 256 in a byte). Total digits count the zero before the point, so
// "0.5" has two and fails a limit of one.
const TTextCase TextCases[] = {
    // Tokens: CR LF pairs become spaces, a lone LF stays, long texts are cut.
    {"TokenCrLfBecomesSpace", 1, {}, "Abc\r\nDef", TFault::None, {}, "Abc Def"},
    {"TokenLoneLfStays", 1, {}, "Abc\nDef", TFault::None, {}, "Abc\nDef"},
    {"TokenCutAtMaximum", 1, {}, Long300, TFault::None, {}, Long300.left(255)},
    {"TokenCrLfWithoutAutoCorrect", 1, NoAutoCorrect, "Abc\r\nDef", TFault::InvalidFormat, {"Abc\r\nDef"}, "Abc Def"},
    {"TokenTooLongWithoutAutoCorrect", 1, [](TXsdFacets& f) { f.FAutoCorrect = false; f.FMaxLength = 3; },
     "abcd", TFault::InvalidFormat, {"abcd"}, "abcd"},
    {"TokenBelowMinimumLength", 1, [](TXsdFacets& f) { f.FMinLength = 1; }, "", TFault::InvalidFormat, {""}, ""},
    // Patterns match with letter case, as XML Schema does, and on the whole text.
    {"PatternUpperCase", 1, Pattern("^[A-Z]{2}$"), "PL", TFault::None, {}, "PL"},
    {"PatternLowerCaseRejected", 1, Pattern("^[A-Z]{2}$"), "pl", TFault::InvalidFormat, {"pl"}, "pl"},
    {"PatternFinalLineFeedRejected", 2, Pattern("^\\d{3}$"), "123\n", TFault::InvalidFormat, {"123\n"}, "123\n"},
    {"PatternThatDoesNotCompile", 2, Pattern("^[A-Z"), "A", TFault::InvalidFormat, {"A"}, "A"},
    {"EnumerationExact", 1, [](TXsdFacets& f) { f.FEnumeration.emplace_back(TMultiVar(QStringLiteral("PL")), QString()); },
     "pl", TFault::OutOfRange, {"pl"}, "pl"},
    // Strings keep line breaks and cut too long texts.
    {"StringKeepsLineBreaks", 2, {}, "a\r\nb", TFault::None, {}, "a\r\nb"},
    {"StringCutAtMaximum", 2, {}, Long65536, TFault::None, {}, Long65536.left(65535)},
    // Decimals: the XML Schema form only; rounding with auto-correct.
    {"DecimalPlain", 3, {}, "1.5", TFault::None, {}, "1.5"},
    {"DecimalSignAndSpaces", 3, {}, " +2.50 ", TFault::None, {}, "2.5"},
    {"DecimalCommaIsNoNumber", 3, {}, "1,5", TFault::InvalidFormat, {"1,5"}, "0"},
    {"DecimalLettersAreNoNumber", 3, {}, "12a3", TFault::InvalidFormat, {"12a3"}, "0"},
    {"DecimalExponentIsNoNumber", 3, {}, "1e3", TFault::InvalidFormat, {"1e3"}, "0"},
    {"DecimalEmptyIsNoNumber", 3, {}, "", TFault::InvalidFormat, {""}, "0"},
    {"DecimalRoundsToFractionDigits", 3, [](TXsdFacets& f) { f.FFractionDigits = 2; }, "12.345", TFault::None, {}, "12.35"},
    {"DecimalFixedDecimalsWritten", 3, [](TXsdFacets& f) { f.FFractionDigits = 2; }, "7", TFault::None, {}, "7.00"},
    {"DecimalFractionWithoutAutoCorrect", 3, [](TXsdFacets& f) { f.FFractionDigits = 2; f.FAutoCorrect = false; },
     "12.345", TFault::InvalidFormat, {"12.345"}, "12.35"},
    {"DecimalTotalDigitsExceeded", 3, [](TXsdFacets& f) { f.FTotalDigits = 3; }, "123.4", TFault::InvalidFormat,
     {"123.4"}, "123.4"},
    {"DecimalTotalDigitsKept", 3, [](TXsdFacets& f) { f.FTotalDigits = 3; }, "99.9", TFault::None, {}, "99.9"},
    {"DecimalLeadingZeroCounts", 3, [](TXsdFacets& f) { f.FTotalDigits = 1; }, "0.5", TFault::InvalidFormat,
     {"0.5"}, "0.5"},
    {"DecimalClampedAboveMaximum", 3, [](TXsdFacets& f) { f.FRangeKind = 3; f.FMaxValue = TMultiVar(100.0); },
     "150", TFault::None, {}, "100"},
    {"DecimalClampedBelowMinimum", 3, [](TXsdFacets& f) { f.FRangeKind = 3; f.FMaxValue = TMultiVar(100.0); },
     "-1", TFault::None, {}, "0"},
    // Integers: read as 64-bit, never wrapped, never read leniently.
    {"IntegerLettersAreNoNumber", 6, {}, "12a3", TFault::InvalidFormat, {"12a3"}, "0"},
    {"IntegerBeyond32Bits", 6, {}, "3000000000", TFault::None, {}, "3000000000"},
    {"IntegerBeyond64Bits", 6, {}, "99999999999999999999", TFault::OutOfRange, {"99999999999999999999"}, "0"},
    {"IntegerNegative", 6, {}, "-42", TFault::None, {}, "-42"},
    {"IntegerTotalDigitsKept", 6, [](TXsdFacets& f) { f.FTotalDigits = 14; }, "99999999999999", TFault::None, {},
     "99999999999999"},
    {"IntegerTotalDigitsExceeded", 6, [](TXsdFacets& f) { f.FTotalDigits = 14; }, "100000000000000",
     TFault::OutOfRange, {"100000000000000"}, "100000000000000"},
    {"IntegerTotalDigitsNegativeUnlimited", 6, [](TXsdFacets& f) { f.FTotalDigits = 14; }, "-100000000000000",
     TFault::None, {}, "-100000000000000"},
    {"NonNegativeIntegerBelowZero", 7, {}, "-5", TFault::OutOfRange, {"-5"}, "-5"},
    {"ByteMaximum", 8, {}, "255", TFault::None, {}, "255"},
    {"ByteAboveMaximum", 8, {}, "256", TFault::OutOfRange, {"256"}, "256"},
    {"ByteBelowMinimum", 8, {}, "-1", TFault::OutOfRange, {"-1"}, "-1"},
    // Dates: the pattern with letter case, a real calendar date, else nothing stored.
    {"Date", 4, {}, "2019-01-31", TFault::None, {}, "2019-01-31"},
    {"DateNotInCalendar", 4, {}, "2019-02-30", TFault::InvalidFormat, {"2019-02-30"}, "2024-05-17"},
    {"DateInOtherOrder", 4, {}, "31.01.2019", TFault::InvalidFormat, {"31.01.2019"}, "2024-05-17"},
    {"DateWithOneDigitMonth", 4, {}, "2019-1-31", TFault::InvalidFormat, {"2019-1-31"}, "2024-05-17"},
    {"DateTime", 5, {}, "2019-01-31T10:20:30", TFault::None, {}, "2019-01-31T10:20:30"},
    {"DateTimeLowerCaseT", 5, {}, "2019-01-31t10:20:30", TFault::InvalidFormat, {"2019-01-31t10:20:30"},
     "2024-05-17T00:00:00"},
    {"DateTimeHour24", 5, {}, "2019-01-31T24:00:00", TFault::InvalidFormat, {"2019-01-31T24:00:00"},
     "2024-05-17T00:00:00"},
    // Booleans: "true" and "false" in any letter case, nothing else.
    {"BooleanUpperCase", 9, {}, "TRUE", TFault::None, {}, "true"},
    {"BooleanFalse", 9, {}, "false", TFault::None, {}, "false"},
    {"BooleanOne", 9, {}, "1", TFault::InvalidFormat, {"1"}, "false"},
    {"BooleanWithSpace", 9, {}, " true", TFault::InvalidFormat, {" true"}, "false"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TTextCase. A failing row is then shown by its name instead of a dump of its bytes.
void PrintTo(const TTextCase& c, std::ostream* out)
{
  *out << c.Name;
}

// Holds no state of its own: each table row gets a fresh fixture object and makes its own probe,
// so rows cannot influence one another.
class XsdSetTextTest : public testing::TestWithParam<TTextCase> {};

// The clock is pinned before the probe makes its values, because a date value starts with the
// current day. A row whose date is refused can then expect the fixed text 2024-05-17 instead of
// the day of the run.
TEST_P(XsdSetTextTest, ChecksFacetsAndStores)
{
  const TTextCase& c = GetParam();
  TPinnedClock clock(PinnedMoment);
  TValueProbe probe(c.Code, c.Facets);
  // The owner-less value has no structure to report to, so the fault arrives as an exception.
  // Comparing names rather than enumerators makes a mismatch readable in the test output.
  EXPECT_EQ(FaultName(probe.Thrown([&](TXsdValue& v) { v.SetText(c.Input); })), FaultName(c.Fault));
  // The result is true even for faulty input, because the handler cleared the raise flag and the
  // value was processed. A false result is what a fixed value gives; see
  // FixedValueRefusesEverySetter.
  EXPECT_TRUE(probe.Value().SetText(c.Input));
  // Only the element's value adds to this list, so the earlier attempt on the owner-less value
  // leaves no entry in it.
  EXPECT_EQ(probe.Reports(), c.Reports);
  EXPECT_EQ(probe.Value().GetText(), c.Written);
}

// The row name becomes the last part of the test name, for example
// Xsd/XsdSetTextTest.ChecksFacetsAndStores/ByteMaximum. GoogleTest needs these names to be unique
// and made of letters, digits and underscores, so a new row must follow that.
INSTANTIATE_TEST_SUITE_P(Xsd, XsdSetTextTest, testing::ValuesIn(TextCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(XsdValueTest, DefaultsOfTheRuntimeTypes)
{
  TPinnedClock clock(PinnedMoment);
  struct TRow { quint32 Code; const char* Written; int MaxLength; bool AutoCorrect; };
  // Only the two text codes carry a maximum length; codes 3 to 9 hold -1. Auto-correct is off for
  // codes 4 to 8, which fits the table above: a decimal of 150 is brought down to its maximum of
  // 100, but a byte of 256 is reported.
  const TRow rows[] = {{1, "", 255, true},  {2, "", 65535, true}, {3, "0", -1, true},
                       {4, "2024-05-17", -1, false}, {5, "2024-05-17T00:00:00", -1, false},
                       {6, "0", -1, false}, {7, "0", -1, false}, {8, "0", -1, false}, {9, "false", -1, true}};
  for (const TRow& row : rows) {
    // All rows share the same assertion lines, so the code is added to each failure message to
    // tell which row failed.
    SCOPED_TRACE(row.Code);
    TValueProbe probe(row.Code);
    EXPECT_EQ(probe.Value().GetText(), QString::fromUtf8(row.Written));
    EXPECT_EQ(probe.Value().Facets().FMaxLength, row.MaxLength);
    EXPECT_EQ(probe.Value().Facets().FAutoCorrect, row.AutoCorrect);
    // Reading the text and the facets must not count as an assignment; a value is unassigned until
    // a setter has accepted something.
    EXPECT_FALSE(probe.Value().IsAssigned());
  }
  TValueProbe byte(8);
  EXPECT_EQ(byte.Value().Facets().FMaxValue.AsInt64(), 255);
  // The digit limit agrees with the maximum, as 255 has three digits.
  EXPECT_EQ(byte.Value().Facets().FTotalDigits, 3);
}

// Each block hands a value type a variant of another kind and checks the text that comes out, so
// it covers the conversion as well as the storing.
TEST(XsdValueTest, SetValueTakesTaggedValues)
{
  {
    TValueProbe integer(6);
    TMultiVar big;
    // Six thousand million does not fit in 32 bits, so a narrowing step anywhere on the way would
    // change the written text.
    big.SetInt64(6000000000LL);
    integer.Value().SetValue(big);
    EXPECT_EQ(integer.Value().GetText(), "6000000000");
  }
  {
    TValueProbe amount(3, [](TXsdFacets& f) { f.FFractionDigits = 2; });
    // The raw number counts ten-thousandths: 12345670 is 1234.567, which the two fraction digits
    // round to 1234.57.
    amount.Value().SetValue(TMultiVar(Currency::FromRaw(12345670)));
    EXPECT_EQ(amount.Value().GetText(), "1234.57");
    // An integer gets the fixed decimals too, so -5 is written as -5.00.
    amount.Value().SetValue(TMultiVar(-5));
    EXPECT_EQ(amount.Value().GetText(), "-5.00");
  }
  {
    TValueProbe flag(9);
    flag.Value().SetValue(TMultiVar(1));
    EXPECT_EQ(flag.Value().GetText(), "true"); // a stored integer 1 writes true
  }
  {
    TValueProbe token(1);
    token.Value().SetValue(TMultiVar(42));
    EXPECT_EQ(token.Value().GetText(), "42");
    // The number is converted when it is stored, not when it is written: the token holds the text
    // "42" rather than an integer.
    EXPECT_TRUE(IsTextValue(token.Value().GetValue()));
  }
  {
    TValueProbe date(4);
    date.Value().SetValue(TMultiVar(EncodeDate(2019, 1, 31)));
    EXPECT_EQ(date.Value().GetText(), "2019-01-31");
    date.Value().SetValue(TMultiVar(TDateTime(0.0)));
    EXPECT_EQ(date.Value().GetText(), ""); // the null date-time writes nothing
  }
}

// A text wrapped in a variant must pass the same checks as one given to SetText, so SetValue is no
// way round them. No pinned clock is needed, since Thrown compares the value's text only with its
// own earlier text.
TEST(XsdValueTest, SetValueReadsTextsAsStrictlyAsSetText)
{
  TValueProbe amount(3);
  EXPECT_EQ(amount.Thrown([](TXsdValue& v) { v.SetValue(TMultiVar(QStringLiteral("1,5"))); }), TFault::InvalidFormat);
  TValueProbe flag(9);
  EXPECT_EQ(flag.Thrown([](TXsdValue& v) { v.SetValue(TMultiVar(QStringLiteral("yes"))); }), TFault::InvalidFormat);
  TValueProbe date(4);
  EXPECT_EQ(date.Thrown([](TXsdValue& v) { v.SetValue(TMultiVar(QStringLiteral("2019-02-30"))); }),
            TFault::InvalidFormat);
  // The same value still works after the refused attempt. 2019 is not a leap year, so the 28th is
  // the last day of that February and the 30th above is no date.
  date.Loose().SetValue(TMultiVar(QStringLiteral("2019-02-28")));
  EXPECT_EQ(date.Loose().GetText(), "2019-02-28");
}

TEST(XsdValueTest, SetValueOfADecimalChecksItsDigits)
{
  TValueProbe amount(3, [](TXsdFacets& f) { f.FTotalDigits = 4; f.FFractionDigits = 2; });
  // 1234.5 has five digits, one over the limit of four, and rounding to two decimals cannot
  // shorten it.
  EXPECT_EQ(amount.Thrown([](TXsdValue& v) { v.SetValue(TMultiVar(1234.5)); }), TFault::InvalidFormat);
  // Unrounded, 12.345 has five digits and would fail as well. It becomes 12.35 first, and those
  // four digits fit.
  EXPECT_EQ(amount.Thrown([](TXsdValue& v) { v.SetValue(TMultiVar(12.345)); }), TFault::None); // rounded first
  EXPECT_EQ(amount.Loose().GetText(), "12.35");
}

// A fixed value answers false from its setters instead of throwing, and keeps both its text and
// its unassigned state. The facet is set after the value was made, so the text it keeps is the
// default empty one.
TEST(XsdValueTest, FixedValueRefusesEverySetter)
{
  TValueProbe probe(1, [](TXsdFacets& f) { f.FFixed = true; });
  EXPECT_FALSE(probe.Value().SetText(QStringLiteral("x")));
  EXPECT_FALSE(probe.Value().SetValue(TMultiVar(QStringLiteral("x"))));
  EXPECT_FALSE(probe.Value().AssignValue(TMultiVar(QStringLiteral("x"))));
  EXPECT_EQ(probe.Value().GetText(), "");
  EXPECT_FALSE(probe.Value().IsAssigned());
}

TEST(XsdValueTest, ReportsWithoutHandlerThrowEvenWithOwner)
{
  // CollectReports is not called here, so OnValueError stays empty, and having an owner alone does
  // not stop the exception.
  TTestStructure structure;
  TXsdElement* element = nullptr;
  // The pointer is captured by reference because the element exists only once Initialize has run
  // Build; before that it is null.
  structure.Build = [&](TXsdDocument& root) { element = new TXsdElement(&root, QStringLiteral("B"), 8); };
  structure.Initialize();
  EXPECT_THROW(element->GetValue()->SetText(QStringLiteral("256")), EXsdValueOutOfRange);
  // The throw comes before anything is stored. With a handler that lets it go on, the same input
  // would leave 256.
  EXPECT_EQ(element->GetValue()->GetText(), "0");
}

TEST(XsdValueTest, HandlerMayStillRaise)
{
  TTestStructure structure;
  TXsdElement* element = nullptr;
  structure.Build = [&](TXsdDocument& root) { element = new TXsdElement(&root, QStringLiteral("B"), 9); };
  structure.Initialize();
  TXsdValue* seen = nullptr;
  // The handler leaves the raise flag as it finds it, and the exception follows. Letting the
  // operation go on therefore takes an explicit false, as in CollectReports.
  structure.OnValueError = [&](TXsdValue* value, const QString&, bool&) { seen = value; };
  EXPECT_THROW(element->GetValue()->SetText(QStringLiteral("1")), EXsdInvalidValueFormat);
  EXPECT_EQ(seen, element->GetValue());
}

// Facets are shared by address among values of one type and copied only when a value asks to edit
// them. Without that copy, narrowing one value would narrow the others of its type.
TEST(XsdValueTest, ValuesOfOneTypeShareTheirFacets)
{
  eDElem_v4_0E::TeDNrNIP first(nullptr);
  eDElem_v4_0E::TeDNrNIP second(nullptr);
  EXPECT_EQ(&first.Facets(), &second.Facets());
  EXPECT_EQ(&first.Facets(), &eDElem_v4_0E::TeDNrNIP::TypeFacets());
  // A value that narrows its facets gets its own copy; the type keeps its own.
  first.EditFacets().FMaxLength = 3;
  EXPECT_NE(&first.Facets(), &second.Facets());
  EXPECT_EQ(second.Facets().FMaxLength, 65535);
  EXPECT_NO_THROW(first.SetText(QStringLiteral("1234567890")));
  EXPECT_EQ(first.GetText(), "123"); // cut, then no longer a NIP: the pattern saw the whole text
}

TEST(XsdValueTest, EnumerationKeepsDuplicatesInOrder)
{
  TXsdToken token(nullptr);
  token.AddEnumerationItem(TMultiVar(QStringLiteral("B")), QStringLiteral("second"));
  token.AddEnumerationItem(TMultiVar(QStringLiteral("A")), QStringLiteral("first"));
  token.AddEnumerationItem(TMultiVar(QStringLiteral("B")), QStringLiteral("again"));
  // "B" is added twice and both entries stay. Indexes follow the order of adding, so "B" stands at
  // 0 and 2 with different descriptions, and nothing is sorted or merged.
  ASSERT_EQ(token.GetEnumerationCount(), 3);
  EXPECT_EQ(token.GetEnumerationItem(0).FDescription, "second");
  EXPECT_EQ(token.GetEnumerationItem(2).FValue.AsString(), "B");
  EXPECT_NO_THROW(token.SetText(QStringLiteral("A")));
  EXPECT_THROW(token.SetText(QStringLiteral("C")), EXsdValueOutOfRange);
  // The type's shared facets are untouched.
  EXPECT_TRUE(TXsdToken::TypeFacets().FEnumeration.empty());
}

// The decimal parser refuses exponents ("1e3" is a fault in the table above), so large and tiny
// numbers have to be written digit by digit to be readable again.
TEST(XsdValueTest, DecimalsBeyondTheExponentRangeAreWrittenPlain)
{
  TXsdDecimal big(nullptr);
  big.SetValue(TMultiVar(1e20));
  EXPECT_EQ(big.GetText(), "100000000000000000000");
  big.SetValue(TMultiVar(0.000012));
  EXPECT_EQ(big.GetText(), "0.000012");
  // -2.5e-7 needs eight decimals, and the sign and all the leading zeros must be kept.
  big.SetValue(TMultiVar(-2.5e-7));
  EXPECT_EQ(big.GetText(), "-0.00000025");
}

} // namespace
