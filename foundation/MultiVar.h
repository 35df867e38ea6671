#pragma once
// TMultiVar: the program's small tagged value. It holds a value of one of
// seven kinds together with the kind and converts it on demand to any other
// kind: typed properties hand their values out in it, and the schema values
// keep their value, enumeration keys and facet limits in it.
//
// A plain value with copy semantics. Each kind has a field of its own; a
// setter writes its field and the kind and leaves the other fields alone, so
// only the field the kind names is meaningful. The kind numbers are part of
// the interface (records that copy the fields copy the kind with them).
//
// Texts convert with the lenient parsers and never fail. Converting a
// floating, integer or date-time value beyond the Currency range to Currency
// raises EConvertError; so does a comparison that needs that conversion.
// Floating values beyond the 64-bit range convert to the nearest end of it.
//
// TDateTime is a double, so date-time values enter through SetDateTime or
// FromDateTime: the double constructor and assignment make floating values.
#include "foundation/Currency.h"
#include "foundation/DateTime.h"

#include <QString>
#include <cstdint>

enum TMultiVarKind : int {
  mvkEmpty = 0,
  mvkInt64 = 1,
  mvkUInt64 = 2,
  mvkFloat = 3,
  mvkString = 4,
  mvkBoolean = 5,
  mvkCurrency = 6,
  mvkDateTime = 7,
};

class TMultiVar {
public:
  TMultiVar() = default;
  TMultiVar(const TMultiVar& other) = default;
  TMultiVar(int value);
  TMultiVar(unsigned value);
  TMultiVar(double value);
  // Text widened from the system's 8-bit code page.
  TMultiVar(const char* value);
  TMultiVar(const QString& value);
  TMultiVar(Currency value);
  static TMultiVar FromDateTime(TDateTime value);
  // Not virtual: nothing derives from a value.
  ~TMultiVar() = default;

  virtual std::int64_t AsInt64() const;
  virtual void SetInt64(std::int64_t value);
  virtual std::uint64_t AsUInt64() const;
  virtual void SetUInt64(std::uint64_t value);
  virtual long double AsFloat() const;
  virtual void SetFloat(long double value);
  virtual QString AsString() const;
  virtual void SetString(const QString& value);
  virtual bool AsBoolean() const;
  virtual void SetBoolean(bool value);
  virtual Currency AsCurrency() const;
  virtual void SetCurrency(Currency value);
  virtual TDateTime AsDateTime() const;
  virtual void SetDateTime(TDateTime value);
  // Empty again, with every numeric, boolean, money and date-time field 0.
  virtual void Clear();

  int Kind() const { return FKind; }
  bool IsEmpty() const { return FKind == mvkEmpty; }

  explicit operator std::int64_t() const { return AsInt64(); }
  explicit operator long double() const { return AsFloat(); }
  explicit operator QString() const { return AsString(); }
  explicit operator TDateTime() const { return AsDateTime(); }

  TMultiVar& operator=(const TMultiVar& other) = default;
  TMultiVar& operator=(int value);
  TMultiVar& operator=(double value);
  TMultiVar& operator=(const char16_t* value);
  TMultiVar& operator=(const QString& value);
  TMultiVar& operator=(bool value);

  // By the left side's kind, the right side converted to it; false when
  // either side is empty. Texts compare exactly, date-times as doubles.
  bool operator==(const TMultiVar& other) const;
  // As ==, but texts and booleans are never greater or less.
  bool operator>(const TMultiVar& other) const;
  bool operator<(const TMultiVar& other) const;
  // AsFloat at or above the value; an empty value counts as 0.
  bool operator>=(double value) const;
  bool operator==(bool value) const;
  // AsDateTime equals the value, as doubles.
  bool operator==(TDateTime value) const;

private:
  std::int64_t FInt64 = 0;
  std::uint64_t FUInt64 = 0;
  long double FFloat = 0;
  QString FString;
  bool FBoolean = false;
  Currency FCurrency;
  TDateTime FDateTime = 0;
  int FKind = mvkEmpty;
};
