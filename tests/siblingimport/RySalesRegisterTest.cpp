// The sales register's VAT rates, invoice cycles and accounting notes.
#include "siblingimport/model/RySalesRegister.h"

#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "tests/siblingimport/SiblingTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Rydataspace;

// Members are made in the order declared and destroyed in reverse, so the scope opens after the
// start-up factories are in place and closes before they go. Members of a derived fixture are made
// later still, inside the scope.
class RySalesRegisterTest : public testing::Test {
protected:
  SiblingTest::TStartUpFactories Factories;
  TRyFactoryScope Scope;
};

// Of the five rows two are deleted: the second 23.0 and the only 5.0. That leaves 23, 8 and 0,
// which come back sorted.
TEST_F(RySalesRegisterTest, RatesAreDistinctAndAscending) {
  TSalesRegister reg;
  TSalesRegisterRecordsList* records = reg.GetRecords();
  const struct {
    double Rate;
    bool Deleted;
  } rows[] = {{23.0, false}, {8.0, false}, {23.0, true}, {0.0, false}, {5.0, true}};
  for (const auto& row : rows) {
    auto* record = dynamic_cast<TSalesRegisterRecord*>(records->AddNewItem());
    ASSERT_NE(record, nullptr);
    record->VatRate.SetValue(row.Rate);
    record->Deleted = row.Deleted;
  }
  // The 99.0 put in beforehand must be gone afterwards: the call replaces the contents of the
  // vector and does not add to them.
  std::vector<double> rates{99.0};
  records->CollectVatRates(rates);
  EXPECT_EQ(rates, (std::vector<double>{0.0, 8.0, 23.0}));
  EXPECT_EQ(records->GetVatRateCount(), 3);
  EXPECT_EQ(records->GetPositiveVatRateCount(), 2);
  EXPECT_EQ(records->GetVatRate(2), 23.0);
  // An index past either end answers 0.0. That is also a real rate in this list, so a caller must
  // compare the index with GetVatRateCount and cannot judge by the result.
  EXPECT_EQ(records->GetVatRate(3), 0.0);
  EXPECT_EQ(records->GetVatRate(-1), 0.0);
  // Active records are counted without the deleted ones: records 0, 1 and 3 are active before the
  // deleted record 4, so active index 2 is record 3.
  EXPECT_EQ(records->GetActiveRecord(2), records->GetRecord(3));

  // A negative code sorts ahead of 0.0 and counts as a rate, but not as a positive one, so the
  // positive count stays at 2.
  dynamic_cast<TSalesRegisterRecord*>(records->AddNewItem())->VatRate.SetValue(-1.0);  // the exempt code
  records->CollectVatRates(rates);
  EXPECT_EQ(rates, (std::vector<double>{-1.0, 0.0, 8.0, 23.0}));
  EXPECT_EQ(records->GetPositiveVatRateCount(), 2);
}

// Setting the kind also chooses the document object. Kinds the cycle does not take, here 4, 5 and
// 17, are stored as 1, while 0 is kept and means no document.
TEST_F(RySalesRegisterTest, CycleKindPicksItsDocument) {
  TInvoiceCycle cycle;
  EXPECT_EQ(cycle.GetCycleDocument(), nullptr);  // kind 0
  const struct {
    std::uint32_t Set, Stored;
    std::uint16_t Document;  // object type of the cycle's document; 0 none
  } cases[] = {{5, 1, RyType::RegularInvoice}, {2, 2, RyType::RegularInvoice}, {6, 6, RyType::RegularInvoice},
               {7, 7, RyType::Receipt},        {9, 9, RyType::MarginInvoice},  {0, 0, 0},
               {17, 1, RyType::RegularInvoice}};
  // One cycle serves all the rows, so each step also tests the change from the previous document
  // to the next, such as receipt to margin invoice and margin invoice to none.
  for (const auto& c : cases) {
    cycle.CycleDocumentKind = c.Set;
    EXPECT_EQ(static_cast<std::uint32_t>(cycle.CycleDocumentKind), c.Stored) << c.Set;
    const TSaleDocument* document = cycle.GetCycleDocument();
    EXPECT_EQ(document != nullptr ? document->TypeId : 0, c.Document) << c.Set;
    if (document != nullptr) {
      // The new document must have the cycle as its parent after every change of kind, not just
      // after the first.
      EXPECT_EQ(document->Parent, &cycle);
    }
  }
  TInvoiceCycle bare(nullptr, 0, true);
  bare.CycleDocumentKind = 4U;  // the kind is kept in range also without documents
  EXPECT_EQ(static_cast<std::uint32_t>(bare.CycleDocumentKind), 1U);
  EXPECT_EQ(bare.GetCycleDocument(), nullptr);
}

