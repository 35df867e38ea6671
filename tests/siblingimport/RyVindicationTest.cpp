// Reminders, interest notes and the interest rates table they count by.
#include "siblingimport/model/RyVindication.h"

#include "foundation/DateTime.h"
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyOrders.h"
#include "tests/siblingimport/RyTestInvoice.h"
#include "tests/siblingimport/SiblingTestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace Rydataspace;

// Exercises reminders and interest notes end to end: how overdue days, interest and totals are
// worked out, how rows are filled from an invoice, which document kinds are accepted and which
// problems validation reports. Documents own record lists whose rows look back to their document
// for the issue date, interest method and rate, so the tests set up the document before asking a
// row for results. Interest method 1 uses the document's rate, 2 the row's own rate and 3 the
// shared rates table. That table outlives a single test, so the tests that depend on it refill it
// first. Expected amounts are worked by hand, with days divided by the length of the calendar year
// they fall in.
TDateTime Day(int year, int month, int day) { return EncodeDate(year, month, day); }

// The process-wide rates table holding exactly the given rates, in that order.
// Its first load has no store to read from here; the list stays whatever the
// load did.
void UseInterestRates(const std::vector<std::pair<TDateTime, double>>& rates) {
  // The first call may throw while loading, and that is swallowed here. The call after the block
  // is unguarded, so an exception there would reach the test.
  try {
    GetInterestRates();
  } catch (...) {
  }
  TInterestRatesList* list = GetInterestRates();
  // Whatever the load or an earlier test left behind has to go, or old rates would mix with the
  // given ones and change the sums.
  list->Clear();
  for (const auto& [from, value] : rates) {
    TInterestRate* rate = list->AddNewItem();
    rate->ValidFrom = from;
    rate->Rate.SetValue(value);
  }
}

class RyVindicationTest : public testing::Test {
protected:
  // Members are built in declaration order and destroyed in reverse, so Factories exists before
  // Scope and outlives it. Swapping the two lines would reverse both.
  SiblingTest::TStartUpFactories Factories;
  TRyFactoryScope Scope;
};

// An invoice with a due date of its own.
class TDueInvoice : public SiblingTest::TTestInvoice {
public:
  // Replaces the base invoice's due date with a value the test sets directly, so rows can be
  // filled with or without one.
  TDateTime GetPaymentDueDate() const override { return Due; }

  // Kind, number and issue date; kept in the currency, converted into the
  // second one when told so, at 4.0 per unit.
  void Describe(std::uint32_t kind, const QString& number, std::uint32_t currency, std::uint32_t second,
                bool converted) {
    TBasicDocumentData* data = GetDocumentData();
    data->DocumentKind = kind;
    data->Number = number;
    // This date also serves as the expected due date of a reminder row when the invoice has none
    // of its own.
    data->IssueDate = EncodeDate(2024, 3, 1);
    data->Currency = currency;
    data->SecondCurrency = second;
    data->UsesSecondCurrency = converted;
    data->ExchangeRate.SetValue(4.0);
    data->ExchangeRateUnits = 1;
  }

  // Zero stands for no due date; a reminder row filled from such an invoice takes the issue date
  // instead.
  TDateTime Due = 0.0;
};

