#pragma once
// The numeric types of XML Schema: decimal, integer, nonNegativeInteger and
// byte (here 0 to 255), with the bounds and digit facets. Texts are read in
// the XML Schema lexical form only: "1,5" or "12a3" is an invalid format, an
// integer beyond the signed 64-bit range is out of range; nothing is read
// leniently into a different number; after such a report nothing is stored.
// Errors as in TXsdValue.
#include "xsd/XsdValue.h"

class TXsdNumericalBase : public TXsdValue {
public:
  TXsdNumericalBase(TXsdAtom* owner, const TXsdFacets& typeFacets);
  ~TXsdNumericalBase() override;

  // Bounds (FRangeKind, FMinValue, FMaxValue), compared in the value's kind:
  // a value below the minimum or above the maximum becomes a copy of the
  // bound with auto-correct, else it is reported (out of range) and kept.
  // Texts, booleans and empty values are never out of range.
  virtual void CheckRange(TMultiVar& value);

protected:
  bool BelowMinimum(const TMultiVar& value) const;
  bool AboveMaximum(const TMultiVar& value) const;
  bool OutOfBounds(const TMultiVar& value) const { return BelowMinimum(value) || AboveMaximum(value); }
};

// Stored as a double. With FFractionDigits and auto-correct (the default) a
// value is rounded half away from zero to that many decimals; without
// auto-correct more decimals are reported (invalid format) and kept. More
// digits than FTotalDigits (counted in the written text without fixed
// decimals, a leading zero included) are reported as an invalid format.
class TXsdDecimal : public TXsdNumericalBase {
public:
  explicit TXsdDecimal(TXsdAtom* owner);

  void ParseText(const QString& text) override;
  QString FormatValue(const TMultiVar& value) const override;
  void AppendText(std::string& out) const override;
  void ConvertValue(const TMultiVar& value) override;
  ~TXsdDecimal() override;
  void CheckStoredValue() override;
  TMultiVar GetValue() const override;

  static const TXsdFacets& TypeFacets();

protected:
  void StoreValue(const TMultiVar& value) override;

private:
  // More digits than FTotalDigits in the written text without fixed decimals.
  bool TooManyDigits(const TMultiVar& value) const;

  double FNumber = 0;

  // The text FTotalDigits and FFractionDigits are measured on.
  static QString PlainText(const TMultiVar& value);
};

// Stored as a signed 64-bit integer (a float given by SetValue is kept as the
// integer it is written as, truncated). A value at or above 10^FTotalDigits
// is out of range; auto-correct is off.
class TXsdInteger : public TXsdNumericalBase {
public:
  explicit TXsdInteger(TXsdAtom* owner);

  void ParseText(const QString& text) override;
  QString FormatValue(const TMultiVar& value) const override;
  void AppendText(std::string& out) const override;
  void ConvertValue(const TMultiVar& value) override;
  ~TXsdInteger() override;
  void CheckStoredValue() override;
  TMultiVar GetValue() const override;

  static const TXsdFacets& TypeFacets();

protected:
  void StoreValue(const TMultiVar& value) override;

private:
  qint64 FInteger = 0;

  bool TooManyDigits(const TMultiVar& value) const;
};

class TXsdNonNegativeInteger : public TXsdInteger {
public:
  explicit TXsdNonNegativeInteger(TXsdAtom* owner);
  ~TXsdNonNegativeInteger() override;

  // Minimum 0.
  static const TXsdFacets& TypeFacets();
};

class TXsdByte : public TXsdInteger {
public:
  explicit TXsdByte(TXsdAtom* owner);
  ~TXsdByte() override;

  // 0 to 255, three digits at most.
  static const TXsdFacets& TypeFacets();
};
