// Every VAT line of a period lands in a box of JPK_VAT and a position of the
// VAT-7 of the same month, or is named by both, alike (document, date,
// amounts, why): one entry of March 2018 a row, a month both forms cover.
#include "declarations/JpkVatParams.h"
#include "declarations/Vat7.h"
#include "declarations/Zkjpk.h"
#include "foundation/Clock.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
#include "tests/declarations/JpkBuilderTestSupport.h"
#include "tests/declarations/Vat7TestSupport.h"
#include "tests/ledger/LedgerBookFixture.h"
#include "tests/xsd/JpkTestSupport.h"
#include "xsd/JpkVat3.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Zkdataspace;
using JpkBuilderTest::Written;

struct TUnplacedCase {
  const char* Name;
  std::uint32_t Qualification;
  std::uint32_t Marks;
  std::uint32_t SalesType;
  double Rate;
  double Net;
  double Tax;
  // The boxes K_n of the file and the positions of VAT-7 (17) the line
  // fills (not 0), or the reason both name it for.
  std::map<int, std::string> Boxes;
  std::map<int, double> Positions;
  std::optional<TVatLineField> Named;
};

// The boxes of the file's rows that are not 0: K_10 to K_39 of the sales
// row, K_43 to K_50 of the purchase row.
std::map<int, std::string> FilledBoxes(JpkVat_v3_0::TJpkVat_JPK& jpk) {
  std::map<int, std::string> boxes;
  const auto collect = [&boxes](const TXsdElement* row, int first, int last) {
    for (int n = first; n <= last; ++n) {
      const std::string text = Written(static_cast<const TXsdElement*>(row->GetChild(7 + n - first)));
      if (text != "0.00") {
        boxes[n] = text;
      }
    }
  };
  if (jpk.SprzedazWiersz->GetChildCount() > 0) {
    collect(static_cast<const TXsdElement*>(jpk.SprzedazWiersz->GetChild(0)), 10, 39);
  }
  if (jpk.ZakupWiersz->GetChildCount() > 0) {
    collect(static_cast<const TXsdElement*>(jpk.ZakupWiersz->GetChild(0)), 43, 50);
  }
  return boxes;
}

void ExpectNamed(const std::vector<TUnplacedVatLine>& named, const TUnplacedCase& row, const char* form) {
  SCOPED_TRACE(form);
  if (!row.Named) {
    EXPECT_TRUE(named.empty());
    return;
  }
  ASSERT_EQ(named.size(), 1u);
  EXPECT_EQ(named[0].Field, *row.Named);
  EXPECT_EQ(named[0].Document, QStringLiteral("FV 15/03/2018"));
  EXPECT_EQ(named[0].Date, EncodeDate(2018, 3, 15));
  EXPECT_EQ(named[0].Rate, row.Rate);
  EXPECT_EQ(named[0].Net, Currency(row.Net));
  EXPECT_EQ(named[0].Tax, Currency(row.Tax));
}