TEST_F(RyVindicationTest, RateTableSplitsThePeriodAtEachRateChange) {
  // Given newest first on purpose, so that the order checked below can come only from SortByDate.
  UseInterestRates({{Day(2021, 1, 1), 0.2}, {Day(2020, 1, 1), 0.1}});
  TInterestRatesList* rates = GetInterestRates();
  rates->SortByDate();
  ASSERT_EQ(rates->GetCount(), 2);
  EXPECT_EQ(static_cast<TDateTime>(rates->GetItem(0)->ValidFrom), Day(2020, 1, 1));
  // A rate ends the day before the next one starts, so this depends on the list being sorted. The
  // last rate has no successor and runs to a fixed far date, and a rate outside any list yields
  // zero.
  EXPECT_EQ(rates->GetItem(0)->GetValidUntil(), Day(2020, 12, 31));
  EXPECT_EQ(rates->GetItem(1)->GetValidUntil(), Day(2100, 1, 1));
  TInterestRate loose;
  EXPECT_EQ(loose.GetValidUntil(), 0.0);

  // Both end dates count: 1 December to 31 January is 31 + 31 = 62 days. The span is cut at the
  // rate change and at the turn of the year, and the result is rounded to cents.
  const Currency amount(1000.0);
  // December 2020 (a leap year) at 10 %: 100 * 31 / 366 = 8.47; January 2021
  // at 20 %: 200 * 31 / 365 = 16.99.
  EXPECT_EQ(rates->Interest(amount, Day(2020, 12, 1), Day(2021, 1, 31)), Currency(25.46));
  // A rate period wholly inside the span counts from its own start to its end.
  UseInterestRates({{Day(2020, 1, 1), 0.1}, {Day(2021, 3, 1), 0.5}, {Day(2021, 4, 1), 0.1}});
  // 59 days at 10 % (16.16), 31 at 50 % (42.47), 275 at 10 % (75.34).
  EXPECT_EQ(rates->Interest(amount, Day(2021, 1, 1), Day(2021, 12, 31)), Currency(133.97));
  // Days with no rate in force earn nothing; the first rate is not stretched backwards.
  EXPECT_EQ(rates->Interest(amount, Day(2019, 1, 1), Day(2019, 12, 31)), Currency());  // before every rate
}

