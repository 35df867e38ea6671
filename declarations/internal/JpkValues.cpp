/*
 * Hands ledger values over to the XSD elements of a declaration. The typed setters end in Put,
 * which stores a TMultiVar as the element's value; the text setters clean the text first and fall
 * back to a marker or to leaving the element out. Row dates and the taxpayer's NIP are checked
 * before they are written, and one that fails goes to Report instead of Put.
 */
#include "declarations/internal/JpkValues.h"

#include "foundation/MultiVar.h"
#include "foundation/StrUtils.h"
#include "foundation/TaxIdentifiers.h"
#include "xsd/XsdAtom.h"
#include "xsd/XsdValue.h"

#include <QDate>

namespace Zkdataspace::JpkValues {

const QString MissingText = QStringLiteral("BRAK");

void Put(TXsdElement* element, const TMultiVar& value) { element->GetValue()->SetValue(value); }

void PutMoney(TXsdElement* element, Currency value) { Put(element, TMultiVar(value)); }

void PutDate(TXsdElement* element, TDateTime value) { Put(element, TMultiVar::FromDateTime(value)); }

void PutNumber(TXsdElement* element, qint64 value) {
  TMultiVar v;
  v.SetInt64(value);
  Put(element, v);
}

// An empty text is blank too. A no-break space (U+00A0) lies above the space, so a text holding
// one is not.
bool IsBlankText(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() > u' ') {
      return false;
    }
  }
  return true;
}

QString TrimBlanks(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin).unicode() <= u' ') {
    ++begin;
  }
  // Both loops stop where begin meets end, so a text of blanks alone gives an empty result and
  // index -1 is never read.
  while (end > begin && text.at(end - 1).unicode() <= u' ') {
    --end;
  }
  return text.mid(begin, end - begin);
}

QString FileText(const QString& text) {
  QString out = LineBreaksToSpaces(text);
  // Comes after LineBreaksToSpaces: this loop swaps characters one for one and would make two
  // blanks of a CR LF pair.
  for (QChar& c : out) {
    if (c.unicode() < u' ') {
      c = QLatin1Char(' ');
    }
  }
  return out;
}

void PutRowText(TXsdElement* element, const QString& text) {
  Put(element, TMultiVar(IsBlankText(text) ? MissingText : FileText(text)));
}

void PutOptionalText(TXsdElement* element, const QString& text) {
  if (IsBlankText(text)) {
    element->FOmitted = true;
  } else {
    Put(element, TMultiVar(FileText(text)));
  }
}

void Report(TXsdElement* element, const QString& text) { element->GetValue()->RaiseInvalidFormat(text); }

QString DayText(TDateTime date) { return DateTimeToQDate(date).toString(QStringLiteral("yyyy-MM-dd")); }

namespace {

// Whether the element's type accepts the day: its bounds, when it has any.
bool WithinTypeBounds(const TXsdElement* element, TDateTime date) {
  const TXsdFacets& facets = element->GetValue()->Facets();
  // The time of day is dropped, so an afternoon on the last accepted day is not taken as past the
  // maximum.
  const TMultiVar day = TMultiVar::FromDateTime(DateOf(date));
  // Kind 1 has a minimum, 2 a maximum, 3 both; other kinds leave the day unbounded. A day equal to
  // a bound passes.
  const bool hasMinimum = facets.FRangeKind == 1 || facets.FRangeKind == 3;
  const bool hasMaximum = facets.FRangeKind == 2 || facets.FRangeKind == 3;
  return !(hasMinimum && day < facets.FMinValue) && !(hasMaximum && day > facets.FMaxValue);
}

}  // namespace

void PutRowDate(TXsdElement* element, TDateTime date, const QString& document, bool required) {
  const QString name = IsBlankText(document) ? MissingText : FileText(document);
  if (static_cast<qint64>(date) == 0) {
    if (required) {
      Report(element, name);
    } else {
      element->FOmitted = true;
    }
    return;
  }
  if (!WithinTypeBounds(element, date)) {
    // Both arguments go into one arg call, so a "%2" inside a document's name is not replaced by
    // the date.
    Report(element, QStringLiteral("%1: %2").arg(name, DayText(date)));
    return;
  }
  PutDate(element, date);
}

namespace {

bool AllDigits(QStringView text) {
  for (const QChar c : text) {
    if (c.unicode() < u'0' || c.unicode() > u'9') {
      return false;
    }
  }
  return true;
}

// The text without a leading "PL" (any letter case) when digits alone follow.
QString WithoutPolishPrefix(const QString& text) {
  // The size test keeps a bare "PL" whole, since AllDigits accepts an empty rest. "pl123" becomes
  // "123", while "PL12A" stays as it is.
  if (text.size() > 2 && text.left(2).compare(QLatin1String("PL"), Qt::CaseInsensitive) == 0 &&
      AllDigits(QStringView(text).mid(2))) {
    return text.mid(2);
  }
  return text;
}

}  // namespace

QString TaxIdForFile(const QString& text) {
  // Separators go before the prefix is tested: "PL 123-45" becomes "PL12345" and then "12345".
  return WithoutPolishPrefix(QString::fromLatin1(KeepAlphanumeric(text.toUtf8())));
}

bool IsValidNip(const QString& digits) {
  return ::IsValidNip(digits.toLatin1());
}

void PutTaxpayerNip(TXsdElement* element, const QString& text) {
  const QString nip = TaxIdForFile(text);
  if (!IsValidNip(nip)) {
    Report(element, text);
    return;
  }
  Put(element, TMultiVar(nip));
}

}  // namespace Zkdataspace::JpkValues
