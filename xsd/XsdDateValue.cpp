#include "xsd/XsdDateValue.h"

#include "foundation/Clock.h"

#include "xsd/XmlText.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <charconv>

namespace {

// A number of at least `width` digits, zeros in front (a negative number
// keeps its sign before the zeros' place, as QString::rightJustified did).
void AppendPadded(std::string& out, int n, int width)
{
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, n);
  const int length = int(result.ptr - digits);
  if (length < width)
    out.append(size_t(width - length), '0');
  out.append(digits, size_t(length));
}

// The value laid out (UTF-8) by a format of the tokens yyyy, mm, dd, hh, nn
// and ss with literal text in single quotes; every other character stands as
// it is.
std::string FormatDateTime(TDateTime value, const QString& format)
{
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
  DecodeDate(value, year, month, day);
  DecodeTime(value, hour, minute, second, msec);
  std::string out;
  for (qsizetype i = 0; i < format.size();) {
    const QStringView rest = QStringView(format).mid(i);
    if (rest.startsWith(u"yyyy")) {
      AppendPadded(out, year, 4);
      i += 4;
    } else if (rest.startsWith(u"mm") || rest.startsWith(u"dd") || rest.startsWith(u"hh") ||
               rest.startsWith(u"nn") || rest.startsWith(u"ss")) {
      const char16_t token = rest[0].unicode();
      AppendPadded(out, token == u'm' ? month : token == u'd' ? day : token == u'h' ? hour : token == u'n' ? minute : second, 2);
      i += 2;
    } else if (rest[0] == u'\'') {
      const qsizetype end = format.indexOf(u'\'', i + 1);
      const qsizetype stop = end < 0 ? format.size() : end;
      XmlText::AppendUtf8(out, QStringView(format).mid(i + 1, stop - i - 1));
      i = stop + 1;
    } else {
      XmlText::AppendUtf8(out, rest.first(1));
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
  const std::string text = FormatDateTime(dateTime, Facets().FFormat);
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void TXsdDateTimeBase::AppendText(std::string& out) const
{
  if (FDateTime == 0.0)
    return;
  const std::string text = FormatDateTime(FDateTime, Facets().FFormat);
  // Digits and the format's punctuation need no escaping; a format with
  // other characters takes the general road.
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    return c >= 0x20 && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
  });
  if (plain)
    out += text;
  else
    TXsdValue::AppendText(out);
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
