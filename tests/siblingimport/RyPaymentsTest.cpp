// Payments lists, appointed dates and currencies.
#include "siblingimport/model/RyPayments.h"

#include "foundation/TextLookup.h"
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "siblingimport/model/RySalesRegister.h"
#include "siblingimport/model/RyVindication.h"
#include "tests/siblingimport/RyTestInvoice.h"
#include "tests/siblingimport/SiblingTestSupport.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

using SiblingTest::Day;

using namespace Rydataspace;

// The amount due is the gross less the payments not marked as deleted, worked out anew at each
// call, so changing a flag is enough to move it.
TEST(RyPayments, ListAddsActivePaymentsAndTellsWhatIsDue) {
  SiblingTest::UseStartUpFactories();
  TRyFactoryScope scope;
  SiblingTest::TTestInvoice invoice;
  invoice.Gross = Currency(123.0);
  TInvoicePaymentsList* payments = invoice.GetPayments();
  ASSERT_NE(payments, nullptr);
  EXPECT_EQ(payments->GetDocument(), &invoice);
  EXPECT_EQ(payments->GetTotalPaid(), Currency());
  EXPECT_EQ(payments->GetAmountDue(), Currency(123.0));  // nothing paid: the whole amount

  const double amounts[] = {50.0, 20.0, 60.0};
  for (double amount : amounts) {
    TPayment* payment = payments->AddNewItem();
    ASSERT_NE(payment, nullptr);
    payment->Amount = Currency(amount);
  }
  // Marking keeps the payment in the list, so indexes do not shift and it can be restored: 50 + 60
  // = 110 leaves 13 of 123, and with the 20 back, 130 gives -7. An overpayment is reported as a
  // negative amount, not cut to zero.
  payments->GetItem(1)->Deleted = true;
  EXPECT_EQ(payments->GetTotalPaid(), Currency(110.0));
  EXPECT_EQ(payments->GetAmountDue(), Currency(13.0));
  payments->GetItem(1)->Deleted = false;
  EXPECT_EQ(payments->GetAmountDue(), Currency(-7.0));  // paid over

  EXPECT_EQ(payments->GetItem(0)->GetDocument(), &invoice);
  // A payment outside a list, and a list without a parent, answer with null, so callers have to
  // check before using the document.
  TPayment loose;
  EXPECT_EQ(loose.GetDocument(), nullptr);
  TInvoicePaymentsList alone(nullptr, 0, 0);
  EXPECT_EQ(alone.GetDocument(), nullptr);
}

// A note's payments list hangs on the note's data object, one level below the note, yet
// GetDocument must return the note itself.
TEST(RyPayments, NotesReachTheirDocumentThroughTheTree) {
  TInterestNote interestNote;
  TAccountingNote accountingNote;
  TInterestNotePaymentsList* interest = interestNote.GetInterestNoteData()->GetPayments();
  TAccountingNotePaymentsList* accounting = accountingNote.GetAccountingNoteData()->GetPayments();
  EXPECT_EQ(interest->GetDocument(), &interestNote);
  EXPECT_EQ(accounting->GetDocument(), &accountingNote);
  TRegularInvoice invoice;
  // Casting to TBasicDataObject first makes both sides of the comparison the same base part of the
  // object, so equal addresses really mean the same invoice.
  EXPECT_EQ(dynamic_cast<TBasicDataObject*>(invoice.GetPayments()->GetDocument()), &invoice);
}

TEST(RyPayments, DataOlderThanTheOwnerTypeColumnBelongsToAnInvoice) {
  SiblingTest::UseStartUpFactories();
  TRyFactoryScope scope;
  TPayment written;
  written.Id = 7;
  // 65 differs from the 22 expected after reading, so the result cannot have come from the written
  // bytes.
  written.DocumentDataType = 65U;
  written.Amount = Currency(12.5);
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  written.WriteToStream(&buffer);

  // A record of the older format lacks column 1193.
  QByteArray older = buffer.data();
  const int typeAt = 4 + 4;  // id, then 1192
  // Exactly the four bytes of the column go. A wrong offset or length would shift the fields after
  // it, which the check of the amount 12.5 would show.
  older.remove(typeAt, 4);
  // QBuffer works on the array it is given and does not own it, so older has to outlive oldStream.
  QBuffer oldStream(&older);
  oldStream.open(QIODevice::ReadOnly);
  TPayment read;
  // The version string is what tells the reader to skip the absent column; the owner type then
  // comes out as 22.
  read.ReadFromStream(&oldStream, "RY192KRV11");
  EXPECT_EQ(read.Id, 7U);
  EXPECT_EQ(static_cast<std::uint32_t>(read.DocumentDataType), 22U);
  EXPECT_EQ(static_cast<Currency>(read.Amount), Currency(12.5));
}

