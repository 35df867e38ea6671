// Where a VAT line falls: the forms of each period by its first day, what
// each set of fields takes of the rates and the special markings, and the
// lines of a record named when they fall in none.
#include "ledger/VatLineField.h"

#include "foundation/DateTime.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Zkdataspace;
using enum TVatLineField;
using enum TVatFieldSet;

TEST(VatLineFieldTest, TheFormsChangeOnTheFirstDaysOf2016July2016And2017) {
  const struct {
    TDateTime Day;
    TVatFieldSet Set;
  } rows[] = {
      {EncodeDate(2014, 1, 1), Vat7Base},      {EncodeDate(2015, 12, 31), Vat7Base},
      {EncodeDateTime(2016, 1, 1, 9, 0, 0, 0), Vat7V15}, {EncodeDate(2016, 6, 30), Vat7V15},
      {EncodeDate(2016, 7, 1), Vat7V16},       {EncodeDate(2016, 12, 31), Vat7V16},
      {EncodeDate(2017, 1, 1), Vat7V17},       {EncodeDate(2020, 9, 30), Vat7V17},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Day);
    EXPECT_EQ(VatFieldSetOf(row.Day), row.Set);
  }
}

// What differs between the sets: 3 % up to version 15, and the markings
// from version 17 on; "inne" has a field only where markings are read.
TEST(VatLineFieldTest, EachSetTakesItsOwnRatesAndMarkings) {
  namespace Q = VatQualification;
  namespace M = VatSpecialQualification;
  const struct {
    const char* Name;
    std::uint32_t Qualification;
    std::uint32_t Marks;
    double Rate;
    TVatLineField Fields[4];  // Base, V15, V16, V17
  } rows[] = {
      {"Rate3", Q::Domestic, 0, 3, {LowRateSale, LowRateSale, NoneRate, NoneRate}},
      {"Rate5", Q::Domestic, 0, 5, {LowRateSale, LowRateSale, LowRateSale, LowRateSale}},
      {"Rate22", Q::Domestic, 0, 22, {BasicRateSale, BasicRateSale, BasicRateSale, BasicRateSale}},
      {"NotSubjectDomestic", Q::Domestic, 0, -2,
       {NoneNotSubjectDomesticSale, NoneNotSubjectDomesticSale, NoneNotSubjectDomesticSale,
        NoneNotSubjectDomesticSale}},
      {"UndefinedDomestic", Q::Domestic, 0, -3,
       {NoneUndefinedRate, NoneUndefinedRate, NoneUndefinedRate, NoneUndefinedRate}},
      {"OddNegativeRate", Q::Domestic, 0, -7, {NoneRate, NoneRate, NoneRate, NoneRate}},
      {"ZeroArt129", Q::Domestic, M::ZeroRatedSupplyArt129, 0,
       {ZeroRateSale, ZeroRateSale, ZeroRateSale, ZeroRateArt129Sale}},
      {"NotSubjectAbroad", Q::Abroad, 0, -2, {AbroadSale, AbroadSale, AbroadSale, AbroadSale}},
      {"AbroadArt100", Q::Abroad, M::ServicesArt100, 23, {AbroadSale, AbroadSale, AbroadSale, AbroadArt100Sale}},
      {"ImportArt28b", Q::ImportOfServices, M::ServicesArt28b, 23,
       {ImportOfServices, ImportOfServices, ImportOfServices, ImportOfServicesArt28b}},
      {"BuyerTaxedArt17Point5", Q::AcquisitionTaxedAtBuyer, M::BuyerTaxedArt17Point5, 23,
       {AcquisitionTaxedAtBuyer, AcquisitionTaxedAtBuyer, AcquisitionTaxedAtBuyer,
        AcquisitionTaxedAtBuyerArt17Point5}},
      {"OtherFirstMarkingCounts", Q::Other, M::MotorFuelsArt103 | M::CorrectionArt89bSec4, 23,
       {NoneOtherUnmarked, NoneOtherUnmarked, NoneOtherUnmarked, MotorFuelsTax}},
      {"OtherWithoutMarking", Q::Other, M::BuyerTaxedArt17Points7And8, 23,
       {NoneOtherUnmarked, NoneOtherUnmarked, NoneOtherUnmarked, NoneOtherUnmarked}},
      {"NoQualification", 0, 0, 23, {NoneQualification, NoneQualification, NoneQualification, NoneQualification}},
  };
  const TVatFieldSet sets[] = {Vat7Base, Vat7V15, Vat7V16, Vat7V17};
  for (const auto& row : rows) {
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(std::string(row.Name) + " in set " + std::to_string(i));
      const TVatLineField field = VatLineField(row.Qualification, row.Marks, row.Rate, sets[i]);
      EXPECT_EQ(field, row.Fields[i]);
      EXPECT_EQ(FallsInNoField(field), field >= NoneNotSubjectDomesticSale);
    }
  }
}

// A record's lines in no field of its settlement day's forms, the deleted
// ones passed over; a record that settles no VAT names none.
TEST(VatLineFieldTest, TheRecordsLinesInNoFieldAreNamed) {
  LedgerTest::UseLedgerFactory();
  TVatRecord record;
  record.Qualification = VatQualification::Domestic;
  record.VatDate = EncodeDate(2015, 5, 20);
  record.InvoiceDate = EncodeDate(2015, 5, 19);
  const struct {
    double Rate, Net, Tax;
  } lines[] = {{3, 100, 3}, {-2, 50, 0}, {12, 10, 1.2}, {-2, 7, 0}};
  for (const auto& line : lines) {
    TVatItem* item = record.Items->AddNewItem();
    item->Rate.SetValue(line.Rate);
    item->Net = Currency(line.Net);
    item->Vat = Currency(line.Tax);
  }
  record.Items->GetItem(3)->Inserted = false;
  record.Items->DeleteItem(record.Items->GetItem(3));
  std::vector<TUnplacedVatLine> named = UnplacedVatLines(record, QStringLiteral("FV 9/05"));
  ASSERT_EQ(named.size(), 2u);  // 3 % had its field in 2015
  EXPECT_EQ(named[0].Field, NoneNotSubjectDomesticSale);
  EXPECT_EQ(named[0].Net, Currency(50.0));
  EXPECT_EQ(named[1].Field, NoneRate);
  EXPECT_EQ(named[1].Rate, 12.0);
  EXPECT_EQ(named[1].Tax, Currency(1.2));
  EXPECT_EQ(named[1].Document, QStringLiteral("FV 9/05"));
  EXPECT_EQ(named[1].Date, EncodeDate(2015, 5, 19));

  record.VatDate = EncodeDate(2017, 5, 20);
  EXPECT_EQ(UnplacedVatLines(record, QString()).size(), 3u);
  record.NoVatSettlement = true;
  EXPECT_TRUE(UnplacedVatLines(record, QString()).empty());
}

}  // namespace
