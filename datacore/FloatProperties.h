#pragma once
// The number kinds with decimals: a floating-point number and a money amount.
//
//   kind               code  value                                 stored
//   TDoubleProperty      4   IEEE 754 double                       8 bytes
//   TCurrencyProperty    5   Currency (amount times 10000, int64)  8 bytes
//
// Storage texts have "." as decimal point, no grouping and six decimals (1.5
// is "1.500000", 12.34 zł is "12.340000"); they are read with the locale-free
// number reader, which gives 0 for text that is no number. An amount's text is
// formed from its integer count of ten-thousandths, so it is exact at any size.
//
// Both kinds have a change handler: SetAsString and the assignments store
// through SetValue; the constructor, Assign, reading, Clear, Add, Subtract,
// RoundTo and the += and -= operators store directly.
//
// Raises: EConvertError when a number set into a Currency property (from text
// or a double) lies outside the Currency range; ECurrencyOverflow when a sum
// or difference of amounts leaves it; the stream errors of ValueProperty.h.
#include "datacore/ValueProperty.h"
#include "foundation/MultiVar.h"

#include <QVariant>

#include <compare>
#include <cstdint>

// What the two kinds share: arithmetic that stores directly (no change
// handler), the value's operators and comparison.
template <class TValue, std::int32_t Code, class TOrdering>
class TAmountKind : public TNotifyingProperty<TValue, Code> {
public:
  virtual void Add(TValue value) {
    this->FValue += value;
    this->ValueChanged();
  }
  virtual void Subtract(TValue value) {
    this->FValue -= value;
    this->ValueChanged();
  }

  operator TValue() const { return this->FValue; }
  TAmountKind& operator+=(TValue value) {
    this->FValue += value;
    this->ValueChanged();
    return *this;
  }
  TAmountKind& operator-=(TValue value) {
    this->FValue -= value;
    this->ValueChanged();
    return *this;
  }
  TValue operator+(TValue value) const { return this->FValue + value; }
  TValue operator-(TValue value) const { return this->FValue - value; }
  TValue operator-() const { return -this->FValue; }
  // Exact comparison (for doubles too).
  bool operator==(TValue value) const { return this->FValue == value; }
  TOrdering operator<=>(TValue value) const { return this->FValue <=> value; }

protected:
  using TNotifyingProperty<TValue, Code>::TNotifyingProperty;
};

class TDoubleProperty : public TAmountKind<double, 4, std::partial_ordering> {
public:
  TDoubleProperty(TBasicDataObject* owner, double value, unsigned columnId, const QByteArray& version = {},
                  const QByteArray& secondMetaText = {});

  QString AsString() const override;
  void SetAsString(const QString& value) override;
  // RoundToDecimals: half away from zero, on the value as the double holds it.
  virtual void RoundTo(unsigned decimals);

  QVariant ToVariant() const { return QVariant(FValue); }
  double operator*(double value) const { return FValue * value; }
};

class TCurrencyProperty : public TAmountKind<Currency, 5, std::strong_ordering> {
public:
  TCurrencyProperty(TBasicDataObject* owner, Currency value, unsigned columnId, const QByteArray& version = {},
                    const QByteArray& secondMetaText = {});

  QString AsString() const override;
  // The number read from the text, times 10000 rounded to the nearest unit.
  void SetAsString(const QString& value) override;
  // The amount rounded exactly by the money type, a half away from zero
  // (1.005 gives 1.01; a double would hold it as 1.00499...).
  virtual void RoundTo(unsigned decimals);

  TMultiVar ToMultiVar() const;
  TCurrencyProperty& operator=(Currency value) {
    SetValue(value);
    return *this;
  }
  TCurrencyProperty& operator=(const TCurrencyProperty& other) {
    SetValue(other.FValue);
    return *this;
  }
  // Whole units of money.
  TCurrencyProperty& operator=(int value);
  TCurrencyProperty& operator=(double value);
};