TEST_F(RyVindicationTest, ReminderInterestByMethodKindAndYearLength) {
  // Gives the method 3 cases a change of rate at New Year 2021. Due on 30 November 2020 and issued
  // on 31 January 2021, the 31 December days count at 10 % and the 31 January days at 20 %, so
  // interest starts the day after the due date.
  UseInterestRates({{Day(2020, 1, 1), 0.1}, {Day(2021, 1, 1), 0.2}});
  // The case across the leap year's start has 184 days in 2023 and 182 in 2024: 100 * 184 / 365 +
  // 100 * 182 / 366 = 50.41 + 49.73 = 100.14. The method 3 cases set both other rates to 0.5, so
  // using either by mistake would give 500 for a full year instead of 200.
  const struct {
    const char* Name;
    std::uint32_t Kind, Method;
    double DocumentRate, RowRate;
    double Amount, Paid;
    TDateTime Due, Issue;
    int Days;
    double Overdue, Interest;
  } cases[] = {
      {"common year", 15, 1, 0.1, 0.0, 1000, 0, Day(2021, 12, 31), Day(2022, 12, 31), 365, 1000, 100.0},
      {"leap year", 15, 1, 0.1, 0.0, 1000, 0, Day(2023, 12, 31), Day(2024, 12, 31), 366, 1000, 100.0},
      {"across a leap year's start", 15, 1, 0.1, 0.0, 1000, 0, Day(2023, 6, 30), Day(2024, 6, 30), 366, 1000,
       100.14},
      {"on what is still owed", 15, 1, 0.1, 0.0, 1000, 400, Day(2021, 12, 31), Day(2022, 12, 31), 365, 600, 60.0},
      {"row's own rate", 15, 2, 0.1, 0.2, 1000, 0, Day(2021, 12, 31), Day(2022, 12, 31), 365, 1000, 200.0},
      {"row's own rate, leap year", 15, 2, 0.1, 0.2, 1000, 0, Day(2023, 12, 31), Day(2024, 12, 31), 366, 1000,
       200.0},
      {"rates table", 15, 3, 0.5, 0.5, 1000, 0, Day(2020, 11, 30), Day(2021, 1, 31), 62, 1000, 25.46},
      {"rates table, common year", 15, 3, 0.5, 0.5, 1000, 0, Day(2021, 12, 31), Day(2022, 12, 31), 365, 1000,
       200.0},
      {"rates table, leap year", 15, 3, 0.5, 0.5, 1000, 0, Day(2023, 12, 31), Day(2024, 12, 31), 366, 1000, 200.0},
      {"one day late", 15, 1, 0.1, 0.0, 1000, 0, Day(2022, 6, 14), Day(2022, 6, 15), 1, 1000, 0.27},
      {"due on the issue date", 15, 1, 0.1, 0.0, 1000, 0, Day(2022, 6, 15), Day(2022, 6, 15), 0, 0, 0.0},
      {"not yet due", 15, 2, 0.1, 0.1, 1000, 0, Day(2022, 7, 15), Day(2022, 6, 15), 0, 0, 0.0},
      {"reminder without interest", 14, 1, 0.1, 0.0, 1000, 0, Day(2021, 12, 31), Day(2022, 12, 31), 365, 1000, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TReminder reminder;
    // The kind decides whether interest is charged at all: with 14 the overdue amount stays 1000
    // but interest is zero, while 15 charges it.
    reminder.GetDocumentData()->DocumentKind = c.Kind;
    reminder.GetDocumentData()->IssueDate = c.Issue;
    reminder.GetVindicationData()->InterestMethod = c.Method;
    reminder.GetVindicationData()->InterestRate.SetValue(c.DocumentRate);
    TReminderRecord* record = reminder.GetRecords()->AddNewItem();
    ASSERT_NE(record, nullptr);
    // The row needs this link, because the issue date, method and document rate are set on the
    // reminder and not on the row.
    EXPECT_EQ(record->GetReminder(), &reminder);
    record->Amount = Currency(c.Amount);
    record->PaidAmount = Currency(c.Paid);
    record->DueDate = c.Due;
    record->InterestRate.SetValue(c.RowRate);
    // Days run from the due date to the reminder's issue date and stop at zero: due 15 July and
    // issued 15 June gives 0, not -30.
    EXPECT_EQ(record->GetDaysOverdue(), c.Days);
    // What is owed counts as overdue only once the due date has passed, so a row due on the issue
    // date itself gives zero even though 1000 is unpaid.
    EXPECT_EQ(record->GetOverdueOutstanding(), Currency(c.Overdue));
    EXPECT_EQ(record->GetInterest(), Currency(c.Interest));
  }
}

TEST_F(RyVindicationTest, ReminderTotalsTakeActiveRecords) {
  TReminder reminder;
  reminder.GetDocumentData()->DocumentKind = 15U;
  reminder.GetDocumentData()->IssueDate = Day(2022, 12, 31);
  reminder.GetVindicationData()->InterestMethod = 1U;
  reminder.GetVindicationData()->InterestRate.SetValue(0.1);
  TReminderRecordsList* records = reminder.GetRecords();
  EXPECT_EQ(records->GetReminder(), &reminder);
  // An empty list totals zero, passes the check that all rows have numbers and fails the check
  // that any row has a document.
  EXPECT_EQ(records->GetTotalDue(), Currency());
  EXPECT_TRUE(records->AllHaveNumbers());
  EXPECT_FALSE(records->AnyHasDocument());

  const struct {
    double Amount, Paid;
    TDateTime Due;
    const char* Number;
    bool Deleted;
  } rows[] = {
      {1000, 400, Day(2021, 12, 31), "FV 1", false},  // 600 overdue, 60.00 interest
      {300, 0, Day(2023, 1, 31), "FV 2", false},      // not yet due
      {5000, 0, Day(2021, 12, 31), "", true},         // deleted
  };
  for (const auto& row : rows) {
    TReminderRecord* record = records->AddNewItem();
    record->Amount = Currency(row.Amount);
    record->PaidAmount = Currency(row.Paid);
    record->DueDate = row.Due;
    record->DocumentNumber = QString::fromLatin1(row.Number);
    record->Deleted = row.Deleted;
  }
  EXPECT_EQ(records->GetTotalPaid(), Currency(400.0));
  // Outstanding includes amounts not yet due: 600 + 300 = 900. Overdue leaves out the 300, and the
  // total due is overdue plus interest, 600 + 60 = 660.
  EXPECT_EQ(records->GetTotalOutstanding(), Currency(900.0));
  EXPECT_EQ(records->GetTotalOverdue(), Currency(600.0));
  EXPECT_EQ(records->GetTotalInterest(), Currency(60.0));
  EXPECT_EQ(records->GetTotalDue(), Currency(660.0));
  EXPECT_TRUE(records->AllHaveNumbers());  // the deleted row without a number does not count

  // Validation: number blank (1), parties without name and address (0x10,
  // 0x08), a row without a number (0x80).
  records->GetItem(1)->DocumentNumber = QStringLiteral("  ");
  EXPECT_EQ(reminder.Validate(), 0x01U | 0x10U | 0x08U | 0x80U);
  records->GetItem(1)->DocumentNumber = QStringLiteral("FV 2");
  reminder.GetDocumentData()->Number = QStringLiteral("W/1");
  // Both parties must be filled in, since each one has its own validation bit.
  for (TCustomer* party : {reminder.GetFirstParty(), reminder.GetSecondParty()}) {
    party->Name = QStringLiteral("Firma");
    party->Address = QStringLiteral("Ulica 1");
  }
  // The deleted row still has no number, so a result of zero also shows that validation passes
  // over deleted rows.
  EXPECT_EQ(reminder.Validate(), 0U);

  EXPECT_FALSE(reminder.ReferencesDocuments());
  // A row refers to a document only when it holds both an id and a kind; the id alone is not
  // enough.
  records->GetItem(0)->DocumentId = 7U;
  EXPECT_FALSE(reminder.ReferencesDocuments());  // the kind is missing
  records->GetItem(0)->DocumentKind = 1U;
  EXPECT_TRUE(reminder.ReferencesDocuments());
}

TEST_F(RyVindicationTest, DocumentsKeepTheirKinds) {
  TReminder reminder;
  TBasicDocumentData* data = reminder.GetDocumentData();
  EXPECT_EQ(static_cast<std::uint32_t>(data->DocumentKind), 14U);
  data->DocumentKind = 15U;
  // A reminder takes kinds 14 and 15. Assigning 16 raises no error and leaves the earlier 15 in
  // place, so callers must read the value back to notice.
  data->DocumentKind = 16U;
  EXPECT_EQ(static_cast<std::uint32_t>(data->DocumentKind), 15U);

  TInterestNote note;
  EXPECT_EQ(static_cast<std::uint32_t>(note.GetDocumentData()->DocumentKind), 16U);
  // An interest note is fixed at 16 and ignores the reminder's kind in the same silent way.
  note.GetDocumentData()->DocumentKind = 14U;
  EXPECT_EQ(static_cast<std::uint32_t>(note.GetDocumentData()->DocumentKind), 16U);

  // With the last argument true the note creates no record list of its own, so GetRecords returns
  // null, while the document and vindication data still exist.
  TInterestNote bare(nullptr, 0, true);  // its base part is complete even so
  ASSERT_NE(bare.GetDocumentData(), nullptr);
  EXPECT_NE(bare.GetVindicationData(), nullptr);
  EXPECT_EQ(bare.GetRecords(), nullptr);
}

TEST_F(RyVindicationTest, ReminderRowFromAnInvoiceByCurrency) {
  const struct {
    const char* Name;
    std::uint32_t InvoiceCurrency, SecondCurrency;
    bool Converted;
    bool Filled;
    double Amount, Paid;
  } cases[] = {
      {"same currency", 1, 0, false, true, 1230.0, 100.0},
      {"converted into the reminder's currency", 2, 1, true, true, 2000.0, 400.0},
      {"conversion currency without the flag", 2, 1, false, false, 0.0, 0.0},
      {"another currency", 3, 2, true, false, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TReminder reminder;
    // The invoice is matched against this currency, directly or through its conversion, so it must
    // be set before the row is filled. The rate set next is copied into the row.
    reminder.GetDocumentData()->Currency = 1U;
    reminder.GetVindicationData()->InterestRate.SetValue(0.12);
    TDueInvoice invoice;
    invoice.Id = 41;
    invoice.Describe(1, QStringLiteral("FV 1/2024"), c.InvoiceCurrency, c.SecondCurrency, c.Converted);
    invoice.Gross = Currency(1230.0);
    invoice.ConvertedGross = Currency(2000.0);
    // The payment is in the invoice's own currency. In the converted case it becomes 100 * 4.0 =
    // 400, while the amount owed is taken from the converted gross, 2000.
    invoice.GetPayments()->AddNewItem()->Amount = Currency(100.0);

    TReminderRecord* record = reminder.GetRecords()->AddNewItem();
    record->FillFromInvoice(&invoice, &reminder);
    EXPECT_EQ(record->Amount, Currency(c.Amount));
    EXPECT_EQ(record->PaidAmount, Currency(c.Paid));
    // An invoice whose currency does not fit leaves the row unlinked and its amounts at zero. A
    // matching second currency is not enough unless the conversion flag is set.
    EXPECT_EQ(record->HasDocument(), c.Filled);
    if (c.Filled) {
      EXPECT_EQ(record->DocumentNumber.AsString(), QStringLiteral("FV 1/2024"));
      EXPECT_EQ(static_cast<TDateTime>(record->DueDate), Day(2024, 3, 1));  // no due date: the issue date
      EXPECT_EQ(static_cast<double>(record->InterestRate), 0.12);
    }
  }

  TReminder reminder;
  TDueInvoice invoice;
  // With a due date of its own, the invoice passes that date to the row instead of the issue date.
  invoice.Due = Day(2024, 3, 15);
  reminder.GetRecords()->AddNewItem()->FillFromInvoice(&invoice, &reminder);
  EXPECT_EQ(static_cast<TDateTime>(reminder.GetRecords()->GetItem(0)->DueDate), Day(2024, 3, 15));
}

TEST_F(RyVindicationTest, InterestNoteRowsFromAnInvoiceAndItsPayments) {
  struct TPaid {
    TDateTime Date;
    double Amount;
  };
  // With payments counted, each non-zero payment made after the due date gives a row; one made on
  // 15 March, the due date itself, is not late. If there are payments but none is late, no row
  // results. With no payments, or with payments not counted, one row is added with the due date as
  // its payment date and a zero amount.
  const struct {
    const char* Name;
    bool ByPayments;
    bool Converted;
    std::vector<TPaid> Payments;
    // Expected rows: payment date and amount.
    std::vector<TPaid> Rows;
  } cases[] = {
      {"late payment only", true, false,
       {{Day(2024, 3, 10), 100.0}, {Day(2024, 3, 20), 200.0}, {Day(2024, 3, 25), 0.0}},
       {{Day(2024, 3, 20), 200.0}}},
      {"late payment converted", true, true, {{Day(2024, 3, 20), 200.0}}, {{Day(2024, 3, 20), 800.0}}},
      {"no payment after the due date", true, false, {{Day(2024, 3, 15), 300.0}}, {}},
      {"no payments", true, false, {}, {{Day(2024, 3, 15), 0.0}}},
      {"payments not counted", false, false, {{Day(2024, 3, 20), 200.0}}, {{Day(2024, 3, 15), 0.0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TInterestNote note;
    note.GetDocumentData()->Currency = 1U;
    note.GetVindicationData()->InterestRate.SetValue(0.08);
    TDueInvoice invoice;
    invoice.Id = 5;
    invoice.Due = Day(2024, 3, 15);
    // A converted invoice is in currency 2 with the note's currency 1 as its second, so its
    // payment of 200 becomes 200 * 4.0 = 800 in the row.
    invoice.Describe(2, QStringLiteral("FV 5"), c.Converted ? 2 : 1, 1, c.Converted);
    // This flag on the invoice selects between rows built from payments and the single zero-amount
    // row.
    invoice.GetInvoiceData()->Property1859 = c.ByPayments;
    for (const TPaid& paid : c.Payments) {
      TPayment* payment = invoice.GetPayments()->AddNewItem();
      payment->PaymentDate = paid.Date;
      payment->Amount = Currency(paid.Amount);
    }

    TInterestNoteRecordsList* records = note.GetRecords();
    records->AddRecordsForInvoice(&invoice);
    // Must stop the test on a mismatch, because the loop below uses the same index into the
    // expected rows.
    ASSERT_EQ(records->GetCount(), static_cast<int>(c.Rows.size()));
    for (int i = 0; i < records->GetCount(); ++i) {
      const TInterestNoteRecord* record = records->GetItem(i);
      EXPECT_TRUE(record->Inserted);
      EXPECT_TRUE(record->HasDocument());
      EXPECT_TRUE(record->HasNumber());
      EXPECT_EQ(static_cast<TDateTime>(record->DueDate), Day(2024, 3, 15));
      EXPECT_EQ(static_cast<TDateTime>(record->PaymentDate), c.Rows[i].Date);
      EXPECT_EQ(record->Amount, Currency(c.Rows[i].Amount));
      EXPECT_EQ(static_cast<double>(record->InterestRate), 0.08);
    }
  }

  TInterestNote note;
  note.GetDocumentData()->Currency = 1U;
  TDueInvoice foreign;
  // Currency 2 with no conversion into the note's currency 1, so the invoice is refused and adds
  // no rows.
  foreign.GetDocumentData()->Currency = 2U;
  note.GetRecords()->AddRecordsForInvoice(&foreign);
  EXPECT_EQ(note.GetRecords()->GetCount(), 0);
}

TEST_F(RyVindicationTest, InterestNoteChargesTheDelayAndTakesPayments) {
  UseInterestRates({{Day(2020, 1, 1), 0.2}});
  TInterestNote note;
  note.GetVindicationData()->InterestMethod = 1U;
  note.GetVindicationData()->InterestRate.SetValue(0.1);
  TInterestNoteRecordsList* records = note.GetRecords();
  // Delay here runs from the due date to the row's payment date, unlike a reminder, which counts
  // up to its issue date. The 730 makes the second row come out even: 730 * 0.1 * 10 / 365 = 2.00.
  const struct {
    double Amount, RowRate;
    TDateTime Due, Paid;
  } rows[] = {
      {1000, 0.3, Day(2021, 12, 31), Day(2022, 12, 31)},  // 365 days
      {730, 0.3, Day(2022, 3, 1), Day(2022, 3, 11)},      // 10 days
  };
  for (const auto& row : rows) {
    TInterestNoteRecord* record = records->AddNewItem();
    record->Amount = Currency(row.Amount);
    record->InterestRate.SetValue(row.RowRate);
    record->DueDate = row.Due;
    record->PaymentDate = row.Paid;
    record->DocumentNumber = QStringLiteral("FV");
  }
  EXPECT_EQ(records->GetItem(0)->GetInterestNote(), &note);
  EXPECT_EQ(records->GetItem(0)->GetDaysOverdue(), 365);
  EXPECT_EQ(records->GetItem(1)->GetDaysOverdue(), 10);
  const struct {
    std::uint32_t Method;
    double Total;
  } methods[] = {{1, 100.0 + 2.0}, {2, 300.0 + 6.0}, {3, 200.0 + 4.0}};
  // Changing the method on the same note changes the total at once, so interest follows the note's
  // current settings. The three rates, 0.1, 0.3 and 0.2, differ so that each method gives its own
  // sum.
  for (const auto& m : methods) {
    note.GetVindicationData()->InterestMethod = m.Method;
    EXPECT_EQ(records->GetTotalInterest(), Currency(m.Total)) << m.Method;
  }
  // The loop left the method at 3, so the interest is 204 and the amount due is 204 - 150 = 54.
  // Reordering the methods above would change this figure.
  note.GetPayments()->AddNewItem()->Amount = Currency(150.0);
  EXPECT_EQ(note.GetPayments()->GetAmountDue(), Currency(54.0));

  note.GetDocumentData()->Number = QStringLiteral("N/1");
  // The note has its number and both rows have theirs, so just the two party bits remain. Clearing
  // one row's number then adds 0x80.
  EXPECT_EQ(note.Validate(), 0x10U | 0x08U);
  records->GetItem(1)->DocumentNumber = QString();
  EXPECT_EQ(note.Validate(), 0x10U | 0x08U | 0x80U);
}

}  // namespace
