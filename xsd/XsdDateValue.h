#pragma once
// The date and date-time types of XML Schema. A text must match the type's
// pattern (FPattern, letter case counts: "2019-01-31T10:20:30", not with a
// lower-case "t") and name a real calendar date and time; otherwise it is an
// invalid format and nothing is stored, the previous value stays. A value is
// written in FFormat ("yyyy-mm-dd", "yyyy-mm-dd'T'hh:nn:ss"); the null
// date-time 0.0 is written as the empty text. A new value holds the day it
// was made (from the program's clock), so CheckStoredValue reports a date
// that was never set. Auto-correct is off. Errors as in TXsdValue.
#include "xsd/XsdNumericValue.h"

#include "foundation/DateTime.h"

class TXsdDateTimeBase : public TXsdNumericalBase {
public:
  TXsdDateTimeBase(TXsdAtom* owner, const TXsdFacets& typeFacets);
  ~TXsdDateTimeBase() override;

  void ConvertValue(const TMultiVar& value) override;
  QString FormatValue(const TMultiVar& value) const override;
  void AppendText(std::string& out) const override;
  void CheckStoredValue() override;
  TMultiVar GetValue() const override;

protected:
  void StoreValue(const TMultiVar& value) override;
  // Matches the pattern and reads year, month and day (and hour, minute and
  // second when `withTime`) from its capture groups.
  void ParseDateText(const QString& text, bool withTime);

private:
  TDateTime FDateTime;
};

class TXsdDate : public TXsdDateTimeBase {
public:
  explicit TXsdDate(TXsdAtom* owner);
  void ParseText(const QString& text) override;
  ~TXsdDate() override;

  static const TXsdFacets& TypeFacets();
};

class TXsdDateTime : public TXsdDateTimeBase {
public:
  explicit TXsdDateTime(TXsdAtom* owner);
  void ParseText(const QString& text) override;
  ~TXsdDateTime() override;

  static const TXsdFacets& TypeFacets();
};
