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

class TDoubleProperty : public TNotifyingProperty<double, 4> {
public:
  TDoubleProperty(TBasicDataObject* owner, double value, unsigned columnId, const QByteArray& version = {},
                  const QByteArray& secondMetaText = {});

  QString AsString() const override;
  void SetAsString(const QString& value) override;
  // RoundToDecimals: half away from zero, on the value as the double holds it.
  virtual void RoundTo(unsigned decimals);
  virtual void Add(double value);
  virtual void Subtract(double value);

  operator double() const { return FValue; }
  QVariant ToVariant() const { return QVariant(FValue); }
  TDoubleProperty& operator+=(double value) {
    FValue += value;
    return *this;
  }
  TDoubleProperty& operator-=(double value) {
    FValue -= value;
    return *this;
  }
  double operator+(double value) const { return FValue + value; }
  double operator-(double value) const { return FValue - value; }
  double operator-() const { return -FValue; }
  double operator*(double value) const { return FValue * value; }
  // Exact comparison of the doubles.
  bool operator==(double value) const { return FValue == value; }
  std::partial_ordering operator<=>(double value) const { return FValue <=> value; }
};

class TCurrencyProperty : public TNotifyingProperty<Currency, 5> {
public:
  TCurrencyProperty(TBasicDataObject* owner, Currency value, unsigned columnId, const QByteArray& version = {},
                    const QByteArray& secondMetaText = {});

  QString AsString() const override;
  // The number read from the text, times 10000 rounded to the nearest unit.
  void SetAsString(const QString& value) override;
  // The amount rounded by RoundToDecimals (half away from zero) and held as
  // Currency again.
  virtual void RoundTo(unsigned decimals);
  virtual void Add(Currency value);
  virtual void Subtract(Currency value);

  operator Currency() const { return FValue; }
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
  TCurrencyProperty& operator+=(Currency value) {
    FValue += value;
    return *this;
  }
  TCurrencyProperty& operator-=(Currency value) {
    FValue -= value;
    return *this;
  }
  Currency operator+(Currency value) const { return FValue + value; }
  Currency operator-(Currency value) const { return FValue - value; }
  Currency operator-() const { return -FValue; }
  bool operator==(Currency value) const { return FValue == value; }
  std::strong_ordering operator<=>(Currency value) const { return FValue <=> value; }
};
