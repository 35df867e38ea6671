// Correction invoices and notes: amounts as after minus before under each
// calculation kind, rate groups by each side's rate, payer and payee by the
// sign, the exempt switch, validation and the locked document kinds.
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RyCorrections.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "tests/siblingimport/SiblingTestSupport.h"
#include "tests/foundation/TestMoney.h"

#include <gtest/gtest.h>

namespace {

using namespace Rydataspace;

struct TSide {
  double NetPrice;
  double Rate;
  double Quantity;
};

class RyCorrectionInvoiceTest : public testing::Test {
protected:
  void SetUp() override {
    Invoice.GetFirstParty()->Name = QStringLiteral("Sprzedawca");
    Invoice.GetSecondParty()->Name = QStringLiteral("Nabywca");
  }

  static void FillSide(TCrtSubrecord& side, const TSide& values) {
    SiblingTest::FillCorrectionSide(side, values.NetPrice, values.Rate, values.Quantity);
  }

  TCrtInvoiceRecord* AddRow(const TSide& before, const TSide& after, const QString& name = QStringLiteral("Towar")) {
    auto* row = dynamic_cast<TCrtInvoiceRecord*>(Invoice.GetRecords()->AddNewItem());
    row->NameBefore = name;
    row->NameAfter = name;
    FillSide(*row->GetBefore(), before);
    FillSide(*row->GetAfter(), after);
    return row;
  }

  void SetCalculationKind(std::uint32_t kind) { Invoice.GetInvoiceData()->CalculationMode = kind; }

