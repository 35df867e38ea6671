/*
 * Checks which positions of the VAT-7 form a computation fills from VAT records, for the form
 * versions Base and V15 to V18. A test puts records into the fixture's books, computes a period,
 * and compares the whole map of non-zero positions, so an amount in an unexpected position fails
 * as surely as a missing one. One table drives the distribution of a single record by version,
 * qualification, rate, marks and kind of sales. The other tests cover the period fields,
 * recomputing, which records count, rounding, and the list of lines that have no position. The
 * ledger's factory must be in use before a book or entry is added, which the fixture's constructor
 * sees to.
 */
#include "declarations/Vat7.h"

#include "foundation/Clock.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
#include "tests/declarations/Vat7TestSupport.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

using namespace Zkdataspace;
using namespace Vat7Test;

namespace {

// The order is net, rate, tax, unlike a row that puts the rate first. All three are doubles, so
// swapped values still compile: {100, 23, 23} is net 100 at 23 % with tax 23.
struct TComputeLine {
  double Net, Rate, Tax;
};

// Books in memory with VAT records placed in chosen months and settled on
// chosen dates; the clock is pinned, the ledger's factory makes the items.
class Vat7ComputeTest : public testing::Test {
protected:
  // The members are constructed before this body runs, so the factory is set after the empty books
  // list exists but before a test adds anything to it.
  Vat7ComputeTest() : Clock(EncodeDate(2019, 5, 6)) { LedgerTest::UseLedgerFactory(); }

  // The book belongs to Books and the reference lasts as long as that list. Its year is not set
  // here, so a test that depends on the year sets it itself.
  TBook& AddBook(bool vatTaxable = true) {
    TBook* book = Books.AddNewItem();
    if (book == nullptr || book->Months == nullptr) {
      // Helpers that return a value cannot use the fatal ASSERT macros, which need a void
      // function. The exception fails the test at once instead of letting a null pointer be used.
      throw std::logic_error("the books list makes no books");
    }
    book->VatTaxable = vatTaxable;
    return *book;
  }

  // A new entry in the book's month whose VAT record is settled on the date.
  static TVatRecord& AddRecord(TBook& book, int month, std::uint32_t qualification, TDateTime settled,
                               std::initializer_list<TComputeLine> lines,
                               std::uint32_t marks = VatSpecialQualification::Initial,
                               std::uint32_t salesType = VatSalesType::Taxed) {
    // The month decides only where the entry is filed; it need not match the settlement date.
    // Tests use this to file an entry in January or December and settle it in March.
    TBookMonth* bookMonth = book.Months->FindMonth(month);
    TBookItem* entry = bookMonth != nullptr && bookMonth->Items != nullptr ? bookMonth->Items->AddNewItem() : nullptr;
    if (entry == nullptr || entry->VatRecord == nullptr) {
      throw std::logic_error("no entry with a VAT record");
    }
    // The event date and the VAT date start out equal. A test that must tell which of them counts
    // moves one of them afterwards through the returned record.
    entry->EventDate = settled;
    TVatRecord& record = *entry->VatRecord;
    record.Qualification = qualification;
    record.VatDate = settled;
    record.SpecialQualifications = marks;
    record.SalesType = salesType;
    for (const TComputeLine& line : lines) {
      TVatItem* item = record.Items->AddNewItem();
      item->Net = Currency(line.Net);
      item->Rate.SetValue(line.Rate);
      // The tax is stored as given and not worked out from the net and the rate, so a test may
      // pair any tax with any rate, including a zero tax at 23 % to keep the tax position out of
      // the result.
      item->Vat = Currency(line.Tax);
    }
    return record;
  }

  // The period is March 2017 whatever the version, so a version is tested by its own rules and not
  // by the dates it was in force. Positions that come to zero are absent from the returned map.
  std::map<int, double> ComputeMarch(TVat7Version version) {
    Declaration = CreateVat7Declaration(version);
    Declaration->Compute(EncodeDate(2017, 3, 1), EncodeDate(2017, 3, 31), Books);
    return NonZeroAmounts(*Declaration->Vat7Data);
  }

