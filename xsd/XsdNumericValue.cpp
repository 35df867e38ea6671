#include "xsd/XsdNumericValue.h"

#include "xsd/internal/XsdNumberText.h"

#include "foundation/Rounding.h"

#include <charconv>
#include <cmath>

// --- TXsdNumericalBase ------------------------------------------------------

TXsdNumericalBase::TXsdNumericalBase(TXsdAtom* owner, const TXsdFacets& typeFacets)
    : TXsdValue(owner, typeFacets)
{
}

TXsdNumericalBase::~TXsdNumericalBase() = default;

bool TXsdNumericalBase::BelowMinimum(const TMultiVar& value) const
{
  const TXsdFacets& facets = Facets();
  return (facets.FRangeKind == 1 || facets.FRangeKind == 3) && value < facets.FMinValue;
}

bool TXsdNumericalBase::AboveMaximum(const TMultiVar& value) const
{
  const TXsdFacets& facets = Facets();
  return (facets.FRangeKind == 2 || facets.FRangeKind == 3) && value > facets.FMaxValue;
}

void TXsdNumericalBase::CheckRange(TMultiVar& value)
{
  const TXsdFacets& facets = Facets();
  if (BelowMinimum(value)) {
    if (facets.FAutoCorrect)
      value = facets.FMinValue;
    else
      RaiseOutOfRange(value.AsString());
  }
  if (AboveMaximum(value)) {
    if (facets.FAutoCorrect)
      value = facets.FMaxValue;
    else
      RaiseOutOfRange(value.AsString());
  }
}

// --- TXsdDecimal ------------------------------------------------------------

TXsdDecimal::TXsdDecimal(TXsdAtom* owner) : TXsdNumericalBase(owner, TypeFacets()) {}

TXsdDecimal::~TXsdDecimal() = default;

const TXsdFacets& TXsdDecimal::TypeFacets()
{
  static const TXsdFacets facets = [] {
    TXsdFacets f;
    f.FMinValue.SetFloat(0.0L);
    f.FMaxValue.SetFloat(0.0L);
    return f;
  }();
  return facets;
}

QString TXsdDecimal::PlainText(const TMultiVar& value)
{
  return XsdNumberText::Plain(value.AsFloat(), -1);
}

bool TXsdDecimal::TooManyDigits(const TMultiVar& value) const
{
  const TXsdFacets& facets = Facets();
  const int total = facets.FTotalDigits;
  if (total < 0)
    return false;
  // A value rounded to its fraction digits and below 10^(total - fraction)
  // cannot be written with more digits: most amounts need no text for this.
  const int fraction = facets.FFractionDigits;
  if (facets.FAutoCorrect && fraction >= 0 && total > fraction &&
      std::fabs(double(value.AsFloat())) < PowerOfTen(unsigned(total - fraction)))
    return false;
  return XsdNumberText::CountDigits(PlainText(value)) > total;
}

void TXsdDecimal::ParseText(const QString& text)
{
  long double number = 0;
  if (!XsdNumberText::ReadDecimal(text, number)) {
    RaiseInvalidFormat(text);
    return; // nothing is stored for a text that is no number
  }
  TMultiVar value;
  value.SetFloat(number);
  ConvertValue(value);
}

void TXsdDecimal::ConvertValue(const TMultiVar& value)
{
  if (IsTextValue(value)) {
    ParseText(value.AsString());
    return;
  }
  const TXsdFacets& facets = Facets();
  TMultiVar work = value;
  if (facets.FFractionDigits >= 0) {
    if (facets.FAutoCorrect)
      work.SetFloat(RoundToDecimals(double(work.AsFloat()), unsigned(facets.FFractionDigits)));
    else if (XsdNumberText::CountFractionDigits(PlainText(work)) > facets.FFractionDigits)
      RaiseInvalidFormat(PlainText(work));
  }
  if (TooManyDigits(work))
    RaiseInvalidFormat(PlainText(work));
  CheckRange(work);
  CheckValue(work);
  Store(work);
}

QString TXsdDecimal::FormatValue(const TMultiVar& value) const
{
  return XsdNumberText::Plain(value.AsFloat(), Facets().FFractionDigits);
}

void TXsdDecimal::AppendText(std::string& out) const
{
  // The digits, point and sign of a number need no escaping.
  XsdNumberText::AppendPlain(out, FNumber, Facets().FFractionDigits);
}

TMultiVar TXsdDecimal::GetValue() const
{
  TMultiVar value;
  value.SetFloat(FNumber);
  return value;
}

