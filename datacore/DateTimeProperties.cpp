/*
 * Gives the three date and time kinds their storage text, their cutting to one part, and their
 * entry into the owner. Each constructor ends by handing the property to its owner. Setters write
 * the value first and call ValueChanged afterwards, so whatever reacts to the change finds the new
 * value.
 */
#include "datacore/DateTimeProperties.h"

#include "foundation/DateTimeText.h"
#include "foundation/StorageTexts.h"
#include "platform/AnsiCodePage.h"

// The format is widened to Unicode and the result narrowed again, so literal text in the format
// passes through the code page both ways.
QByteArray FormatDateTimeInCodePage(const QByteArray& format, TDateTime value) {
  return Platform::UnicodeToAnsi(FormatDateTime(Platform::AnsiToUnicode(format), value));
}

// ---- TDateTimeProperty -------------------------------------------------------------

TDateTimeProperty::TDateTimeProperty(TBasicDataObject* owner, TDateTime value, unsigned columnId,
                                     const QByteArray& version, const QByteArray& secondMetaText)
    : TDateTimeKind(owner, value, columnId, version, secondMetaText) {
  AddPropertyToOwner(owner, this);
}

QString TDateTimeProperty::AsString() const { return QString::fromLatin1(DateTimeToDbStr(FValue)); }

void TDateTimeProperty::SetAsString(const QString& value) {
  FValue = DbStrToDateTime(value);
  ValueChanged();
}

// ---- TDateProperty -----------------------------------------------------------------

TDateProperty::TDateProperty(TBasicDataObject* owner, TDateTime value, unsigned columnId, const QByteArray& version,
                             const QByteArray& secondMetaText)
    : TDateTimePartKind(owner, value, columnId, version, secondMetaText) {
  // The cut has to happen here and not in the base constructor, where Normalize is still pure
  // virtual. During construction the call reaches this class's own DatePart, not that of a derived
  // class.
  Normalize(FValue);
  AddPropertyToOwner(owner, this);
}

QString TDateProperty::AsString() const { return QString::fromLatin1(DateToDbStr(FValue)); }

void TDateProperty::SetAsString(const QString& value) {
  // Stored without Normalize, because the reader already yields a date with no time part.
  FValue = DbStrToDate(value);
  ValueChanged();
}

TDateTime TDateProperty::DatePart(TDateTime value) const { return DateOf(value); }

TMultiVar TDateProperty::ToMultiVar() const { return TMultiVar::FromDateTime(FValue); }

TDateProperty& TDateProperty::operator=(TDateTime value) {
  // Cuts the by-value argument before it is stored, so the property never holds a time part:
  // 45000.75 (18:00 of that day) is stored as 45000.0.
  Normalize(value);
  FValue = value;
  ValueChanged();
  return *this;
}

// ---- TTimeProperty -----------------------------------------------------------------

TTimeProperty::TTimeProperty(TBasicDataObject* owner, TDateTime value, unsigned columnId, const QByteArray& version,
                             const QByteArray& secondMetaText)
    : TDateTimePartKind(owner, value, columnId, version, secondMetaText) {
  Normalize(FValue);
  AddPropertyToOwner(owner, this);
}

QString TTimeProperty::AsString() const { return QString::fromLatin1(TimeToDbStr(FValue)); }

void TTimeProperty::SetAsString(const QString& value) {
  FValue = DbStrToTime(value);
  ValueChanged();
}

// The counterpart of DatePart: 45000.75 gives 0.75, which is 18:00 on the zero date.
TDateTime TTimeProperty::TimePart(TDateTime value) const { return TimeOf(value); }