// Unit 0 returns the base and ignores the count, 1 adds days, 2 adds weeks of seven days, 3 adds
// months. Months keep the day number but clip it to the length of the target month: 31 January
// 2019 plus one gives 28 February, and 31 January 2020 less thirteen gives 31 December 2018. An
// unknown unit, or a result outside the calendar, gives 0.0.
TEST(RyAppointedDate, CalcDateByUnit) {
  const struct {
    const char* Name;
    std::uint32_t Unit;
    int Count;
    TDateTime Base;
    TDateTime Expected;
  } cases[] = {
      {"BaseItself", 0, 5, Day(2019, 3, 1) + 0.5, Day(2019, 3, 1) + 0.5},
      {"DaysKeepTheTime", 1, 14, Day(2019, 3, 1) + 0.5, Day(2019, 3, 15) + 0.5},
      {"Weeks", 2, 2, Day(2019, 3, 1), Day(2019, 3, 15)},
      {"MonthEndClipped", 3, 1, Day(2019, 1, 31), Day(2019, 2, 28)},
      {"LeapFebruary", 3, 1, Day(2020, 1, 31), Day(2020, 2, 29)},
      {"IntoNextYear", 3, 3, Day(2019, 11, 15), Day(2020, 2, 15)},
      {"BackOneMonth", 3, -1, Day(2020, 3, 31), Day(2020, 2, 29)},
      {"BackIntoLastYear", 3, -1, Day(2020, 1, 15), Day(2019, 12, 15)},
      {"BackOneYear", 3, -12, Day(2020, 1, 15), Day(2019, 1, 15)},
      {"BackThirteen", 3, -13, Day(2020, 1, 31), Day(2018, 12, 31)},
      {"PastTheCalendar", 3, -24000000, Day(2020, 1, 31), 0.0},
      {"UnknownUnit", 5, 1, Day(2019, 3, 1), 0.0},
  };
  for (const auto& c : cases) {
    TAppointedDate date;
    date.PeriodUnit = c.Unit;
    date.PeriodCount = c.Count;
    // Exact comparison is sound here, since whole days and halves have exact binary values.
    EXPECT_EQ(date.CalcDate(c.Base), c.Expected) << c.Name;
  }
}

TEST(RyAppointedDate, ToTextInWordsOrAsDate) {
  // The lookup is declared before the scope that installs it, so it is still alive when the scope
  // ends.
  TMemoryTextLookup texts;
  TScopedTextLookup scope(texts);
  texts.SetText("NUMBERS", "DateFormat", QStringLiteral("dd.mm.yyyy"));
  // Words come only for Polish, English and German, with the case of the code ignored; other
  // languages, unit 0 and DateOnly give the computed date. Polish picks its plural by the count,
  // and for weeks 0 takes the same form as 3 while 22 takes another. English uses the singular for
  // 0, German the plural. An unknown unit gives an empty text.
  const struct {
    const char* Language;
    std::uint32_t Unit;
    int Count;
    bool DateOnly;
    // UTF-8 bytes. Some literals are split after an escape because a hex escape would otherwise
    // swallow the following "c" as another digit.
    const char* Expected;
  } cases[] = {
      {"pl", 1, 14, false, "14 dni"},
      {"pl", 1, 1, false, "1 dzie\xc5\x84"},
      {"PL", 2, 3, false, "3 tygodnie"},
      {"pl", 2, 0, false, "0 tygodnie"},
      {"pl", 2, 22, false, "22 tygodni"},
      {"pl", 3, 1, false, "1 miesi\xc4\x85" "c"},
      {"pl", 3, 4, false, "4 miesi\xc4\x85" "ce"},
      {"pl", 3, 5, false, "5 miesi\xc4\x99" "cy"},
      {"pl", 3, -2, false, "-2 miesi\xc4\x85" "ce"},
      {"en", 3, 2, false, "2 months"},
      {"en", 1, 1, false, "1 day"},
      {"en", 1, 0, false, "0 day"},
      {"de", 1, 1, false, "1 Tag"},
      {"de", 1, 0, false, "0 Tage"},
      {"de", 2, 2, false, "2 Wochen"},
      {"pl", 1, 14, true, "15.03.2019"},
      {"pl", 0, 14, false, "01.03.2019"},
      {"fr", 1, 14, false, "15.03.2019"},
      {"", 2, 1, false, "08.03.2019"},
      {"pl", 7, 1, false, ""},
  };
  for (const auto& c : cases) {
    // The setting changes between rows, so ToText has to look it up at each call and not keep the
    // first answer.
    texts.SetText("Payments", "PaymentDateToWords", QString::fromUtf8(c.Language));
    TAppointedDate date;
    date.PeriodUnit = c.Unit;
    date.PeriodCount = c.Count;
    EXPECT_EQ(date.ToText(Day(2019, 3, 1), c.DateOnly).toStdString(), c.Expected)
        << c.Language << " " << c.Unit << " " << c.Count;
  }
  // With unit 0 the result is the base date itself, and a base of 0.0 stands for no date, hence
  // the empty text.
  TAppointedDate none;
  none.PeriodUnit = 0U;
  EXPECT_EQ(none.ToText(0.0, false), QString());
}

TEST(RyCurrency, DeclaresItsPropertiesWithDefaults) {
  TCurrency currency;
  EXPECT_EQ(currency.GetPropertyCount(), 10);
  // Ties list position to column id, so inserting a property before these two, or reordering them,
  // fails here.
  EXPECT_EQ(currency.GetProperty(4)->ColumnId, 326U);
  EXPECT_EQ(currency.GetProperty(5)->ColumnId, 327U);
  EXPECT_EQ(static_cast<std::uint32_t>(currency.Property329), 1U);
  EXPECT_EQ(static_cast<double>(currency.Property330), 1.0);
  EXPECT_EQ(currency.GetSubObjectCount(), 0);
}

}  // namespace