// Items 1, 2 and 3 are incomplete for different reasons: an address of spaces, an empty address
// and customer id 0. Standing side by side, they would catch a loop that steps past the neighbour
// of an item it has just removed.
TEST_F(RySalesRegisterTest, RemoveIncompleteDeletesAdjacentIncompleteAssignments) {
  TInvoiceCycle cycle;
  TCustomerToCycleAssignmentsList* assignments = cycle.GetAssignments();
  const struct {
    std::uint32_t Id, CustomerId;
    const char* Name;
    const char* Address;
  } items[] = {
      {11, 1, "A", "Ulica 1"},
      {12, 2, "B", " "},  // stored: marked deleted
      {0, 3, "C", ""},    // never stored: removed
      {0, 0, "D", "Ulica 4"},
      {15, 5, "E", "Ulica 5"},
  };
  for (const auto& item : items) {
    TCustomerToCycleAssignment* assignment = assignments->AddNewItem();
    ASSERT_NE(assignment, nullptr);
    assignment->Id = item.Id;
    // Inserted is set by hand to go with the id: an item with id 0 counts as never stored and can
    // leave the list, while one with an id has to stay there marked as deleted.
    assignment->Inserted = item.Id == 0;
    assignment->CustomerId = item.CustomerId;
    assignment->GetCustomer()->Name = QString::fromLatin1(item.Name);
    assignment->GetCustomer()->Address = QString::fromLatin1(item.Address);
  }
  EXPECT_TRUE(assignments->RemoveIncomplete());
  ASSERT_EQ(assignments->GetActiveCount(), 2);
  EXPECT_EQ(assignments->GetActiveItem(0)->Id, 11U);
  EXPECT_EQ(assignments->GetActiveItem(1)->Id, 15U);
  // Of five items the two never stored are gone; 11, the deleted 12 and 15 remain, so the active
  // count is 2 and the full count 3.
  ASSERT_EQ(assignments->GetCount(), 3);
  EXPECT_TRUE(assignments->GetItem(1)->Deleted);
  // A second run finds nothing left to do and answers false: an item already marked as deleted is
  // not counted as incomplete again.
  EXPECT_FALSE(assignments->RemoveIncomplete());
}

// Adds a note to the fixture, with helpers that fill its currency data and its records. Conversion
// settings belong to the note's document data, not to the records.
class TNoteFixture : public RySalesRegisterTest {
protected:
  void SetConversion(std::uint32_t currency, bool converted, std::uint32_t second, double rate) {
    TBasicDocumentData* data = Note.GetDocumentData();
    data->Currency = currency;
    data->UsesSecondCurrency = converted;
    data->SecondCurrency = second;
    data->ExchangeRate.SetValue(rate);
    // With one unit the rate applies as given, so the tests can work out their results directly
    // from the rate.
    data->ExchangeRateUnits = 1;
  }
  // Answers the new record so that a test can go on to change it, for instance by marking it as
  // deleted.
  TAccountingNoteRecord* AddRecord(double charge, double credit, const char* description) {
    TAccountingNoteRecord* record = Note.GetRecords()->AddNewItem();
    record->ChargeAmount = Currency(charge);
    record->CreditAmount = Currency(credit);
    record->Description = QString::fromUtf8(description);
    return record;
  }

  TAccountingNote Note;
};

// The kind of a note cannot be changed: whatever is assigned, below or above 17, reads back as 17.
TEST_F(TNoteFixture, KindIsAlwaysSeventeen) {
  EXPECT_EQ(static_cast<std::uint32_t>(Note.GetDocumentData()->DocumentKind), 17U);
  for (std::uint32_t kind : {0U, 14U, 18U}) {
    Note.GetDocumentData()->DocumentKind = kind;
    EXPECT_EQ(static_cast<std::uint32_t>(Note.GetDocumentData()->DocumentKind), 17U);
  }
  TAccountingNote bare(nullptr, 0, true);  // its data is made all the same
  EXPECT_NE(bare.GetAccountingNoteData(), nullptr);
}

