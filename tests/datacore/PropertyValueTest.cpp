// Values of the property kinds in code: the change handler and the operations
// that do or do not call it, copying between properties, the arithmetic and
// comparison operators, and what a property costs in memory.
#include "datacore/TypedProperties.h"

#include "foundation/DateTime.h"
#include "foundation/MultiVar.h"
#include "tests/datacore/TestObjects.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Object is constructed together with the fixture, before SetUp runs, so it is built before this
// test has installed the factory. Each test starts with a new Object, and no handler or value
// carries over from another test.
class PropertyValueTest : public testing::Test {
protected:
  void SetUp() override { InstallTestObjectFactory(); }
  TAllKinds Object;
};

// The handler sees every value set through SetValue and may change it; the
// constructor, Assign, reading, Clear, Add, Subtract, RoundTo, += and -=
// store directly.
TEST_F(PropertyValueTest, ChangeHandlerRunsOnlyThroughSetValue) {
  std::vector<Currency> seen;
  // The handler gets the value by reference and before it is stored: it records what was passed
  // in, then puts zero in its place. A stored zero therefore proves that the handler ran, and any
  // other stored value that it did not.
  Object.Money.SetOnChange([&seen](Currency& value) {
    seen.push_back(value);
    value = Currency();
  });
  EXPECT_TRUE(Object.Money.HasOnChange());

  // The text "5" reaches the handler as raw 50000, four decimal places, and is stored as zero.
  Object.Money.SetAsString(QStringLiteral("5"));
  EXPECT_EQ(Object.Money.AsString(), QStringLiteral("0.000000"));
  // Adds 5 to the stored zero. Had the handler run, the sum would have been replaced by zero
  // again.
  Object.Money.Add(Currency::FromRaw(50000));
  EXPECT_EQ(Object.Money.AsString(), QStringLiteral("5.000000"));
  // From 5.0000 these steps go to 6, 4 and 3, and rounding to whole units keeps 3. The values
  // don't matter here, only that none of the calls adds an entry to seen.
  Object.Money += Currency::FromRaw(10000);
  Object.Money -= Currency::FromRaw(20000);
  Object.Money.Subtract(Currency::FromRaw(10000));
  Object.Money.RoundTo(0);
  TAllKinds other;
  Object.Money.Assign(other.Money);
  ReadInto(Object.Money, Written(other.Money));
  Object.Money.Clear();
  EXPECT_EQ(seen.size(), 1u);

  // An int, a double, a Currency and another property all end in SetValue, so each adds one entry:
  // 3 as raw 30000, 2.5 as 25000, 7 as it is, and the 12.34 of a new object as 123400.
  Object.Money = 3;
  Object.Money = 2.5;
  Object.Money = Currency::FromRaw(7);
  Object.Money = other.Money;
  EXPECT_EQ(seen, (std::vector<Currency>{Currency::FromRaw(50000), Currency::FromRaw(30000),
                                          Currency::FromRaw(25000), Currency::FromRaw(7),
                                          Currency::FromRaw(123400)}));
  EXPECT_EQ(Object.Money, Currency());

  // A null handler removes the present one. The next assignment then stores 1 as raw 10000 instead
  // of zero.
  Object.Money.SetOnChange(nullptr);
  EXPECT_FALSE(Object.Money.HasOnChange());
  Object.Money = 1;
  EXPECT_EQ(Object.Money, Currency::FromRaw(10000));
}

TEST_F(PropertyValueTest, EveryHandlerKindSeesTextAndAssignment) {
  int calls = 0;
  Object.Flag.SetOnChange([&calls](bool& value) {
    ++calls;
    value = !value;
  });
  Object.Unsigned.SetOnChange([&calls](std::uint32_t& value) {
    ++calls;
    value += 1;
  });
  Object.Double.SetOnChange([&calls](double& value) {
    ++calls;
    value *= 2;
  });
  // Each handler changes its value in a way that shows: "1" is read as true and stored as false,
  // and the assigned false below is stored as true.
  Object.Flag.SetAsString(QStringLiteral("1"));
  EXPECT_FALSE(Object.Flag);
  Object.Flag = false;
  EXPECT_TRUE(Object.Flag);
  // The text is converted first and the handler sees the number: 9 becomes 10.
  Object.Unsigned.SetAsString(QStringLiteral("9"));
  EXPECT_EQ(Object.Unsigned, 10u);
  Object.Unsigned = 1u;
  EXPECT_EQ(Object.Unsigned, 2u);
  Object.Double.SetAsString(QStringLiteral("0.25"));
  EXPECT_EQ(Object.Double, 0.5);
  Object.Double.SetValue(4);
  EXPECT_EQ(Object.Double, 8.0);
  // Three properties set twice each, once from text and once by value. A handler called twice for
  // one set, or skipped for one, breaks the count.
  EXPECT_EQ(calls, 6);
  // Handlers belong to their property: another object's property has none.
  TAllKinds other;
  EXPECT_FALSE(other.Flag.HasOnChange());
  other.Unsigned = 5u;
  EXPECT_EQ(other.Unsigned, 5u);
}

