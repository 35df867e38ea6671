/*
 * Converts floating-point numbers and money amounts to storage text and back, and rounds them.
 * Setting from text, or an amount from an int or a double, goes through SetValue, while RoundTo
 * writes the value itself and then calls ValueChanged. The constructors hand the finished property
 * to its owner.
 */
#include "datacore/FloatProperties.h"

#include "foundation/Rounding.h"
#include "foundation/StorageTexts.h"

#include <cinttypes>
#include <cstdio>

// ---- TDoubleProperty ---------------------------------------------------------------

TDoubleProperty::TDoubleProperty(TBasicDataObject* owner, double value, unsigned columnId, const QByteArray& version,
                                 const QByteArray& secondMetaText)
    : TAmountKind(owner, value, columnId, version, secondMetaText) {
  AddPropertyToOwner(owner, this);
}

QString TDoubleProperty::AsString() const { return QString::fromLatin1(FloatToFixedStr(FValue, 6)); }

void TDoubleProperty::SetAsString(const QString& value) { SetValue(DbStrToFloat(value)); }

void TDoubleProperty::RoundTo(unsigned decimals) {
  FValue = RoundToDecimals(FValue, decimals);
  ValueChanged();
}

// ---- TCurrencyProperty -------------------------------------------------------------

TCurrencyProperty::TCurrencyProperty(TBasicDataObject* owner, Currency value, unsigned columnId,
                                     const QByteArray& version, const QByteArray& secondMetaText)
    : TAmountKind(owner, value, columnId, version, secondMetaText) {
  AddPropertyToOwner(owner, this);
}

QString TCurrencyProperty::AsString() const {
  // The four decimals of the count and two zeros: the six decimals of the
  // amount, exact where a double would round a large amount.
  const std::int64_t raw = FValue.Raw();
  // Negated as unsigned, because the lowest 64-bit value has no positive counterpart in the signed
  // type and negating it there would overflow.
  const std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  const std::uint64_t scale = static_cast<std::uint64_t>(Currency::Scale);
  char text[32];
  // A raw count of -123400 splits into 12 and 3400 and gives "-12.340000". The sign comes from the
  // raw count because the whole part can be 0: -5 gives "-0.000500". The padding to four digits
  // keeps such small fractions in place. The longest text has 23 characters, which fits the
  // buffer.
  std::snprintf(text, sizeof text, "%s%" PRIu64 ".%04" PRIu64 "00", raw < 0 ? "-" : "", magnitude / scale,
                magnitude % scale);
  return QString::fromLatin1(text);
}

// The conversion to Currency comes before SetValue, so a number out of range raises while the old
// amount still stands.
void TCurrencyProperty::SetAsString(const QString& value) { SetValue(Currency(DbStrToFloat(value))); }

void TCurrencyProperty::RoundTo(unsigned decimals) {
  FValue = FValue.Rounded(decimals);
  ValueChanged();
}

TMultiVar TCurrencyProperty::ToMultiVar() const { return TMultiVar(FValue); }

TCurrencyProperty& TCurrencyProperty::operator=(int value) {
  // Widened to 64 bits before multiplying, since 300000 units already make 3000000000
  // ten-thousandths, more than 32 signed bits hold. No double is involved, so the amount is exact.
  SetValue(Currency::FromRaw(static_cast<std::int64_t>(value) * Currency::Scale));
  return *this;
}

TCurrencyProperty& TCurrencyProperty::operator=(double value) {
  SetValue(Currency(value));
  return *this;
}
