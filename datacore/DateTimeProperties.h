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

class TDateTimeProperty : public TFixedWidthProperty<TDateTime, 7> {
public:
  TDateTimeProperty(TBasicDataObject* owner, TDateTime value, unsigned columnId, const QByteArray& version = {},
                    const QByteArray& secondMetaText = {});

  QString AsString() const override;
  void SetAsString(const QString& value) override;
  // The value in the date-time format (8-bit, in the system code page).
  virtual QByteArray FormatString(const QByteArray& format) const;
};

class TDateProperty : public TFixedWidthProperty<TDateTime, 8> {
public:
  TDateProperty(TBasicDataObject* owner, TDateTime value, unsigned columnId, const QByteArray& version = {},
                const QByteArray& secondMetaText = {});

  QString AsString() const override;
  void SetAsString(const QString& value) override;
  // Reads the stored double and keeps its date part.
  void ReadFromStream(QIODevice* stream, const QByteArray& dataSignature) override;
  // Replaces the value by its date part.
  virtual void Normalize(TDateTime& value) const;
  virtual TDateTime DatePart(TDateTime value) const;
  virtual QByteArray FormatString(const QByteArray& format) const;

  operator TDateTime() const { return FValue; }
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

class TTimeProperty : public TFixedWidthProperty<TDateTime, 9> {
public:
  TTimeProperty(TBasicDataObject* owner, TDateTime value, unsigned columnId, const QByteArray& version = {},
                const QByteArray& secondMetaText = {});

  QString AsString() const override;
  void SetAsString(const QString& value) override;
  // Reads the stored double and keeps its time part.
  void ReadFromStream(QIODevice* stream, const QByteArray& dataSignature) override;
  // Replaces the value by its time part.
  virtual void Normalize(TDateTime& value) const;
  // Hours, minutes, seconds and milliseconds; the date dropped.
  virtual TDateTime TimePart(TDateTime value) const;
  virtual QByteArray FormatString(const QByteArray& format) const;

  operator TDateTime() const { return FValue; }
};
