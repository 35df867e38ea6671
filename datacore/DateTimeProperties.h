#pragma once
// The date and time kinds: a TDateTime (days since 1899-12-30, the time of day
// as the fraction) stored as its 8-byte double.
//
//   kind                code  value held              storage text
//   TDateTimeProperty     7   date and time           "yyyy-mm-dd hh:nn:ss"
//   TDateProperty         8   date, time part 0       "yyyy-mm-dd"
//   TTimeProperty         9   time of day, date 0     "hh:nn:ss"
//
// The empty date, time and date-time is the value 0.0 (ZeroDate,
// ZeroDateTime, ZeroTime): Clear sets it, and a property holding it is empty.
// A date property keeps only the date part of whatever it is given (initial
// value, assignment, stored data), a time property only the time part; text
// needs no cutting, since the storage-text readers give pure dates and times.
// Text that is no date or time reads as 0.0.
//
// None of these kinds has a change handler. Nothing here raises except the
// stream errors of ValueProperty.h.
#include "datacore/ValueProperty.h"
#include "foundation/DateTime.h"
#include "foundation/MultiVar.h"

constexpr TDateTime ZeroDate = 0.0;
constexpr TDateTime ZeroDateTime = 0.0;
constexpr TDateTime ZeroTime = 0.0;

// The value in a date-time format, as 8-bit text in the system code page.
QByteArray FormatDateTimeInCodePage(const QByteArray& format, TDateTime value);

// What the three kinds share: formatting their value.
template <std::int32_t Code>
class TDateTimeKind : public TFixedWidthProperty<TDateTime, Code> {
public:
  virtual QByteArray FormatString(const QByteArray& format) const {
    return FormatDateTimeInCodePage(format, this->FValue);
  }

protected:
  using TFixedWidthProperty<TDateTime, Code>::TFixedWidthProperty;
};

// A kind that keeps one part of every value it is given; a kind's
// constructor normalizes its initial value.
template <std::int32_t Code>
class TDateTimePartKind : public TDateTimeKind<Code> {
public:
  // Reads the stored double and keeps the kind's part of it.
  void ReadFromStream(QIODevice* stream, const QByteArray& dataSignature) override {
    // The base's read counts the change; the part is kept before anyone asks.
    TDateTimeKind<Code>::ReadFromStream(stream, dataSignature);
    Normalize(this->FValue);
  }
  // Replaces the value by the kind's part of it.
  virtual void Normalize(TDateTime& value) const = 0;

  operator TDateTime() const { return this->FValue; }

protected:
  using TDateTimeKind<Code>::TDateTimeKind;
};

class TDateTimeProperty : public TDateTimeKind<7> {
public:
  TDateTimeProperty(TBasicDataObject* owner, TDateTime value, unsigned columnId, const QByteArray& version = {},
                    const QByteArray& secondMetaText = {});

  QString AsString() const override;
  void SetAsString(const QString& value) override;
};

class TDateProperty : public TDateTimePartKind<8> {
public:
  TDateProperty(TBasicDataObject* owner, TDateTime value, unsigned columnId, const QByteArray& version = {},
                const QByteArray& secondMetaText = {});

  QString AsString() const override;
  void SetAsString(const QString& value) override;
  void Normalize(TDateTime& value) const override { value = DatePart(value); }
  // The day of the value, at midnight.
  virtual TDateTime DatePart(TDateTime value) const;

  TMultiVar ToMultiVar() const;
  TDateProperty& operator=(TDateTime value);
  // The date moved by a number of days; the property is unchanged.
  TDateTime operator+(double days) const { return FValue + days; }
  TDateTime operator+(int days) const { return FValue + days; }
  TDateTime operator-(double days) const { return FValue - days; }
  TDateTime operator-(int days) const { return FValue - days; }
  // Against the date part of the argument: a date equals any moment of its day.
  bool operator==(TDateTime value) const { return FValue == DatePart(value); }
  std::partial_ordering operator<=>(TDateTime value) const { return FValue <=> DatePart(value); }
};

class TTimeProperty : public TDateTimePartKind<9> {
public:
  TTimeProperty(TBasicDataObject* owner, TDateTime value, unsigned columnId, const QByteArray& version = {},
                const QByteArray& secondMetaText = {});

  QString AsString() const override;
  void SetAsString(const QString& value) override;
  void Normalize(TDateTime& value) const override { value = TimePart(value); }
  // Hours, minutes, seconds and milliseconds; the date dropped.
  virtual TDateTime TimePart(TDateTime value) const;
};
