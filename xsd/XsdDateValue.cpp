#include "xsd/XsdDateValue.h"

#include "foundation/Clock.h"

#include "xsd/XmlText.h"

#include <QDate>
#include <QDateTime>
#include <QVarLengthArray>
#include <charconv>

namespace {

// A date's text, built on the stack (one for each date of a JPK file).
using TDateText = QVarLengthArray<char16_t, 48>;

// A number of at least `width` digits, zeros in front (a negative number
// keeps its sign before the zeros' place, as QString::rightJustified did).
void AppendPadded(TDateText& out, int n, int width)
{
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, n);
  const int length = int(result.ptr - digits);
  for (int i = length; i < width; ++i)
    out.append(u'0');
  for (int i = 0; i < length; ++i)
    out.append(char16_t(digits[i]));
}

// The value laid out by a format of the tokens yyyy, mm, dd, hh, nn and ss
// with literal text in single quotes; every other character stands as it is.
TDateText FormatDateTime(TDateTime value, const QString& format)
{
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
  DecodeDate(value, year, month, day);
  DecodeTime(value, hour, minute, second, msec);
  TDateText out;
  // Read unit by unit, without the general string searches.
  const QStringView text(format);
  const qsizetype size = text.size();
  const auto at = [&](qsizetype k) { return k < size ? text[k].unicode() : char16_t(0); };
  for (qsizetype i = 0; i < size;) {
    const char16_t c = text[i].unicode();
    if (c == u'y' && at(i + 1) == u'y' && at(i + 2) == u'y' && at(i + 3) == u'y') {
      AppendPadded(out, year, 4);
      i += 4;
    } else if ((c == u'm' || c == u'd' || c == u'h' || c == u'n' || c == u's') && at(i + 1) == c) {
      AppendPadded(out, c == u'm' ? month : c == u'd' ? day : c == u'h' ? hour : c == u'n' ? minute : second, 2);
      i += 2;
    } else if (c == u'\'') {
      const qsizetype end = text.indexOf(u'\'', i + 1);
      const qsizetype stop = end < 0 ? size : end;
      for (qsizetype k = i + 1; k < stop; ++k)
        out.append(text[k].unicode());
      i = stop + 1;
    } else {
      out.append(c);
      ++i;
    }
  }
  return out;
}

// Today, the value a new date starts with. The local date asks for the time
// zone, too slow for the hundreds of thousands of dates of a JPK file, so the
// day is kept until the moment its local day ends; the time since the epoch
// needs no time zone. A pinned clock is followed at once.
TDateTime Today()
{
  if (const auto pinned = TClock::Pinned())
    return DateOf(*pinned);
  thread_local qint64 dayEndsAt = 0;
  thread_local TDateTime today = 0;
  if (QDateTime::currentMSecsSinceEpoch() >= dayEndsAt) {
    const QDate day = QDateTime::currentDateTime().date();
    today = EncodeDate(day.year(), day.month(), day.day());
    dayEndsAt = day.addDays(1).startOfDay().toMSecsSinceEpoch();
  }
  return today;
}

} // namespace

// --- TXsdDateTimeBase -------------------------------------------------------

TXsdDateTimeBase::TXsdDateTimeBase(TXsdAtom* owner, const TXsdFacets& typeFacets)
    : TXsdNumericalBase(owner, typeFacets), FDateTime(Today())
{
}

TMultiVar TXsdDateTimeBase::GetValue() const
{
  return TMultiVar::FromDateTime(FDateTime);
}

void TXsdDateTimeBase::StoreValue(const TMultiVar& value)
{
  FDateTime = value.AsDateTime();
}

TXsdDateTimeBase::~TXsdDateTimeBase() = default;

void TXsdDateTimeBase::ParseDateText(const QString& text, bool withTime)
{
  QStringList groups;
  if (!Facets().MatchPattern(text, &groups)) {
    RaiseInvalidFormat(text);
    return;
  }
  // A pattern without the groups to read gives nothing to store.
  const int needed = withTime ? 6 : 3;
  if (groups.size() - 1 < needed)
    return;
  int parts[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < needed; ++i) {
    bool ok = false;
    parts[i] = groups[i + 1].toInt(&ok);
    if (!ok || parts[i] < 0 || parts[i] > 0xFFFF)
      parts[i] = -1;
  }
  TDateTime date = 0;
  TDateTime time = 0;
  if (!TryEncodeDate(parts[0], parts[1], parts[2], date) ||
      !TryEncodeTime(parts[3], parts[4], parts[5], 0, time)) {
    RaiseInvalidFormat(text);
    return;
  }
  ConvertValue(TMultiVar::FromDateTime(date + time));
}

void TXsdDateTimeBase::ConvertValue(const TMultiVar& value)
{
  if (IsTextValue(value)) {
    ParseText(value.AsString());
    return;
  }
  TMultiVar work = value;
  CheckRange(work);
  CheckValue(work);
  Store(work);
}

QString TXsdDateTimeBase::FormatValue(const TMultiVar& value) const
{
  const TDateTime dateTime = value.AsDateTime();
  if (dateTime == 0.0)
    return QString();
  const TDateText text = FormatDateTime(dateTime, Facets().FFormat);
  return QString(reinterpret_cast<const QChar*>(text.constData()), text.size());
}

void TXsdDateTimeBase::AppendText(std::string& out) const
{
  if (FDateTime == 0.0)
    return;
  const TDateText text = FormatDateTime(FDateTime, Facets().FFormat);
  XmlText::AppendValue(out, QStringView(text.constData(), text.size()));
}

void TXsdDateTimeBase::CheckStoredValue()
{
  // A date nobody set still holds the day the document was built.
  const TMultiVar stored = GetValue();
  if (!IsAssigned() || FDateTime == 0.0)
    RaiseInvalidFormat(QString());
  else if (OutOfBounds(stored) || !InEnumeration(stored))
    RaiseOutOfRange(stored.AsString());
}

// --- TXsdDate, TXsdDateTime -------------------------------------------------

TXsdDate::TXsdDate(TXsdAtom* owner) : TXsdDateTimeBase(owner, TypeFacets()) {}

TXsdDate::~TXsdDate() = default;

const TXsdFacets& TXsdDate::TypeFacets()
{
  static const TXsdFacets facets = [] {
    TXsdFacets f;
    f.FPattern = QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$");
    f.FFormat = QStringLiteral("yyyy-mm-dd");
    f.FAutoCorrect = false;
    return f;
  }();
  return facets;
}

void TXsdDate::ParseText(const QString& text)
{
  ParseDateText(text, false);
}

TXsdDateTime::TXsdDateTime(TXsdAtom* owner) : TXsdDateTimeBase(owner, TypeFacets()) {}

TXsdDateTime::~TXsdDateTime() = default;

const TXsdFacets& TXsdDateTime::TypeFacets()
{
  static const TXsdFacets facets = [] {
    TXsdFacets f;
    f.FPattern = QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})$");
    f.FFormat = QStringLiteral("yyyy-mm-dd'T'hh:nn:ss");
    f.FAutoCorrect = false;
    return f;
  }();
  return facets;
}

void TXsdDateTime::ParseText(const QString& text)
{
  ParseDateText(text, true);
}
