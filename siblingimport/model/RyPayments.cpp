/*
 * Works out payment terms as dates or words and adds up what has been paid on a document and what
 * is still due. A term is a unit and a signed count: the date path moves a base date by it, and
 * the text path puts it into words when a language is configured, else shows the calculated date.
 * Payments and their lists hold no pointer to their document but climb the parent links and cast
 * the result. The amounts due are computed on each call from the document's current total, with a
 * missing link counting as 0.
 */
#include "siblingimport/model/RyPayments.h"

#include "foundation/Clock.h"
#include "foundation/DisplayTexts.h"
#include "foundation/TextLookup.h"
#include "siblingimport/model/RyDocumentBases.h"
#include "siblingimport/model/RyObjectTypes.h"
#include "siblingimport/model/RySalesRegister.h"
#include "siblingimport/model/RyVindication.h"
#include "siblingimport/model/RyVersions.h"

#include <algorithm>

namespace Rydataspace {

namespace {

enum class TWordsLanguage { None, English, Polish, German };

TWordsLanguage WordsLanguage() {
  // The text is lowered before comparing, so "PL" works like "pl". Any other value, an empty one
  // included, makes ToText show dates.
  const QString symbol = TextLookup().GetText("Payments", "PaymentDateToWords").toLower();
  if (symbol == QStringLiteral("en")) {
    return TWordsLanguage::English;
  }
  if (symbol == QStringLiteral("pl")) {
    return TWordsLanguage::Polish;
  }
  if (symbol == QStringLiteral("de")) {
    return TWordsLanguage::German;
  }
  return TWordsLanguage::None;
}

// The unit's words, each starting with a space: for a count of 1, for a
// count below 5 and for any other count.
struct TUnitWords {
  const char* One;
  const char* Few;
  const char* Many;
};

// Rows are in unit order (days, weeks, months) and are reached by unit - 1. The literals are UTF-8
// bytes, split after an escape when the next letter is c, since c is a hex digit and would be read
// as part of the escape.
const TUnitWords PolishWords[] = {
    {" dzie\xc5\x84", " dni", " dni"},
    {" tydzie\xc5\x84", " tygodnie", " tygodni"},
    {" miesi\xc4\x85" "c", " miesi\xc4\x85" "ce", " miesi\xc4\x99" "cy"},
};
const TUnitWords EnglishWords[] = {{" day", " days", " days"}, {" week", " weeks", " weeks"},
                                   {" month", " months", " months"}};
const TUnitWords GermanWords[] = {{" Tag", " Tage", " Tage"}, {" Woche", " Wochen", " Wochen"},
                                  {" Monat", " Monate", " Monate"}};

QString UnitText(TWordsLanguage language, unsigned unit, int count) {
  const TUnitWords* table = language == TWordsLanguage::Polish    ? PolishWords
                            : language == TWordsLanguage::English ? EnglishWords
                                                                  : GermanWords;
  // The unit must be 1 to 3, as nothing here checks it; ToText sends other units to the date path,
  // and the language None as well.
  const TUnitWords& words = table[unit - 1];
  switch (language) {
    case TWordsLanguage::Polish:
      // For weeks, a count of 1 takes the first form, 3 gives " tygodnie" and 5 gives " tygodni".
      return QString::fromUtf8(count == 1 ? words.One : count < 5 ? words.Few : words.Many);
    case TWordsLanguage::English:
      return QString::fromUtf8(count > 1 ? words.Many : words.One);
    default:
      return QString::fromUtf8(count == 1 ? words.One : words.Many);
  }
}

// The sum of a list's active payments.
Currency SumActive(const TPaymentsListBase& list) {
  Currency total;
  for (int i = 0, count = list.GetCount(); i < count; ++i) {
    const TPayment* payment = list.GetItem(i);
    // Deleted payments stay in the list, so they have to be skipped here or they would still lower
    // the amount due.
    if (payment != nullptr && !payment->Deleted) {
      total += payment->Amount;
    }
  }
  return total;
}

}  // namespace

namespace {

TDateTime AddCalendarMonths(TDateTime date, int months) {
  int year = 0;
  int month = 0;
  int day = 0;
  DecodeDate(date, year, month, day);
  // Months counted from January of year 0, split into whole years either way.
  const long long total = static_cast<long long>(year) * 12 + (month - 1) + months;
  // Rounds down for negative totals too, where plain division would round towards zero. A total of
  // -1 gives year -1 and month 12; rounding to year 0 would give month 0.
  const long long targetYear = total >= 0 ? total / 12 : -((-total + 11) / 12);
  year = static_cast<int>(targetYear);
  // For 31 January 2023 plus 1 month the total is 24277, which is year 2023 and month 2. For 15
  // January 2023 minus 1 it is 24275, which is year 2022 and month 12.
  month = static_cast<int>(total - targetYear * 12) + 1;
  TDateTime result = 0.0;
  // The day is clipped before encoding, so 31 January becomes 28 February 2023 instead of failing.
  // A date that can't be encoded gives the null date.
  return TryEncodeDate(year, month, std::min(day, DaysInAMonth(year, month)), result) ? result : 0.0;
}

}  // namespace

TDateTime AddTerm(TDateTime date, std::uint32_t unit, int count) {
  switch (unit) {
    case 1:
      // Dates count in days, so adding the number moves the day and leaves the time part alone.
      return date + count;
    case 2:
      // Multiplying by 7.0 works in floating point, so a large count can't overflow an int.
      return date + 7.0 * count;
    case 3:
      return AddCalendarMonths(date, count);
    default:
      return 0.0;
  }
}

TCurrency::TCurrency()
    : TBasicDataObject(RyType::Currency, nullptr, 0, false),
      Property322(this, QString(), 322),
      Property323(this, QString(), 323),
      Property324(this, QString(), 324),
      Property325(this, QString(), 325),
      IsoCode(this, QString(), 326),
      Sign(this, QString(), 327),
      Property328(this, QString(), 328),
      Property329(this, 1, 329),
      Property330(this, 1.0, 330),
      Property331(this, 0.0, 331) {}

// A new payment is marked as belonging to invoice data; under either of the other two owners
// column 1193 has to hold another type.
TPayment::TPayment(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::Payment, owner, linkColumn, false, bare),
      DocumentDataId(this, 0, 1192),
      DocumentDataType(this, RyType::BasicInvoiceData, 1193, Since200),
      PaymentDate(this, Date(), 1194),
      Amount(this, Currency(), 1195),
      Property1196(this, QString(), 1196) {}

TBasicDocument* TPayment::GetDocument() const {
  const TBasicDataObject* list = Parent;
  // Climbs from the list to the document data and then to the document. A payment outside such a
  // tree, or under something that is no document, gives null.
  const TBasicDataObject* data = list != nullptr ? list->Parent : nullptr;
  return data != nullptr ? dynamic_cast<TBasicDocument*>(data->Parent) : nullptr;
}

// With unit 0 a new term points to the base date itself; the count of 1 matters only once a unit
// is set.
TAppointedDate::TAppointedDate(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::AppointedDate, owner, linkColumn, false, bare),
      PeriodUnit(this, 0, 1292),
      PeriodCount(this, 1, 1293),
      Property1294(this, Date(), 1294) {}

TDateTime TAppointedDate::CalcDate(TDateTime baseDate) const {
  const std::uint32_t unit = PeriodUnit;
  // Unit 0 is handled here because AddTerm would answer the null date for it.
  return unit == 0 ? baseDate : AddTerm(baseDate, unit, PeriodCount);
}

QString TAppointedDate::ToText(TDateTime baseDate, bool dateOnly) const {
  const TWordsLanguage language = WordsLanguage();
  const std::uint32_t unit = PeriodUnit;
  // The test for units above 3 also protects the word table's index. Such a unit ends in the null
  // date from CalcDate.
  if (unit == 0 || unit > 3 || dateOnly || language == TWordsLanguage::None) {
    return DateToDisplayStr(CalcDate(baseDate), false);
  }
  const int count = PeriodCount;
  // The words start with a space, so unit 2 and count 3 in English join to "3 weeks". The base
  // date plays no part in this form.
  return QString::number(count) + UnitText(language, unit, count);
}

Currency TPaymentsListBase::GetTotalPaid() const { return SumActive(*this); }

// The list's parent is the document data, whose parent is the document; the typed lists cast the
// result to their own kind.
TBasicDataObject* TPaymentsListBase::OwningDocument() const { return Parent != nullptr ? Parent->Parent : nullptr; }

Currency TInvoicePaymentsList::GetAmountDue() const {
  const TBasicInvoice* invoice = GetDocument();
  // With 100 gross and payments of 60 and 50 the result is -10. Without an invoice the total is 0,
  // leaving the paid sum negated.
  return (invoice != nullptr ? invoice->GetGrossTotalAmount() : Currency()) - GetTotalPaid();
}

TBasicInvoice* TInvoicePaymentsList::GetDocument() const { return dynamic_cast<TBasicInvoice*>(OwningDocument()); }

Currency TInterestNotePaymentsList::GetAmountDue() const {
  const TInterestNote* note = GetDocument();
  // Each link may be null, and one missing step makes the interest 0 rather than stopping the
  // calculation.
  const TInterestNoteData* data = note != nullptr ? note->GetInterestNoteData() : nullptr;
  const TInterestNoteRecordsList* records = data != nullptr ? data->GetRecords() : nullptr;
  return (records != nullptr ? records->GetTotalInterest() : Currency()) - GetTotalPaid();
}

TInterestNote* TInterestNotePaymentsList::GetDocument() const { return dynamic_cast<TInterestNote*>(OwningDocument()); }

Currency TAccountingNotePaymentsList::GetAmountDue() const {
  const TAccountingNote* note = GetDocument();
  const TAccountingNoteData* data = note != nullptr ? note->GetAccountingNoteData() : nullptr;
  const TAccountingNoteRecordsList* records = data != nullptr ? data->GetRecords() : nullptr;
  // The balance comes from the note's records, and payments are taken off whether or not those
  // were found.
  return (records != nullptr ? records->GetTotalBalance() : Currency()) - GetTotalPaid();
}

TAccountingNote* TAccountingNotePaymentsList::GetDocument() const {
  // Null when the list hangs under another kind of document, which GetAmountDue then treats as a
  // balance of 0.
  return dynamic_cast<TAccountingNote*>(OwningDocument());
}

}  // namespace Rydataspace
