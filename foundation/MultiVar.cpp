/*
 * Holds one value of a changing kind and converts it on reading. Each setter writes the field of
 * its kind and then FKind, leaving the other fields as they were, so a field means something only
 * while FKind names it. The constructors and assignments go through the setters, and the As...
 * methods switch on FKind to convert, giving zero, false or a null text for an empty value.
 * Comparisons between two values are built on those same conversions and follow the left side's
 * kind.
 */
#include "foundation/MultiVar.h"

#include "foundation/DateTimeText.h"
#include "foundation/DisplayTexts.h"
#include "foundation/NumberParsing.h"
#include "foundation/StorageTexts.h"
#include "platform/AnsiCodePage.h"
#include "platform/Exception.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

// One past the largest signed value. As a power of two it is exact in floating point, which the
// largest value itself need not be.
constexpr long double TwoTo63 = 9223372036854775808.0L;
constexpr long double TwoTo64 = 18446744073709551616.0L;

// Truncated toward zero; beyond the range the nearest end, NaN 0.
std::int64_t TruncToInt64(long double value)
{
  // NaN fails every ordered comparison below and would reach the cast, which is undefined for it;
  // the range tests guard the cast in the same way.
  if (std::isnan(value))
    return 0;
  if (value >= TwoTo63)
    return std::numeric_limits<std::int64_t>::max();
  if (value <= -TwoTo63)
    return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

// Truncated toward zero; a negative value gives the bits of its signed
// truncation, as a signed value read unsigned does.
std::uint64_t TruncToUInt64(long double value)
{
  if (std::isnan(value))
    return 0;
  if (value >= TwoTo64)
    return std::numeric_limits<std::uint64_t>::max();
  if (value >= 0)
    return static_cast<std::uint64_t>(value);
  // Goes through the signed type because casting a negative float to unsigned is undefined. So
  // -1.5 becomes -1 and then 18446744073709551615, while -0.5 gives 0.
  return static_cast<std::uint64_t>(TruncToInt64(value));
}

// Whole units as an amount; raises EConvertError beyond the Currency range.
template <class TInteger>
Currency WholeUnits(TInteger value)
{
  // Scaled in 128 bits so that the product can be compared with the 64-bit limits before it is
  // narrowed.
  const __int128 raw = static_cast<__int128>(value) * Currency::Scale;
  if (raw > std::numeric_limits<std::int64_t>::max() || raw < std::numeric_limits<std::int64_t>::min())
    throw EConvertError(QStringLiteral("%1 is not a valid Currency value").arg(value));
  return Currency::FromRaw(static_cast<std::int64_t>(raw));
}

// The comparisons convert the right side to the left side's kind; texts and
// booleans take part in equality only.
template <class TOp>
bool CompareByLeftKind(const TMultiVar& left, const TMultiVar& right, TOp op, bool equality)
{
  // An empty value equals nothing, not even another empty one, and is neither greater nor less.
  if (left.IsEmpty() || right.IsEmpty())
    return false;
  switch (left.Kind()) {
  // The order of the sides matters: an integer 5 equals a float 5.5, since the right side is
  // truncated to 5, but a float 5.5 does not equal an integer 5.
  case mvkInt64: return op(left.AsInt64(), right.AsInt64());
  case mvkUInt64: return op(left.AsUInt64(), right.AsUInt64());
  case mvkFloat: return op(left.AsFloat(), right.AsFloat());
  case mvkString: return equality && op(left.AsString(), right.AsString());
  case mvkBoolean: return equality && op(left.AsBoolean(), right.AsBoolean());
  case mvkCurrency: return op(left.AsCurrency(), right.AsCurrency());
  case mvkDateTime: return op(left.AsDateTime(), right.AsDateTime());
  default: return false;
  }
}

} // namespace