  TPinnedClock Clock;
  TBooksList Books;
  // Kept after ComputeMarch returns so that a test can go on to read the declaration's other data.
  // The next call replaces it.
  std::unique_ptr<TVat7Declaration> Declaration;
};

// One record of net 1000 and tax 230 and the positions it fills.
struct TDistributionCase {
  const char* Name;
  TVat7Version Version;
  // The table gives the qualifications as plain numbers: 1 is a domestic sale, 2 a sale abroad, 16
  // an intra-Community acquisition, 2048 the kind whose position depends on its marks.
  std::uint32_t Qualification;
  // Negative values are not percentages: -1 is exempt, -2 not subject to tax, -3 undefined.
  double Rate;
  // Bits that can be combined, as in 8 | 32. A version may ignore a mark: 1 on a zero-rated sale
  // adds position 14 in V17 but changes nothing in V16.
  std::uint32_t Marks;
  // With 2 the deduction of a purchase goes while any output tax stays; 1 and 3 both keep the
  // deduction.
  std::uint32_t SalesType;
  std::map<int, double> Expected;
};

// Does not hold bit 4: an import of services with Initial alone goes to 27 and 28 in V18, while 4
// | Initial moves it to 29 and 30.
constexpr std::uint32_t Initial = VatSpecialQualification::Initial;
// The two differ, so a net written to a tax position shows up. The tax is 230 even at rates that
// bear none: the zero-rated sale in Base carries it too, yet its expected map has the net alone in
// 23.
constexpr double N = 1000, T = 230;
using V = TVat7Version;

// An acquisition taxed at the buyer's side fills two pairs, output tax and deduction. Import of
// services with mark 4 in V17 gives 29 and 30 for the output and 45 and 46 for the deduction; with
// sales type 2 the second pair disappears. Qualification 2048 places the tax alone, and where two
// marks apply the first wins: 32 | 512 fills 36 and not 47. Qualification 3 is 1 and 2 combined
// and fills nothing, so qualifications are matched as whole values.
const TDistributionCase DistributionCases[] = {
    {"ExemptBase", V::Base, 1, -1, Initial, 1, {{20, N}}},
    {"ExemptV15", V::V15, 1, -1, Initial, 1, {{10, N}}},
    {"ZeroBase", V::Base, 1, 0, Initial, 1, {{23, N}}},
    {"ZeroArt129V16IgnoresMark", V::V16, 1, 0, 1, 1, {{13, N}}},
    {"ZeroArt129V17", V::V17, 1, 0, 1, 1, {{13, N}, {14, N}}},
    {"Rate3Base", V::Base, 1, 3, Initial, 1, {{25, N}, {26, T}}},
    {"Rate3V15", V::V15, 1, 3, Initial, 1, {{15, N}, {16, T}}},
    {"Rate3V16Nothing", V::V16, 1, 3, Initial, 1, {}},
    {"Rate3V18Nothing", V::V18, 1, 3, Initial, 1, {}},
    {"Rate5V16", V::V16, 1, 5, Initial, 1, {{15, N}, {16, T}}},
    {"Rate7V17", V::V17, 1, 7, Initial, 1, {{17, N}, {18, T}}},
    {"Rate8Base", V::Base, 1, 8, Initial, 1, {{27, N}, {28, T}}},
    {"Rate22V15", V::V15, 1, 22, Initial, 1, {{19, N}, {20, T}}},
    {"Rate23Base", V::Base, 1, 23, Initial, 1, {{29, N}, {30, T}}},
    {"NotApplicableNothing", V::V17, 1, -2, Initial, 1, {}},
    {"UndefinedNothing", V::Base, 1, -3, Initial, 1, {}},
    {"Rate4Nothing", V::V18, 1, 4, Initial, 1, {}},
    {"AbroadAnyRate", V::V15, 2, -2, Initial, 1, {{11, N}}},
    {"AbroadArt100V16IgnoresMark", V::V16, 2, 23, 2, 1, {{11, N}}},
    {"AbroadArt100V17", V::V17, 2, 23, 2, 1, {{11, N}, {12, N}}},
    {"AbroadBase", V::Base, 2, 0, Initial, 1, {{21, N}}},
    {"IntraSupplyBase", V::Base, 4, 0, Initial, 1, {{31, N}}},
    {"IntraSupplyV18", V::V18, 4, 0, Initial, 1, {{21, N}}},
    {"ExportBase", V::Base, 8, 0, Initial, 1, {{32, N}}},
    {"ExportV16", V::V16, 8, 0, Initial, 1, {{22, N}}},
    {"IntraAcquisitionBase", V::Base, 16, 23, Initial, 1, {{33, N}, {34, T}, {51, N}, {52, T}}},
    {"IntraAcquisitionV15", V::V15, 16, 23, Initial, 1, {{23, N}, {24, T}, {43, N}, {44, T}}},
    {"IntraAcquisitionV16", V::V16, 16, 23, Initial, 1, {{23, N}, {24, T}, {44, N}, {45, T}}},
    {"IntraAcquisitionV17", V::V17, 16, 23, Initial, 1, {{23, N}, {24, T}, {45, N}, {46, T}}},
    // Serving exempt sales only, an acquisition still owes its output tax; only
    // the deduction goes.
    {"IntraAcquisitionExemptSalesKeepsOutputTax", V::V17, 16, 23, Initial, 2, {{23, N}, {24, T}}},
    {"IntraAcquisitionMixedSales", V::V17, 16, 23, Initial, 3, {{23, N}, {24, T}, {45, N}, {46, T}}},
    {"ImportGoodsBase", V::Base, 32, 23, Initial, 1, {{35, N}, {36, T}, {51, N}, {52, T}}},
    {"ImportGoodsV18", V::V18, 32, 23, Initial, 1, {{25, N}, {26, T}, {45, N}, {46, T}}},
    {"ImportGoodsExemptSalesKeepsOutputTax", V::V18, 32, 23, Initial, 2, {{25, N}, {26, T}}},
    {"ImportServicesArt28bBase", V::Base, 64, 23, 4, 1, {{37, N}, {38, T}, {51, N}, {52, T}}},
    {"ImportServicesArt28bV15", V::V15, 64, 23, 4, 1, {{27, N}, {28, T}, {43, N}, {44, T}}},
    {"ImportServicesArt28bV16", V::V16, 64, 23, 4, 1, {{27, N}, {28, T}, {44, N}, {45, T}}},
    {"ImportServicesArt28bV17", V::V17, 64, 23, 4, 1, {{29, N}, {30, T}, {45, N}, {46, T}}},
    {"ImportServicesArt28bV18", V::V18, 64, 23, 4 | Initial, 1, {{29, N}, {30, T}, {45, N}, {46, T}}},
    {"ImportServicesV18", V::V18, 64, 23, Initial, 1, {{27, N}, {28, T}, {45, N}, {46, T}}},
    {"ImportServicesExemptSalesKeepsOutputTaxBase", V::Base, 64, 23, Initial, 2, {{37, N}, {38, T}}},
    {"ImportServicesArt28bExemptSalesKeepsOutputTax", V::V18, 64, 23, 4, 2, {{29, N}, {30, T}}},
    {"SaleTaxedAtBuyerBase", V::Base, 128, -2, Initial, 1, {{41, N}}},
    {"SaleTaxedAtBuyerV15", V::V15, 128, -2, Initial, 1, {{31, N}}},
    {"SaleTaxedAtBuyerExemptSalesCounts", V::V18, 128, -2, Initial, 2, {{31, N}}},
    {"FixedAssetsBase", V::Base, 256, 23, Initial, 1, {{49, N}, {50, T}}},
    {"FixedAssetsV15", V::V15, 256, 23, Initial, 1, {{41, N}, {42, T}}},
    {"FixedAssetsV16", V::V16, 256, 23, Initial, 1, {{42, N}, {43, T}}},
    {"FixedAssetsV17", V::V17, 256, 23, Initial, 1, {{43, N}, {44, T}}},
    {"FixedAssetsExemptSalesNothing", V::V17, 256, 23, Initial, 2, {}},
    {"AcquisitionAtBuyerBase", V::Base, 512, 23, Initial, 1, {{41, N}, {42, T}, {51, N}, {52, T}}},
    {"AcquisitionAtBuyerV15", V::V15, 512, 23, 8, 1, {{34, N}, {35, T}, {43, N}, {44, T}}},
    {"AcquisitionAtBuyerV16", V::V16, 512, 23, 8, 1, {{34, N}, {35, T}, {44, N}, {45, T}}},
    {"AcquisitionAtBuyerArt17Point5V17", V::V17, 512, 23, 8 | 32, 1, {{32, N}, {33, T}, {45, N}, {46, T}}},
    {"AcquisitionAtBuyerV17", V::V17, 512, 23, Initial, 1, {{34, N}, {35, T}, {45, N}, {46, T}}},
    {"AcquisitionAtBuyerExemptSalesKeepsOutputTaxV17", V::V17, 512, 23, 8 | 32, 2, {{32, N}, {33, T}}},
    {"AcquisitionAtBuyerExemptSalesKeepsOutputTaxBase", V::Base, 512, 23, Initial, 2, {{41, N}, {42, T}}},
    {"OtherAcquisitionsBase", V::Base, 1024, 8, Initial, 1, {{51, N}, {52, T}}},
    {"OtherAcquisitionsV15", V::V15, 1024, 8, Initial, 1, {{43, N}, {44, T}}},
    {"OtherAcquisitionsV16", V::V16, 1024, 8, Initial, 1, {{44, N}, {45, T}}},
    {"OtherAcquisitionsV18", V::V18, 1024, 8, Initial, 3, {{45, N}, {46, T}}},
    {"OtherAcquisitionsExemptSalesNothing", V::V18, 1024, 8, Initial, 2, {}},
    {"OtherDefaultMarksV17", V::V17, 2048, 23, Initial, 1, {{36, T}}},
    {"OtherNoAlternativeV17", V::V17, 2048, 23, 16, 1, {}},
    {"OtherV16Nothing", V::V16, 2048, 23, Initial, 1, {}},
    {"OtherBaseNothing", V::Base, 2048, 23, Initial, 1, {}},
    {"OtherFirstMarkWinsV18", V::V18, 2048, 23, 32 | 512, 1, {{36, T}}},
    {"OtherCashRegisterReturnV18", V::V18, 2048, 23, 64, 1, {{37, T}}},
    {"OtherMeansOfTransportV18", V::V18, 2048, 23, 128, 1, {{38, T}}},
    {"OtherMotorFuelsV17", V::V17, 2048, 23, 256, 1, {{39, T}}},
    {"OtherFixedAssetsCorrectionV17", V::V17, 2048, 23, 512, 1, {{47, T}}},
    {"OtherAcquisitionsCorrectionV18", V::V18, 2048, 23, 1024, 1, {{48, T}}},
    {"OtherArt89bSec1V18", V::V18, 2048, 23, 2048, 1, {{49, T}}},
    {"OtherArt89bSec4V17", V::V17, 2048, 23, 4096, 1, {{50, T}}},
    {"UnknownQualificationNothing", V::V17, 3, 23, Initial, 1, {}},
};

// Names the case in test listings.
void PrintTo(const TDistributionCase& row, std::ostream* os) { *os << row.Name; }

// The test framework builds a new fixture for each row, so the books start empty and amounts never
// add up across rows.
class Vat7DistributionTest : public Vat7ComputeTest, public testing::WithParamInterface<TDistributionCase> {};

TEST_P(Vat7DistributionTest, FillsThePositionsOfTheVersion) {
  const TDistributionCase& row = GetParam();
  AddRecord(AddBook(), 3, row.Qualification, EncodeDate(2017, 3, 15), {{N, row.Rate, T}}, row.Marks,
            row.SalesType);
  EXPECT_EQ(ComputeMarch(row.Version), row.Expected);
}

// The framework needs these names to be unique and made of letters, digits or underscores, so a
// new row's Name must keep to that.
INSTANTIATE_TEST_SUITE_P(Vat7, Vat7DistributionTest, testing::ValuesIn(DistributionCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Vat7ComputeTest, PeriodIsAMonthOrAQuarterOfTheYearOfItsStart) {
  struct TRow {
    const char* Name;
    TDateTime From, To;
    bool Quarterly;
    unsigned Month, Quarter, Year;
  };
  // March and FirstQuarter end on the same day, so the start date must be what tells a month from
  // a quarter. The field that does not apply is expected to be 0.
  const TRow rows[] = {
      {"March", EncodeDate(2017, 3, 1), EncodeDate(2017, 3, 31), false, 3, 0, 2017},
      {"FirstQuarter", EncodeDate(2017, 1, 1), EncodeDate(2017, 3, 31), true, 0, 1, 2017},
      {"SecondQuarter", EncodeDate(2016, 4, 1), EncodeDate(2016, 6, 30), true, 0, 2, 2016},
      {"ThirdQuarter", EncodeDate(2018, 7, 1), EncodeDate(2018, 9, 30), true, 0, 3, 2018},
      {"FourthQuarter", EncodeDate(2015, 10, 1), EncodeDate(2015, 12, 31), true, 0, 4, 2015},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    // A new declaration for each row, because a month set by an earlier run would stay beside a
    // later quarter.
    const auto declaration = CreateVat7Declaration(Vat7VersionForPeriod(row.From));
    declaration->Compute(row.From, row.To, Books);
    const TVat7DataBase& data = *declaration->Vat7Data;
    EXPECT_EQ(static_cast<bool>(data.Quarterly()), row.Quarterly);
    EXPECT_EQ(data.Month(), row.Month);
    EXPECT_EQ(data.Quarter(), row.Quarter);
    EXPECT_EQ(data.Year(), row.Year);
  }
}

// The record of 10 March lies in both periods. Were the amounts not cleared between the runs,
// position 19 would hold 200 instead of 100.
TEST_F(Vat7ComputeTest, RecomputingClearsAmountsAndKeepsWhatItDoesNotSet) {
  TBook& book = AddBook();
  AddRecord(book, 3, 1, EncodeDate(2017, 3, 10), {{100, 23, 23}});
  Declaration = CreateVat7Declaration(V::V17);
  TVat7DataBase& data = *Declaration->Vat7Data;
  data.TaxOffice() = "0202";
  data.Correction() = true;
  data.FillingDate() = EncodeDate(2017, 4, 2);
  // Position 42 is missing from the map expected below: computing clears typed amounts too, so one
  // entered beforehand is lost.
  AmountAt(data, 42) = 500;  // the surplus carried over, typed by the user
  Declaration->Compute(EncodeDate(2017, 3, 1), EncodeDate(2017, 3, 31), Books);
  Declaration->Compute(EncodeDate(2017, 1, 1), EncodeDate(2017, 3, 31), Books);

  EXPECT_EQ(NonZeroAmounts(data), (std::map<int, double>{{19, 100}, {20, 23}}));
  // The month of the first run stays beside the quarter of the second.
  EXPECT_EQ(data.Month(), 3u);
  EXPECT_EQ(data.Quarter(), 1u);
  EXPECT_TRUE(data.Quarterly());
  EXPECT_EQ(data.TaxOffice(), QString("0202"));
  EXPECT_TRUE(data.Correction());
  EXPECT_EQ(static_cast<TDateTime>(data.FillingDate()), EncodeDate(2017, 4, 2));
}

// The nets are powers of two, so the sum tells which records were counted: 1 + 2 + 16 + 32 = 51,
// while letting in the one of 28 February would give 55.
TEST_F(Vat7ComputeTest, OnlyTheSettlementDateWithinThePeriodCounts) {
  TBook& book = AddBook();
  AddRecord(book, 3, 1, EncodeDate(2017, 3, 1), {{1, 23, 0}});    // first day
  AddRecord(book, 3, 1, EncodeDate(2017, 3, 31), {{2, 23, 0}});   // last day
  AddRecord(book, 3, 1, EncodeDate(2017, 2, 28), {{4, 23, 0}});   // the day before
  AddRecord(book, 3, 1, EncodeDate(2017, 4, 1), {{8, 23, 0}});    // the day after
  // Booked in January and in May, settled in March: counted.
  AddRecord(book, 1, 1, EncodeDate(2017, 3, 20), {{16, 23, 0}});
  TVatRecord& late = AddRecord(book, 5, 1, EncodeDate(2017, 3, 20), {{32, 23, 0}});
  // Moves the event date out of the period while the VAT date stays in it, so a computation that
  // went by the event date would miss the 32.
  late.Items->GetBookItem()->EventDate = EncodeDate(2017, 5, 3);

  EXPECT_EQ(ComputeMarch(V::V16), (std::map<int, double>{{19, 1 + 2 + 16 + 32}}));
}

TEST_F(Vat7ComputeTest, PassesOverRecordsOutsideTheVatSettlement) {
  TBook& book = AddBook();
  AddRecord(book, 3, 1, EncodeDate(2017, 3, 5), {{1, 23, 0}});
  AddRecord(book, 3, 1, EncodeDate(2017, 3, 5), {{2, 23, 0}}).NoVatSettlement = true;
  AddRecord(book, 3, 1, EncodeDate(2017, 3, 5), {{4, 23, 0}}).Items->GetBookItem()->Deleted = true;
  TVatRecord& withDeletedLine = AddRecord(book, 3, 1, EncodeDate(2017, 3, 5), {{8, 23, 0}, {16, 23, 0}});
  // Deletes the second line, net 16, and leaves its record in place, so the 8 beside it must still
  // count.
  withDeletedLine.Items->GetItem(1)->Deleted = true;
  // A month not kept in the book.
  book.Months->FindMonth(2)->Status = MonthStatus::NotApplicable;
  // Settled in March, so its date alone would let it in; the status of the month it is filed under
  // keeps it out.
  AddRecord(book, 2, 1, EncodeDate(2017, 3, 5), {{32, 23, 0}});
  // A book without VAT records.
  AddRecord(AddBook(false), 3, 1, EncodeDate(2017, 3, 5), {{64, 23, 0}});

  EXPECT_EQ(ComputeMarch(V::V17), (std::map<int, double>{{19, 1 + 8}}));
}

TEST_F(Vat7ComputeTest, BooksAddUpAndRoundOnceOnTheSums) {
  TBook& first = AddBook();
  AddRecord(first, 3, 1, EncodeDate(2017, 3, 8), {{100.40, 23, 23.09}});
  TBook& second = AddBook();
  second.Year = 2016;  // another year: only its records settled in the period count
  // The rate of 22 % shares positions 19 and 20 with 23 %, so the two books meet in the same sums.
  AddRecord(second, 12, 1, EncodeDate(2017, 3, 9), {{100.40, 22, 23.09}});
  // Filed in the same month as the record above but settled in 2016, so the date leaves it out and
  // not the book or the month.
  AddRecord(second, 12, 1, EncodeDate(2016, 12, 9), {{500, 22, 115}});

  // 200.80 and 46.18 before the rounding; per item it would be 200 and 46.
  EXPECT_EQ(ComputeMarch(V::V17), (std::map<int, double>{{19, 201}, {20, 46}}));
}

// Nets of 10.25 twice make 20.50 and give 21, and a tax of 0.50 gives 1; rounding halves to even
// would give 20 and 0. On the negative side -20.50 and -4.50 must give -21 and -5, where rounding
// halves upwards would give -20 and -4.
TEST_F(Vat7ComputeTest, HalvesRoundAwayFromZeroAndCorrectionsCanBeNegative) {
  TBook& book = AddBook();
  AddRecord(book, 3, 1, EncodeDate(2017, 3, 8), {{10.25, 8, 0.50}, {10.25, 8, 0.00}});
  AddRecord(book, 3, 1024, EncodeDate(2017, 3, 8), {{-20.50, 23, -4.50}});

  EXPECT_EQ(ComputeMarch(V::V18), (std::map<int, double>{{17, 21}, {18, 1}, {45, -21}, {46, -5}}));
}

TEST_F(Vat7ComputeTest, EmptyBooksGiveZerosAndABareDeclarationComputesNothing) {
  AddBook();
  EXPECT_TRUE(ComputeMarch(V::Base).empty());
  // The period is filled in even when there are no amounts.
  EXPECT_EQ(Declaration->Vat7Data->Month(), 3u);
  TVat7 bare(nullptr, 0, true);
  bare.Compute(EncodeDate(2017, 3, 1), EncodeDate(2017, 3, 31), Books);
  EXPECT_EQ(bare.GetTotalOutputTax(), Currency());
}

// A domestic line at a rate the version has no position for is listed with
// why, by the version's own rates: 3 % had its place up to version 15.
TEST_F(Vat7ComputeTest, RatesWithoutAPositionInTheVersionAreListed) {
  using enum TVatLineField;
  struct TRow {
    const char* Name;
    TVat7Version Version;
    double Rate;
    // Empty when the line has a position and the list must stay empty.
    std::optional<TVatLineField> Listed;
  };
  const TRow rows[] = {
      {"Rate3Base", V::Base, 3, std::nullopt},
      {"Rate3V15", V::V15, 3, std::nullopt},
      {"Rate3V16", V::V16, 3, NoneRate},
      {"Rate3V18", V::V18, 3, NoneRate},
      {"Rate4V17", V::V17, 4, NoneRate},
      {"UndefinedRate", V::V18, -3, NoneUndefinedRate},
      {"NotSubjectHasNoPlaceInAnyVersion", V::Base, -2, NoneNotSubjectDomesticSale},
      {"NotSubjectV18", V::V18, -2, NoneNotSubjectDomesticSale},
      {"ExemptHasItsPosition", V::V18, -1, std::nullopt},
      {"Rate23", V::V18, 23, std::nullopt},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    // Books of its own for each row; in the fixture's shared list the earlier records would be
    // listed again and the count of one would fail.
    TBooksList books;
    TBook& book = *books.AddNewItem();
    // Set by hand because AddBook is not used here; records of a book without VAT are passed over
    // and nothing would be listed.
    book.VatTaxable = true;
    // An exempt line carries no tax (one that did would be named for it).
    TVatRecord& record = AddRecord(book, 3, 1, EncodeDate(2017, 3, 15), {{100, row.Rate, row.Rate == -1 ? 0.0 : 4.0}});
    record.Items->GetBookItem()->DocumentSeqNo = QStringLiteral("FV 7/03");
    // One day before the settlement date, so the 14 March expected below shows that the list
    // carries the invoice date.
    record.InvoiceDate = EncodeDate(2017, 3, 14);
    const auto declaration = CreateVat7Declaration(row.Version);
    declaration->Compute(EncodeDate(2017, 3, 1), EncodeDate(2017, 3, 31), books);
    const std::vector<TUnplacedVatLine>& listed = declaration->GetUnplacedItems();
    // Has to be fatal, since the checks below read the first element and an empty list has none.
    ASSERT_EQ(listed.size(), row.Listed ? 1u : 0u);
    if (row.Listed) {
      EXPECT_EQ(listed[0].Field, *row.Listed);
      EXPECT_EQ(listed[0].Document, QStringLiteral("FV 7/03"));
      EXPECT_EQ(listed[0].Date, EncodeDate(2017, 3, 14));
      EXPECT_EQ(listed[0].Rate, row.Rate);
      EXPECT_EQ(listed[0].Net, Currency(100.0));
      EXPECT_EQ(listed[0].Tax, Currency(4.0));
      // A second computation starts a new list.
      declaration->Compute(EncodeDate(2017, 4, 1), EncodeDate(2017, 4, 30), books);
      // No record is settled in April, so a line still listed here could only be left from the
      // March run.
      EXPECT_TRUE(declaration->GetUnplacedItems().empty());
    }
  }
}

}  // namespace