TEST_F(PropertyValueTest, AHandlerMayRemoveItselfWhileItRuns) {
  // The handler is dropped from inside its own call, so the call has to survive the loss of the
  // stored callable. The second assignment must store 2; with the handler still in place it would
  // be 100.
  Object.Unsigned.SetOnChange([this](std::uint32_t& value) {
    value = 100;
    Object.Unsigned.SetOnChange(nullptr);
  });
  Object.Unsigned = 1u;
  Object.Unsigned = 2u;
  EXPECT_EQ(Object.Unsigned, 2u);
}

TEST_F(PropertyValueTest, AssignCopiesItsOwnKindAndConvertsOthersThroughText) {
  TAllKinds other;
  other.Integer = 42;
  // Signed and unsigned are different kinds, so 42 travels as the text "42".
  Object.Unsigned.Assign(other.Integer);
  EXPECT_EQ(Object.Unsigned, 42u);
  other.Double.SetValue(0.1);
  Object.Double.Clear();
  Object.Double.Assign(other.Double);
  EXPECT_EQ(Object.Double, 0.1) << "a double of its own kind is copied, not rounded through text";
  // The text of a date-time carries a time as well; the date property takes only its day.
  other.Stamp.SetAsString(QStringLiteral("2019-10-01 09:30:00"));
  Object.Date.Assign(other.Stamp);
  EXPECT_EQ(Object.Date.AsString(), QStringLiteral("2019-10-01"));
  other.Blob.SetAsString(QStringLiteral("CAFE"));
  Object.Blob.Assign(other.Blob);
  EXPECT_EQ(Object.Blob.AsString(), QStringLiteral("CAFE"));
  Object.Integer.Assign(other.Varchar);
  EXPECT_EQ(Object.Integer, 0);
}

TEST_F(PropertyValueTest, NumberOperators) {
  Object.Integer = 10;
  EXPECT_EQ(Object.Integer + 5, 15);
  EXPECT_EQ(Object.Integer - 15, -5);
  EXPECT_TRUE(Object.Integer > 9 && Object.Integer < 11 && Object.Integer >= 10 && Object.Integer <= 10);
  EXPECT_TRUE(Object.Integer != 11);
  // 10 + 2147483647 is 2147483657, which less 2^32 is -2147483639, or INT32_MIN + 9. Subtracting
  // 10 below wraps the other way, back to INT32_MAX.
  Object.Integer.Add(INT32_MAX);
  EXPECT_EQ(Object.Integer, INT32_MIN + 9) << "32-bit sums wrap round";
  Object.Integer.Subtract(10);
  EXPECT_EQ(Object.Integer, INT32_MAX);
  EXPECT_EQ(Object.Integer.ToMultiVar().AsInt64(), INT32_MAX);
  EXPECT_EQ(Object.Integer.ToVariant().toInt(), INT32_MAX);

  // The same bits read as a signed number are -294967296, which would compare below 1.
  Object.Unsigned = 4000000000u;
  EXPECT_TRUE(Object.Unsigned > 1u) << "compared unsigned";
  EXPECT_EQ(Object.Unsigned.ToVariant().toUInt(), 4000000000u);

  // 2.5 + 0.5 - 1.0 is 2.0. All the operands are exact in binary, so the results can be compared
  // for equality.
  Object.Double.SetValue(2.5);
  Object.Double += 0.5;
  Object.Double -= 1.0;
  EXPECT_EQ(Object.Double * 3.0, 6.0);
  EXPECT_EQ(-Object.Double, -2.0);
  EXPECT_EQ(Object.Double - 0.5, 1.5);
  EXPECT_TRUE(Object.Double > 1.0 && Object.Double < 3.0 && Object.Double != 2.5);
  // The double nearest to 2.675 lies slightly below it, yet the result has to be 2.68, as the
  // decimal digits suggest.
  Object.Double.SetValue(2.675);
  Object.Double.RoundTo(2);
  EXPECT_EQ(Object.Double, 2.68);
  // -0.125 is exact in binary, a true tie, and goes away from zero to -0.13.
  Object.Double.SetValue(-0.125);
  Object.Double.RoundTo(2);
  EXPECT_EQ(Object.Double, -0.13);

  // Raw 12345 is 1.2345, so two places leave 1.23, raw 12300. Three places turn the raw -5 below,
  // -0.0005, into -0.001.
  Object.Money = Currency::FromRaw(12345);
  Object.Money.RoundTo(2);
  EXPECT_EQ(Object.Money, Currency::FromRaw(12300));
  Object.Money = Currency::FromRaw(-5);
  Object.Money.RoundTo(3);
  EXPECT_EQ(Object.Money, Currency::FromRaw(-10)) << "half away from zero";
  Object.Money = Currency::FromRaw(10050);
  Object.Money.RoundTo(2);
  EXPECT_EQ(Object.Money, Currency::FromRaw(10100)) << "1.005 exactly, not as a double holds it";
  Object.Money = Currency::FromRaw(-10);
  EXPECT_EQ(Object.Money + Currency::FromRaw(10), Currency());
  EXPECT_EQ(-Object.Money, Currency::FromRaw(10));
  EXPECT_TRUE(Object.Money < Currency() && Object.Money > Currency::FromRaw(-11));
  EXPECT_EQ(Object.Money.ToMultiVar().AsCurrency(), Currency::FromRaw(-10));

  Object.Flag = true;
  EXPECT_FALSE(!Object.Flag);
  EXPECT_TRUE(Object.Flag != false);
  EXPECT_TRUE(Object.Flag.ToVariant().toBool());

  Object.Byte = std::uint8_t{255};
  TByteProperty byte(nullptr, 1, 801);
  Object.Byte = byte;
  EXPECT_EQ(static_cast<std::uint8_t>(Object.Byte), 1);
}