TEST(UnplacedVatLinesTest, EachLineFillsItsBoxesOrIsNamedByBothForms) {
  namespace Q = VatQualification;
  namespace M = VatSpecialQualification;
  constexpr std::uint32_t Taxed = VatSalesType::Taxed;
  using enum TVatLineField;
  const TUnplacedCase rows[] = {
      // The user's four: a domestic "n.p." sale has no box; abroad it is K_11.
      {"NotSubjectDomestic", Q::Domestic, 0, Taxed, -2, 1000, 0, {}, {}, NoneNotSubjectDomesticSale},
      {"NotSubjectAbroad", Q::Abroad, 0, Taxed, -2, 1000, 0, {{11, "1000.00"}}, {{11, 1000}}, std::nullopt},
      {"ExemptDomestic", Q::Domestic, 0, Taxed, -1, 1000, 0, {{10, "1000.00"}}, {{10, 1000}}, std::nullopt},
      {"BasicRate23", Q::Domestic, 0, Taxed, 23, 1000, 230, {{19, "1000.00"}, {20, "230.00"}},
       {{19, 1000}, {20, 230}}, std::nullopt},
      // A domestic rate on a sale whose forms take the net alone: the net
      // in its box, the tax in none, so the line is named.
      {"IntraSupplyAt23", Q::IntraCommunitySupply, 0, Taxed, 23, 1000, 230, {{21, "1000.00"}}, {{21, 1000}},
       IntraCommunitySupply},
      {"AbroadAt23", Q::Abroad, 0, Taxed, 23, 1000, 230, {{11, "1000.00"}}, {{11, 1000}}, AbroadSale},
      {"ExportAt0", Q::Export, 0, Taxed, 0, 1000, 0, {{22, "1000.00"}}, {{22, 1000}}, std::nullopt},
      // Every other line the forms have no place for.
      {"UndefinedRateDomestic", Q::Domestic, 0, Taxed, -3, 500, 0, {}, {}, NoneUndefinedRate},
      {"Rate3Since2016", Q::Domestic, 0, Taxed, 3, 100, 3, {}, {}, NoneRate},
      {"Rate12", Q::Domestic, 0, Taxed, 12, 100, 12, {}, {}, NoneRate},
      {"OtherWithoutItsMarking", Q::Other, M::ZeroRatedSupplyArt129 | M::BuyerTaxedArt17Points7And8, Taxed, 23, 0,
       50, {}, {}, NoneOtherUnmarked},
      {"NoQualification", 0, 0, Taxed, 23, 100, 23, {}, {}, NoneQualification},
      // Purchases: a purchase serving exempt sales deducts nothing by law,
      // and is not named; its output tax due stays.
      {"FixedAssets", Q::FixedAssetsAcquisition, 0, Taxed, 23, 1000, 230, {{43, "1000.00"}, {44, "230.00"}},
       {{43, 1000}, {44, 230}}, std::nullopt},
      {"PurchaseForExemptSales", Q::OtherAcquisitions, 0, VatSalesType::Exempt, 23, 1000, 230, {}, {},
       std::nullopt},
      {"ImportOfServicesForExemptSales", Q::ImportOfServices, 0, VatSalesType::Exempt, 23, 1000, 230,
       {{27, "1000.00"}, {28, "230.00"}}, {{27, 1000}, {28, 230}}, std::nullopt},
  };
  LedgerTest::UseLedgerFactory();
  const TPinnedClock clock(EncodeDate(2018, 4, 10));
  for (const TUnplacedCase& row : rows) {
    SCOPED_TRACE(row.Name);
    TBooksList books;
    TBook& book = *books.AddNewItem();
    book.Year = 2018;
    book.VatTaxable = true;
    TBookItem& entry = LedgerTest::AddEntry(*book.Months->FindMonth(3), BookAccount::Sales, Currency(row.Net));
    entry.DocumentSeqNo = QStringLiteral("FV 15/03/2018");
    TVatRecord& record = *entry.VatRecord;
    record.Qualification = row.Qualification;
    record.SpecialQualifications = row.Marks;
    record.SalesType = row.SalesType;
    for (TDateProperty* date : {&record.VatDate, &record.InvoiceDate, &record.SaleDate, &record.ReceptionDate}) {
      *date = EncodeDate(2018, 3, 15);
    }
    TVatItem& line = *record.Items->AddNewItem();
    line.Net = Currency(row.Net);
    line.Rate.SetValue(row.Rate);
    line.Vat = Currency(row.Tax);

    TCompany company;
    company.VatId = QStringLiteral("5260250274");
    company.FullName = QStringLiteral("Jan Kowalski Usługi");
    TCollecting<JpkVat_v3_0::TJpkVat> document;
    TJpkVatParams params;
    params.Books = &books;
    params.DateFrom = EncodeDate(2018, 3, 1);
    params.DateTo = EncodeDate(2018, 3, 31);
    params.Company = &company;
    params.SystemName = QStringLiteral("Księga");
    params.Document = &document;
    const TJpkVatResult result = GenerateJpkVat(params);
    EXPECT_EQ(FilledBoxes(*document.GetJPK()), row.Boxes);
    EXPECT_TRUE(document.Reports.isEmpty()) << document.Reports.join(u'|').toStdString();
    ExpectNamed(result.UnplacedLines, row, "JPK_VAT");

    const auto declaration = CreateVat7Declaration(Vat7VersionForPeriod(params.DateFrom));
    ASSERT_EQ(declaration->GetVersion(), TVat7Version::V17);
    declaration->Compute(params.DateFrom, params.DateTo, books);
    EXPECT_EQ(Vat7Test::NonZeroAmounts(*declaration->Vat7Data), row.Positions);
    ExpectNamed(declaration->GetUnplacedItems(), row, "VAT-7");

    // The entry editor's notice names the same lines.
    ExpectNamed(UnplacedVatLines(record, entry.DocumentSeqNo.AsString()), row, "entry");
  }
}

}  // namespace