void TXsdDecimal::StoreValue(const TMultiVar& value)
{
  FNumber = double(value.AsFloat());
}

void TXsdDecimal::CheckStoredValue()
{
  const TXsdFacets& facets = Facets();
  const TMultiVar stored = GetValue();
  // With auto-correct the stored value was rounded to its fraction digits.
  const bool tooManyDecimals = facets.FFractionDigits >= 0 && !facets.FAutoCorrect &&
                               XsdNumberText::CountFractionDigits(PlainText(stored)) > facets.FFractionDigits;
  if (tooManyDecimals || TooManyDigits(stored))
    RaiseInvalidFormat(PlainText(stored));
  else if (OutOfBounds(stored) || !InEnumeration(stored))
    RaiseOutOfRange(stored.AsString());
}

// --- TXsdInteger ------------------------------------------------------------

TXsdInteger::TXsdInteger(TXsdAtom* owner) : TXsdNumericalBase(owner, TypeFacets()) {}

TXsdInteger::~TXsdInteger() = default;

const TXsdFacets& TXsdInteger::TypeFacets()
{
  static const TXsdFacets facets = [] {
    TXsdFacets f;
    f.FMinValue.SetInt64(0);
    f.FMaxValue.SetInt64(0);
    f.FAutoCorrect = false;
    return f;
  }();
  return facets;
}

void TXsdInteger::ParseText(const QString& text)
{
  qint64 number = 0;
  switch (XsdNumberText::ReadInteger(text, number)) {
  case XsdNumberText::TIntegerRead::Invalid:
    RaiseInvalidFormat(text);
    return;
  case XsdNumberText::TIntegerRead::OutOfRange:
    RaiseOutOfRange(text);
    return;
  case XsdNumberText::TIntegerRead::Ok:
    break;
  }
  TMultiVar value;
  value.SetInt64(number);
  ConvertValue(value);
}

bool TXsdInteger::TooManyDigits(const TMultiVar& value) const
{
  const int digits = Facets().FTotalDigits;
  // Only the upper side: negative values are not limited by this facet.
  return digits >= 0 && value.AsFloat() >= std::pow(10.0L, digits);
}

void TXsdInteger::ConvertValue(const TMultiVar& value)
{
  if (IsTextValue(value)) {
    ParseText(value.AsString());
    return;
  }
  TMultiVar work = value;
  if (TooManyDigits(work))
    RaiseOutOfRange(work.AsString());
  CheckRange(work);
  CheckValue(work);
  Store(work);
}

QString TXsdInteger::FormatValue(const TMultiVar& value) const
{
  return QString::number(value.AsInt64());
}

void TXsdInteger::AppendText(std::string& out) const
{
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, FInteger);
  out.append(digits, size_t(result.ptr - digits));
}

TMultiVar TXsdInteger::GetValue() const
{
  TMultiVar value;
  value.SetInt64(FInteger);
  return value;
}

void TXsdInteger::StoreValue(const TMultiVar& value)
{
  FInteger = value.AsInt64();
}

void TXsdInteger::CheckStoredValue()
{
  const TMultiVar stored = GetValue();
  if (TooManyDigits(stored) || OutOfBounds(stored) || !InEnumeration(stored))
    RaiseOutOfRange(stored.AsString());
}

// --- TXsdNonNegativeInteger, TXsdByte ---------------------------------------

TXsdNonNegativeInteger::TXsdNonNegativeInteger(TXsdAtom* owner) : TXsdInteger(owner)
{
  UseTypeFacets(TypeFacets());
}

TXsdNonNegativeInteger::~TXsdNonNegativeInteger() = default;

const TXsdFacets& TXsdNonNegativeInteger::TypeFacets()
{
  static const TXsdFacets facets = [] {
    TXsdFacets f = TXsdInteger::TypeFacets();
    f.FRangeKind = 1;
    f.FMinValue.SetInt64(0);
    return f;
  }();
  return facets;
}

TXsdByte::TXsdByte(TXsdAtom* owner) : TXsdInteger(owner)
{
  UseTypeFacets(TypeFacets());
}

TXsdByte::~TXsdByte() = default;

const TXsdFacets& TXsdByte::TypeFacets()
{
  static const TXsdFacets facets = [] {
    TXsdFacets f = TXsdInteger::TypeFacets();
    f.FRangeKind = 3;
    f.FMinValue.SetInt64(0);
    f.FMaxValue.SetInt64(255);
    f.FTotalDigits = 3;
    return f;
  }();
  return facets;
}