TEST_F(PropertyValueTest, DateComparesWithTheDayOfTheArgument) {
  // The time of day is dropped on assignment: 18:00 is stored as the midnight that begins the day.
  Object.Date = EncodeDateTime(2019, 10, 1, 18, 0, 0, 0);
  EXPECT_EQ(static_cast<TDateTime>(Object.Date), EncodeDate(2019, 10, 1));
  const TDateTime morning = EncodeDateTime(2019, 10, 1, 9, 0, 0, 0);
  // The argument is cut to its day as well. Compared as it stands, 09:00 would be later than the
  // stored midnight and the date would count as smaller.
  EXPECT_TRUE(Object.Date == morning);
  EXPECT_FALSE(Object.Date < morning);
  EXPECT_TRUE(Object.Date >= morning && Object.Date <= morning);
  EXPECT_TRUE(Object.Date < EncodeDate(2019, 10, 2));
  // 23:59 of the day before is still an earlier day, however close it is to midnight.
  EXPECT_TRUE(Object.Date > EncodeDateTime(2019, 9, 30, 23, 59, 0, 0));
  EXPECT_EQ(Object.Date + 30, EncodeDate(2019, 10, 31));
  EXPECT_EQ(Object.Date - 1, EncodeDate(2019, 9, 30));
  EXPECT_EQ(Object.Date.ToMultiVar().AsDateTime(), EncodeDate(2019, 10, 1));
  EXPECT_EQ(Object.Date.ToMultiVar().Kind(), mvkDateTime);
  // Before the epoch the day is the one the value names (-1.25 is 1899-12-29 06:00).
  Object.Date = -1.25;
  // Dropping the fraction of -1.25 gives day -1, 1899-12-29. Rounding down would give -2, one day
  // too early.
  EXPECT_EQ(Object.Date.AsString(), QStringLiteral("1899-12-29"));
}

// A business object exists for every stored record: a property is its column
// id, its metadata handle and its value, and no more.
TEST(PropertyMemoryTest, PropertiesHoldNothingBeyondTheirValue) {
  // These are ceilings, not exact sizes. A member added to what the kinds have in common shows up
  // here, as does a handler kept by value in each property.
  EXPECT_LE(sizeof(TBooleanProperty), 16u);
  EXPECT_LE(sizeof(TIntegerProperty), 16u);
  EXPECT_LE(sizeof(TUnsignedIntegerProperty), 16u);
  EXPECT_LE(sizeof(TByteProperty), 16u);
  EXPECT_LE(sizeof(TWordProperty), 16u);
  // An eight-byte value also needs eight-byte alignment, and sizeof counts the padding.
  EXPECT_LE(sizeof(TDoubleProperty), 24u);
  EXPECT_LE(sizeof(TCurrencyProperty), 24u);
  EXPECT_LE(sizeof(TDateProperty), 24u);
  EXPECT_LE(sizeof(TVarcharProperty), 32u);
  EXPECT_LE(sizeof(TTextProperty), 32u);
}

}  // namespace