// Currency 1 is the home currency. From home to foreign the amount is divided by the rate, 100 / 4
// = 25; from foreign to home it is multiplied, 100 * 4 = 400. Without the flag, or with the home
// currency on both sides, it stays 100.
TEST_F(TNoteFixture, ConvertsByTheExchangeRateEitherWay) {
  const struct {
    const char* Name;
    std::uint32_t Currency;
    bool Converted;
    std::uint32_t Second;
    double Expected;
  } cases[] = {
      {"home currency to a foreign one", 1, true, 2, 25.0},
      {"foreign currency to the home one", 2, true, 1, 400.0},
      {"without the conversion flag", 2, false, 1, 100.0},
      {"both the home currency", 1, true, 1, 100.0},
  };
  // The record is made once, before the loop. Its converted amounts follow each new setting of the
  // note, so they are worked out when asked for.
  TAccountingNoteRecord* record = AddRecord(100.0, 40.0, "Czynsz");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    SetConversion(c.Currency, c.Converted, c.Second, 4.0);
    EXPECT_EQ(record->GetConvertedCharge(), Currency(c.Expected));
    // The balance is 100 - 40 = 60, which is 0.6 of the charge, so its converted value is 0.6 of
    // the converted charge: 15, 240 or 60.
    EXPECT_EQ(record->GetConvertedBalance(), Currency(c.Expected * 0.6));
  }
  EXPECT_EQ(record->GetBalance(), Currency(60.0));
}

// Adding up rows that were converted one by one would give 0.00 + 0.00 here. The total has to be
// summed first, 0.02, and then converted and rounded once.
TEST_F(TNoteFixture, TotalIsConvertedOnceNotRowByRow) {
  SetConversion(2, true, 1, 0.3);
  TAccountingNoteRecord* first = AddRecord(0.01, 0.0, "A");
  AddRecord(0.01, 0.0, "B");
  // The deleted record has equal charge and credit, so the balance alone would not show if it were
  // counted; the charge and credit totals would.
  AddRecord(500.0, 500.0, "C")->Deleted = true;
  EXPECT_EQ(first->GetConvertedCharge(), Currency());  // 0.003 rounds to 0.00
  EXPECT_EQ(Note.GetRecords()->GetTotalCharge(), Currency(0.02));
  EXPECT_EQ(Note.GetRecords()->GetConvertedTotalCharge(), Currency(0.01));  // 0.006 rounds to 0.01
  EXPECT_EQ(Note.GetRecords()->GetConvertedTotalCredit(), Currency());
  EXPECT_EQ(Note.GetRecords()->GetConvertedTotalBalance(), Currency(0.01));
}

// Charges are 300 + 20 = 320 and credits 50, leaving 270; the deleted 999 enters none of them. The
// payment of 70 brings the amount due to 200.
TEST_F(TNoteFixture, TotalsDescriptionsAndValidation) {
  AddRecord(300.0, 0.0, "Czynsz");
  AddRecord(0.0, 50.0, "Zaliczka");
  AddRecord(20.0, 0.0, "Czynsz");
  AddRecord(999.0, 0.0, "Usunięty")->Deleted = true;
  TAccountingNoteRecordsList* records = Note.GetRecords();
  EXPECT_EQ(records->GetAccountingNote(), &Note);
  EXPECT_EQ(records->GetItem(0)->GetAccountingNote(), &Note);
  EXPECT_EQ(records->GetTotalCharge(), Currency(320.0));
  EXPECT_EQ(records->GetTotalCredit(), Currency(50.0));
  EXPECT_EQ(records->GetTotalBalance(), Currency(270.0));
  Note.GetPayments()->AddNewItem()->Amount = Currency(70.0);
  EXPECT_EQ(Note.GetPayments()->GetAmountDue(), Currency(200.0));

  QStringList lines{QStringLiteral("old")};
  // True lists each description once, in order of first appearance. The list is emptied first, so
  // "old" disappears, and with false the repeated "Czynsz" comes back as a third line.
  records->GetDescriptionLines(lines, true);
  EXPECT_EQ(lines, (QStringList{QStringLiteral("Czynsz"), QStringLiteral("Zaliczka")}));
  records->GetDescriptionLines(lines, false);
  EXPECT_EQ(lines.size(), 3);

  Note.GetDocumentData()->Number = QStringLiteral("NK/1");
  EXPECT_EQ(Note.Validate(), 0x10U | 0x08U);
  // A description made of spaces counts as absent. It adds the bit 0x80 to the two bits Validate
  // already answered and leaves those unchanged.
  records->GetItem(1)->Description = QStringLiteral(" ");
  EXPECT_FALSE(records->AllHaveDescriptions());
  EXPECT_EQ(Note.Validate(), 0x10U | 0x08U | 0x80U);
}

}  // namespace