TMultiVar::TMultiVar(int value) { SetInt64(value); }
TMultiVar::TMultiVar(unsigned value) { SetUInt64(value); }
TMultiVar::TMultiVar(double value) { SetFloat(value); }
// A null pointer still gives a value of kind mvkString, not an empty one.
TMultiVar::TMultiVar(const char* value) { SetString(Platform::AnsiToUnicode(value ? value : "")); }
TMultiVar::TMultiVar(const QString& value) { SetString(value); }
TMultiVar::TMultiVar(Currency value) { SetCurrency(value); }

TMultiVar TMultiVar::FromDateTime(TDateTime value)
{
  TMultiVar result;
  result.SetDateTime(value);
  return result;
}

std::int64_t TMultiVar::AsInt64() const
{
  switch (FKind) {
  case mvkInt64: return FInt64;
  // Keeps the bits, so a value of 2^63 or more reads as negative.
  case mvkUInt64: return static_cast<std::int64_t>(FUInt64);
  case mvkFloat: return TruncToInt64(FFloat);
  case mvkString: return SafeStrToInt64(FString);
  case mvkBoolean: return FBoolean ? 1 : 0;
  // Integer division drops the fraction toward zero: 1.99 gives 1.
  case mvkCurrency: return FCurrency.Raw() / Currency::Scale;
  case mvkDateTime: return TruncToInt64(FDateTime);
  default: return 0;
  }
}

void TMultiVar::SetInt64(std::int64_t value)
{
  FInt64 = value;
  FKind = mvkInt64;
}

std::uint64_t TMultiVar::AsUInt64() const
{
  switch (FKind) {
  case mvkInt64: return static_cast<std::uint64_t>(FInt64);
  case mvkUInt64: return FUInt64;
  case mvkFloat: return TruncToUInt64(FFloat);
  // Parsed as a signed number whose bits are then kept, so a negative result reads as a very large
  // one.
  case mvkString: return static_cast<std::uint64_t>(SafeStrToInt64(FString));
  case mvkBoolean: return FBoolean ? 1 : 0;
  case mvkCurrency: return static_cast<std::uint64_t>(FCurrency.Raw() / Currency::Scale);
  case mvkDateTime: return TruncToUInt64(FDateTime);
  default: return 0;
  }
}

void TMultiVar::SetUInt64(std::uint64_t value)
{
  FUInt64 = value;
  FKind = mvkUInt64;
}

long double TMultiVar::AsFloat() const
{
  switch (FKind) {
  case mvkInt64: return static_cast<long double>(FInt64);
  case mvkUInt64: return static_cast<long double>(FUInt64);
  case mvkFloat: return FFloat;
  case mvkString: return SafeStrToFloat(FString);
  case mvkBoolean: return FBoolean ? 1 : 0;
  // Converted before dividing, so the fraction survives, unlike in the integer readings.
  case mvkCurrency: return static_cast<long double>(FCurrency.Raw()) / Currency::Scale;
  case mvkDateTime: return FDateTime;
  default: return 0;
  }
}

void TMultiVar::SetFloat(long double value)
{
  FFloat = value;
  FKind = mvkFloat;
}

QString TMultiVar::AsString() const
{
  switch (FKind) {
  case mvkInt64: return QString::number(FInt64);
  case mvkUInt64: return QString::number(FUInt64);
  // The formatter gets a double, so digits that only a long double can hold do not reach the text.
  case mvkFloat: return QString::fromUtf8(FloatToDisplayStr(static_cast<double>(FFloat), -1, true, false));
  case mvkString: return FString;
  case mvkBoolean: return FBoolean ? QStringLiteral("true") : QStringLiteral("false");
  case mvkCurrency: return QString::fromUtf8(CurrToDisplayStr(FCurrency, 4, true, false));
  case mvkDateTime: return DateTimeToStr(FDateTime);
  default: return QString();
  }
}

void TMultiVar::SetString(const QString& value)
{
  FString = value;
  FKind = mvkString;
}