  SiblingTest::TStartUpFactories Factories;
  TRyFactoryScope Scope;
  TCrtInvoice Invoice;
};

TEST_F(RyCorrectionInvoiceTest, AmountsAreAfterLessBeforeUnderEachCalculationKind) {
  struct TCase {
    std::uint32_t Kind;
    double Net, Vat, Gross;  // totals of the two rows below
    double SideNetAfter, SideGrossAfter;
  };
  // Row 1 (23 %): 3 x 10.00 becomes 2 x 10.00; row 2 (23 %): 1 x 0.33 becomes 4 x 0.33.
  const TCase cases[] = {
      // net differences -10.00 + 0.99 summed, VAT once from the sum: -9.01 * 23 % = -2.07
      {1, -9.01, -2.07, -11.08, 20.00, 0.00},
      // gross prices 12.30 and 0.41: -12.30 + 1.23 = -11.07, VAT inside it -2.07
      {2, -9.00, -2.07, -11.07, 0.00, 24.60},
      // each row in full: -10.00/-2.30/-12.30 and 0.99/0.22/1.21 (each side rounded apart)
      {3, -9.01, -2.08, -11.09, 20.00, 24.60},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    Invoice.GetRecords()->Clear();
    SetCalculationKind(c.Kind);
    TCrtInvoiceRecord* first = AddRow({10.00, 23, 3}, {10.00, 23, 2});
    AddRow({0.33, 23, 1}, {0.33, 23, 4});
    EXPECT_EQ(first->GetAfter()->NetValue, Money(c.SideNetAfter));
    EXPECT_EQ(first->GetAfter()->GrossValue, Money(c.SideGrossAfter));
    EXPECT_EQ(Invoice.GetNetTotal(), Money(c.Net));
    EXPECT_EQ(Invoice.GetVatTotal(), Money(c.Vat));
    EXPECT_EQ(Invoice.GetGrossTotal(), Money(c.Gross));
    EXPECT_EQ(Invoice.GetGrossForRate(23), Money(c.Gross));
    EXPECT_EQ(Invoice.GetAbsGrossTotal(), Money(c.Gross));  // the sign stays
    // Without a second currency the converted amounts are the plain ones.
    EXPECT_EQ(Invoice.GetConvertedNetTotal(), Money(c.Net));
    EXPECT_EQ(Invoice.GetConvertedVatTotal(), Money(c.Vat));
    EXPECT_EQ(Invoice.GetConvertedGrossForRate(23), Money(c.Gross));
    EXPECT_EQ(first->GetQuantityDifference()->Value, -1.0);
  }
}

TEST_F(RyCorrectionInvoiceTest, ConvertsTheDifferencesIntoTheSecondCurrency) {
  TBasicDocumentData& data = *Invoice.GetDocumentData();
  data.Currency = 1U;  // amounts in the home currency: divided by the rate
  data.SecondCurrency = 2U;
  data.UsesSecondCurrency = true;
  data.ExchangeRate.SetValue(4.0);
  data.ExchangeRateUnits = 1;
  for (const std::uint32_t kind : {1U, 3U}) {
    SCOPED_TRACE(kind);
    Invoice.GetRecords()->Clear();
    SetCalculationKind(kind);
    TCrtInvoiceRecord* row = AddRow({10.00, 23, 0}, {10.00, 23, 4});  // 40.00 net, 9.20 VAT, 49.20 gross
    EXPECT_EQ(Invoice.GetGrossTotal(), Money(49.20));
    EXPECT_EQ(Invoice.GetConvertedNetTotal(), Money(10.00));
    EXPECT_EQ(Invoice.GetConvertedVatTotal(), Money(2.30));
    EXPECT_EQ(Invoice.GetConvertedGrossTotal(), Money(12.30));
    EXPECT_EQ(Invoice.GetConvertedNetForRate(23), Money(10.00));
    EXPECT_EQ(row->GetConvertedNetDifference(), Money(10.00));
  }
}

// A row whose rate changed puts its two sides on two VAT lines, each
// converted on its own; the converted totals are those lines summed, so an
// entry made of the document equals the sum of its own VAT lines.
TEST_F(RyCorrectionInvoiceTest, ConvertedTotalsAreTheSumsOfTheConvertedLinesWhenARateChanged) {
  TBasicDocumentData& data = *Invoice.GetDocumentData();
  data.Currency = 1U;
  data.SecondCurrency = 2U;
  data.UsesSecondCurrency = true;
  data.ExchangeRate.SetValue(4.0);
  data.ExchangeRateUnits = 1;
  for (const std::uint32_t kind : {1U, 2U, 3U}) {
    SCOPED_TRACE(kind);
    Invoice.GetRecords()->Clear();
    SetCalculationKind(kind);
    // Net 0.01 at 5 % becomes 10.02 at 8 %: the difference 10.01 converts to
    // 2.50, the sides to 2.51 and -0.00.
    AddRow({0.01, 5, 1}, {10.02, 8, 1});
    AddRow({2.00, 23, 1}, {2.00, 23, 3});
    Currency net, vat, gross;
    for (int i = 0; i < Invoice.GetVatRateCount(); ++i) {
      const double rate = Invoice.GetVatRate(i);
      net += Invoice.GetConvertedNetForRate(rate);
      vat += Invoice.GetConvertedVatForRate(rate);
      gross += Invoice.GetConvertedGrossForRate(rate);
    }
    EXPECT_EQ(Invoice.GetConvertedNetTotal(), net);
    EXPECT_EQ(Invoice.GetConvertedVatTotal(), vat);
    EXPECT_EQ(Invoice.GetConvertedGrossTotal(), gross);
    if (kind == 3) {
      EXPECT_EQ(net, Money(3.51));
    }
  }
}

TEST_F(RyCorrectionInvoiceTest, UnderRowByRowCalculationTheVatIsTheSumOfRowDifferences) {
  SetCalculationKind(3);
  // 0.33 + 23 % per row: 0.08 VAT each; from the summed net it would be 0.15.
  AddRow({0.33, 23, 0}, {0.33, 23, 1});
  AddRow({0.33, 23, 0}, {0.33, 23, 1});
  EXPECT_EQ(Invoice.GetVatTotal(), Money(0.16));
  EXPECT_EQ(Invoice.GetVatForRate(23), Money(0.16));
  EXPECT_EQ(Invoice.GetGrossTotal(), Money(0.82));
}

TEST_F(RyCorrectionInvoiceTest, GroupsEachSideUnderItsOwnRate) {
  SetCalculationKind(1);
  AddRow({10.00, 8, 1}, {10.00, 8, 2}, QStringLiteral("A"));
  AddRow({10.00, -1, 1}, {10.00, -1, 2}, QStringLiteral("B"));
  TCrtInvoiceRecord* changed = AddRow({10.00, 5, 1}, {10.00, 8, 1}, QStringLiteral("A"));
  AddRow({10.00, 23, 1}, {10.00, 23, 2}, QStringLiteral("C"));
  TCrtInvoiceRecord* deleted = AddRow({0.00, 3, 0}, {50.00, 3, 1}, QStringLiteral("D"));
  deleted->Deleted = true;

  // The rate the changed row had before counts too; a deleted row's does not.
  ASSERT_EQ(Invoice.GetVatRateCount(), 4);
  EXPECT_EQ(Invoice.GetVatRate(0), 23.0);
  EXPECT_EQ(Invoice.GetVatRate(1), 8.0);
  EXPECT_EQ(Invoice.GetVatRate(2), 5.0);
  EXPECT_EQ(Invoice.GetVatRate(3), -1.0);
  EXPECT_EQ(Invoice.GetVatRate(4), 0.0);
  EXPECT_TRUE(changed->IsVatRateChanged());
  EXPECT_TRUE(Invoice.GetRecords()->IsAnyVatRateChanged());

  // The row whose rate went from 5 to 8 changed no net value, but its before
  // side leaves the 5 group and its after side joins the 8 group: its tax
  // rises by 0.30.
  EXPECT_EQ(changed->GetNetDifference(), Currency());
  EXPECT_EQ(changed->GetNetDifferenceAt(5), Money(-10.00));
  EXPECT_EQ(changed->GetNetDifferenceAt(8), Money(10.00));
  EXPECT_EQ(changed->GetNetDifferenceAt(23), Currency());
  EXPECT_EQ(Invoice.GetNetForRate(5), Money(-10.00));
  EXPECT_EQ(Invoice.GetVatForRate(5), Money(-0.50));
  EXPECT_EQ(Invoice.GetNetForRate(8), Money(20.00));
  EXPECT_EQ(Invoice.GetVatForRate(8), Money(1.60));
  EXPECT_EQ(Invoice.GetVatForRate(23), Money(2.30));
  EXPECT_EQ(Invoice.GetVatForRate(-1), Currency());
  EXPECT_EQ(Invoice.GetNetTotal(), Money(30.00));
  EXPECT_EQ(Invoice.GetVatTotal(), Money(3.40));
  EXPECT_EQ(Invoice.GetGrossTotal(), Money(33.40));

  QStringList lines;
  Invoice.GetDescriptionLines(lines, true);
  EXPECT_EQ(lines, QStringList({"A", "B", "C"}));
  Invoice.GetDescriptionLines(lines, false);
  EXPECT_EQ(lines, QStringList({"A", "B", "A", "C"}));
}

TEST_F(RyCorrectionInvoiceTest, PayerAndPayeeFollowTheSignOfTheGrossTotal) {
  SetCalculationKind(3);
  EXPECT_EQ(Invoice.GetPayer(), Invoice.GetFirstParty());  // a zero total is not positive
  EXPECT_EQ(Invoice.GetPayee(), Invoice.GetSecondParty());
  TCrtInvoiceRecord* row = AddRow({10.00, 23, 1}, {10.00, 23, 2});
  EXPECT_EQ(Invoice.GetPayer(), Invoice.GetSecondParty());
  EXPECT_EQ(Invoice.GetPayee(), Invoice.GetFirstParty());
  FillSide(*row->GetAfter(), {10.00, 23, 0});
  EXPECT_EQ(Invoice.GetGrossTotal(), Money(-12.30));
  EXPECT_EQ(Invoice.GetPayer(), Invoice.GetFirstParty());
  EXPECT_EQ(Invoice.GetPayee(), Invoice.GetSecondParty());
}

TEST_F(RyCorrectionInvoiceTest, ExemptSwitchMakesEveryRateExemptAndCalculatesFromGross) {
  SetCalculationKind(3);
  Invoice.GetCorrectionData()->CorrectedIssueDate = TDateTime(45000.0);
  Invoice.GetCorrectionData()->CorrectedSaleDate = TDateTime(44990.0);
  Invoice.GetInvoiceData()->Property1864 = true;
  TCrtInvoiceRecord* row = AddRow({10.00, 23, 1}, {10.00, 8, 3});

  ASSERT_TRUE(Invoice.SwitchOnFlag1866());
  EXPECT_TRUE(Invoice.GetInvoiceData()->Property1866);
  EXPECT_FALSE(Invoice.GetInvoiceData()->Property1864);
  EXPECT_EQ(static_cast<TDateTime>(Invoice.GetCorrectionData()->CorrectedSaleDate), TDateTime(45000.0));
  EXPECT_EQ(Invoice.GetInvoiceData()->CalculationMode, 2U);
  EXPECT_EQ(row->GetBefore()->GetProduct()->VatRate, -1.0);
  EXPECT_EQ(row->GetAfter()->GetProduct()->VatRate, -1.0);
  // Only the after side was recalculated as gross-priced.
  EXPECT_EQ(row->GetAfter()->GetProduct()->PriceBasis, 2U);
  EXPECT_EQ(row->GetBefore()->GetProduct()->PriceBasis, 1U);
  EXPECT_EQ(row->GetAfter()->NetValue, Currency());
  EXPECT_EQ(Invoice.GetVatTotal(), Currency());

  Invoice.GetCorrectionData()->CorrectedSaleDate = TDateTime(1.0);
  EXPECT_TRUE(Invoice.SwitchOffFlag1866());
  EXPECT_FALSE(Invoice.GetInvoiceData()->Property1866);
  EXPECT_EQ(static_cast<TDateTime>(Invoice.GetCorrectionData()->CorrectedSaleDate), TDateTime(45000.0));
}

TEST_F(RyCorrectionInvoiceTest, ValidatesItsPartiesNumbersAndRows) {
  Invoice.GetDocumentData()->Number = QStringLiteral("KOR/1");
  Invoice.GetCorrectionData()->CorrectedNumber = QStringLiteral("FV/1");
  Invoice.GetFirstParty()->Address = QStringLiteral("Ulica 1");
  Invoice.GetSecondParty()->Address = QStringLiteral("Ulica 2");
  TCrtInvoiceRecord* row = AddRow({10.00, 23, 1}, {10.00, 23, 2});
  EXPECT_EQ(Invoice.Validate(), 0U);

  row->GetAfter()->GetProduct()->Property464 = QStringLiteral(" ");
  Invoice.GetSecondParty()->Address = QString();
  Invoice.GetCorrectionData()->CorrectedNumber = QString();
  Invoice.GetDocumentData()->Number = QString();
  EXPECT_EQ(Invoice.Validate(), 0x01U | 0x04U | 0x40U | 0x80U);

  // With flag 1865 a VAT id stands for the second party, and a row needs only its names.
  Invoice.GetSecondParty()->VatId = QStringLiteral("5260001246");
  Invoice.GetInvoiceData()->SecondPartyVatIdOnly = true;
  EXPECT_EQ(Invoice.Validate(), 0x01U | 0x40U);
  row->NameAfter = QString();
  EXPECT_EQ(Invoice.Validate(), 0x01U | 0x40U | 0x80U);
  row->Deleted = true;
  EXPECT_EQ(Invoice.Validate(), 0x01U | 0x40U);
}

TEST_F(RyCorrectionInvoiceTest, KeepsItsDocumentKind) {
  EXPECT_EQ(Invoice.TypeId, RyType::CrtInvoice);
  EXPECT_EQ(Invoice.GetStockRecords(), Invoice.GetRecords());
  Invoice.GetDocumentData()->DocumentKind = 1U;
  EXPECT_EQ(Invoice.GetDocumentData()->DocumentKind, 5U);

  // A bare correction invoice still has its document part, only no rows.
  TCrtInvoice bare(nullptr, 0, true);
  ASSERT_NE(bare.GetCorrectionData(), nullptr);
  EXPECT_EQ(bare.GetRecords(), nullptr);
  EXPECT_EQ(bare.GetDocumentData()->DocumentKind, 5U);
  EXPECT_EQ(bare.GetGrossTotal(), Currency());
}

TEST(RyCorrectionNoteTest, HasNoAmountsNorPartiesWhoPayAndValidatesItsTexts) {
  SiblingTest::TStartUpFactories factories;
  TRyFactoryScope scope;
  TCrtNote note;
  EXPECT_EQ(note.TypeId, RyType::CrtNote);
  note.GetDocumentData()->DocumentKind = 5U;
  EXPECT_EQ(note.GetDocumentData()->DocumentKind, 4U);
  EXPECT_EQ(note.GetPayer(), nullptr);
  EXPECT_EQ(note.GetPayee(), nullptr);
  EXPECT_EQ(note.GetPaymentDueDate(), 0.0);
  EXPECT_EQ(note.GetGrossTotal(), Currency());

  EXPECT_EQ(note.Validate(), 0x01U | 0x02U | 0x04U | 0x08U | 0x10U | 0x40U | 0x100U | 0x200U);
  note.GetDocumentData()->Number = QStringLiteral("N/1");
  for (TCustomer* party : {note.GetCorrectedFirstParty(), note.GetCorrectedSecondParty(), note.GetFirstParty(),
                           note.GetSecondParty()}) {
    party->Name = QStringLiteral("Firma");
    party->Address = QStringLiteral("Ulica");
  }
  note.GetCorrectionData()->CorrectedNumber = QStringLiteral("FV/1");
  note.GetNoteData()->TextBefore = QStringLiteral("było");
  EXPECT_EQ(note.Validate(), 0x10U | 0x100U);  // the own second party also needs its VAT id
  note.GetSecondParty()->VatId = QStringLiteral("5260001246");
  note.GetNoteData()->TextAfter = QStringLiteral("jest");
  EXPECT_EQ(note.Validate(), 0U);
  EXPECT_EQ(note.GetTextAfter(), QStringLiteral("jest"));
}

}  // namespace
