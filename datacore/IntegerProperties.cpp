/*
 * Reads and writes the boolean and integer properties as decimal text and does their 32-bit
 * arithmetic. Incoming text passes through SafeStrToInt, for the unsigned kinds by way of
 * ParsedBits, and is then cut to the width of the kind. The boolean and the 32-bit unsigned kind
 * hand the result to SetValue, while the other kinds write FValue and then call ValueChanged
 * themselves.
 */
#include "datacore/IntegerProperties.h"

#include "foundation/NumberParsing.h"

namespace {

// The lenient reading of a storage text as a 32-bit pattern.
std::uint32_t ParsedBits(const QString& text) { return static_cast<std::uint32_t>(SafeStrToInt(text)); }

// Sums that wrap round instead of overflowing.
std::int32_t WrappedSum(std::int32_t a, std::int32_t b) {
  // Signed overflow is undefined in C++, while unsigned sums are taken modulo 2^32: 2147483647 + 1
  // becomes 2147483648, which as signed is -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t WrappedDifference(std::int32_t a, std::int32_t b) {
  // At the low end, -2147483648 - 1 gives 2147483647.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

// ---- TBooleanProperty ----------------------------------------------------------

TBooleanProperty::TBooleanProperty(TBasicDataObject* owner, bool value, unsigned columnId, const QByteArray& version,
                                   const QByteArray& secondMetaText)
    : TNotifyingProperty(owner, value, columnId, version, secondMetaText) {
  AddPropertyToOwner(owner, this);
}

QString TBooleanProperty::AsString() const { return FValue ? QStringLiteral("1") : QStringLiteral("0"); }

// Every number but 0 is true, so "2" reads as true and comes back from AsString as "1".
void TBooleanProperty::SetAsString(const QString& value) { SetValue(SafeStrToInt(value) != 0); }

// ---- TIntegerProperty ----------------------------------------------------------

TIntegerProperty::TIntegerProperty(TBasicDataObject* owner, std::int32_t value, unsigned columnId,
                                   const QByteArray& version, const QByteArray& secondMetaText)
    : TFixedWidthProperty(owner, value, columnId, version, secondMetaText) {
  AddPropertyToOwner(owner, this);
}

QString TIntegerProperty::AsString() const { return QString::number(FValue); }

void TIntegerProperty::SetAsString(const QString& value) {
  // The new number is in place before ValueChanged runs, which happens even if the number is the
  // same.
  FValue = SafeStrToInt(value);
  ValueChanged();
}

void TIntegerProperty::Add(std::int32_t value) {
  FValue = WrappedSum(FValue, value);
  ValueChanged();
}

void TIntegerProperty::Subtract(std::int32_t value) {
  // Adding -value instead would overflow for -2147483648, which has no positive 32-bit
  // counterpart.
  FValue = WrappedDifference(FValue, value);
  ValueChanged();
}

TMultiVar TIntegerProperty::ToMultiVar() const { return TMultiVar(static_cast<int>(FValue)); }

// Unlike Add, this leaves the property as it is and reports no change.
std::int32_t TIntegerProperty::operator+(std::int32_t value) const { return WrappedSum(FValue, value); }

std::int32_t TIntegerProperty::operator-(std::int32_t value) const { return WrappedDifference(FValue, value); }

// ---- TUnsignedIntegerProperty ------------------------------------------------------

TUnsignedIntegerProperty::TUnsignedIntegerProperty(TBasicDataObject* owner, std::uint32_t value, unsigned columnId,
                                                   const QByteArray& version, const QByteArray& secondMetaText)
    : TNotifyingProperty(owner, value, columnId, version, secondMetaText) {
  AddPropertyToOwner(owner, this);
}

QString TUnsignedIntegerProperty::AsString() const { return QString::number(FValue); }

// "-1" is stored as 4294967295, and AsString then gives that number back.
void TUnsignedIntegerProperty::SetAsString(const QString& value) { SetValue(ParsedBits(value)); }

// ---- TByteProperty --------------------------------------------------------------

TByteProperty::TByteProperty(TBasicDataObject* owner, std::uint8_t value, unsigned columnId,
                             const QByteArray& version, const QByteArray& secondMetaText)
    : TFixedWidthProperty(owner, value, columnId, version, secondMetaText) {
  AddPropertyToOwner(owner, this);
}

// The byte is promoted to int, so 65 gives "65" and not a letter.
QString TByteProperty::AsString() const { return QString::number(FValue); }

void TByteProperty::SetAsString(const QString& value) {
  // "-1" becomes 255 and "256" becomes 0.
  FValue = static_cast<std::uint8_t>(ParsedBits(value));
  ValueChanged();
}

// ---- TWordProperty --------------------------------------------------------------

TWordProperty::TWordProperty(TBasicDataObject* owner, std::uint16_t value, unsigned columnId,
                             const QByteArray& version, const QByteArray& secondMetaText)
    : TFixedWidthProperty(owner, value, columnId, version, secondMetaText) {
  AddPropertyToOwner(owner, this);
}

QString TWordProperty::AsString() const { return QString::number(FValue); }

void TWordProperty::SetAsString(const QString& value) {
  // Keeps the low 16 bits: "65537" becomes 1.
  FValue = static_cast<std::uint16_t>(ParsedBits(value));
  ValueChanged();
}