bool TMultiVar::AsBoolean() const
{
  switch (FKind) {
  case mvkInt64: return FInt64 != 0;
  case mvkUInt64: return FUInt64 != 0;
  case mvkFloat: return FFloat != 0;
  // True for the word in any letter case, or for a text that parses to a nonzero integer.
  case mvkString: return FString.toLower() == QLatin1String("true") || SafeStrToInt(FString) != 0;
  case mvkBoolean: return FBoolean;
  case mvkCurrency: return !FCurrency.IsZero();
  case mvkDateTime: return FDateTime != 0;
  default: return false;
  }
}

void TMultiVar::SetBoolean(bool value)
{
  FBoolean = value;
  FKind = mvkBoolean;
}

Currency TMultiVar::AsCurrency() const
{
  switch (FKind) {
  // Raises EConvertError when the whole number does not fit an amount, where the integer readings
  // clamp or keep bits.
  case mvkInt64: return WholeUnits(FInt64);
  case mvkUInt64: return WholeUnits(FUInt64);
  case mvkFloat: return Currency(static_cast<double>(FFloat));
  case mvkString: return SafeStrToCurr(FString);
  // A raw amount counts units of 1/Scale, so a raw value of Scale is exactly one.
  case mvkBoolean: return FBoolean ? Currency::FromRaw(Currency::Scale) : Currency();
  case mvkCurrency: return FCurrency;
  case mvkDateTime: return Currency(FDateTime);
  default: return Currency();
  }
}

void TMultiVar::SetCurrency(Currency value)
{
  FCurrency = value;
  FKind = mvkCurrency;
}

TDateTime TMultiVar::AsDateTime() const
{
  switch (FKind) {
  case mvkInt64: return static_cast<TDateTime>(FInt64);
  case mvkUInt64: return static_cast<TDateTime>(FUInt64);
  case mvkFloat: return static_cast<TDateTime>(FFloat);
  case mvkString: return DbStrToDateTime(FString);
  case mvkBoolean: return FBoolean ? 1 : 0;
  case mvkCurrency: return FCurrency.ToDouble();
  case mvkDateTime: return FDateTime;
  default: return 0;
  }
}

void TMultiVar::SetDateTime(TDateTime value)
{
  FDateTime = value;
  FKind = mvkDateTime;
}

void TMultiVar::Clear()
{
  FInt64 = 0;
  FUInt64 = 0;
  FFloat = 0;
  FBoolean = false;
  FCurrency = Currency();
  FDateTime = 0;
  // This is what makes the value empty: the readings and comparisons look at the kind first.
  FKind = mvkEmpty;
}

TMultiVar& TMultiVar::operator=(int value)
{
  SetInt64(value);
  return *this;
}

TMultiVar& TMultiVar::operator=(double value)
{
  SetFloat(value);
  return *this;
}

TMultiVar& TMultiVar::operator=(const char16_t* value)
{
  SetString(value ? QString::fromUtf16(value) : QString());
  return *this;
}

TMultiVar& TMultiVar::operator=(const QString& value)
{
  SetString(value);
  return *this;
}

TMultiVar& TMultiVar::operator=(bool value)
{
  SetBoolean(value);
  return *this;
}

bool TMultiVar::operator==(const TMultiVar& other) const
{
  return CompareByLeftKind(*this, other, std::equal_to<>(), true);
}

bool TMultiVar::operator>(const TMultiVar& other) const
{
  // The false makes texts and booleans on the left answer false, as they have no order here.
  return CompareByLeftKind(*this, other, std::greater<>(), false);
}

bool TMultiVar::operator<(const TMultiVar& other) const
{
  return CompareByLeftKind(*this, other, std::less<>(), false);
}

bool TMultiVar::operator>=(double value) const
{
  // Reads the value as a number whatever its kind, so here an empty one counts as 0: it is >= 0
  // but not >= 1.
  return AsFloat() >= value;
}

bool TMultiVar::operator==(bool value) const
{
  // Converts first as well, so an empty value equals false, although it equals no other TMultiVar.
  return AsBoolean() == value;
}

bool TMultiVar::operator==(TDateTime value) const
{
  // An exact match with no tolerance; an empty value equals the zero date.
  return AsDateTime() == value;
}
