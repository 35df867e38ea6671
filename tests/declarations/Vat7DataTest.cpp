/*
 * Pins the VAT-7 data objects of the five form versions to literal tables of ids, types and
 * positions, so a shift in the declaration code shows as a difference from the numbers kept here.
 * Layout, clearing and rounding are tested on data built alone by MakeData, while the ownership
 * test goes through CreateVat7Declaration, which hangs the data under a declaration. A form
 * position resolves to a field and the field to a property id, and that path is followed in both
 * directions. Choosing a form takes two steps: the law period says whether there is one, and the
 * version lookup says which.
 */
#include "declarations/Vat7Data.h"

#include "declarations/Vat7.h"
#include "declarations/Vat7Layout.h"
#include "foundation/Clock.h"
#include "ledger/Company.h"
#include "tests/declarations/Vat7TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zkdataspace;
using namespace Vat7Test;

namespace {

// Constructs the concrete classes directly, because CreateVat7Object returns nothing for type 61,
// the V18 data, which these tests need as well. With bare set, the object comes without its
// Company. The caller owns the result.
std::unique_ptr<TVat7DataBase> MakeData(TVat7Version version, bool bare = false) {
  switch (version) {
    case TVat7Version::Base: return std::make_unique<TVat7Data>(nullptr, 0, bare);
    case TVat7Version::V15: return std::make_unique<TVat7_v15Data>(nullptr, 0, bare);
    case TVat7Version::V16: return std::make_unique<TVat7_v16Data>(nullptr, 0, bare);
    case TVat7Version::V17: return std::make_unique<TVat7_v17Data>(nullptr, 0, bare);
    case TVat7Version::V18: return std::make_unique<TVat7_v18Data>(nullptr, 0, bare);
  }
  // Reached only by a value outside the cases above, since each of them returns.
  return nullptr;
}

// One version's expected make-up. FirstId and LastId are both inclusive, and the five counts must
// add up to that range: for Base 621 - 562 + 1 = 60, and 39 + 10 + 5 + 5 + 1 = 60.
struct TShapeCase {
  TVat7Version Version;
  std::uint16_t Type, FirstId, LastId;
  int Amounts, Flags, Texts, Numbers, Dates;
};

// A property added to a version moves its LastId and the count of its kind together. V16 has one
// amount more than V15, 43 against 42, and its range is 65 ids long instead of 64.
const TShapeCase ShapeCases[] = {
    {TVat7Version::Base, 30, 562, 621, 39, 10, 5, 5, 1},  {TVat7Version::V15, 52, 1102, 1165, 42, 10, 6, 5, 1},
    {TVat7Version::V16, 54, 1202, 1266, 43, 10, 6, 5, 1}, {TVat7Version::V17, 56, 1302, 1366, 45, 9, 5, 5, 1},
    {TVat7Version::V18, 61, 1402, 1469, 46, 11, 6, 4, 1},
};

}  // namespace

TEST(Vat7DataTest, EveryVersionDeclaresItsPropertiesInIdOrderByKind) {
  // Must come before the data is made, because the filling date is taken from the clock. The
  // pinned time is 14:30 so that a time of day left in the date would fail the comparison with
  // plain 5 March.
  TPinnedClock clock(EncodeDateTime(2018, 3, 5, 14, 30, 0, 0));
  for (const TShapeCase& row : ShapeCases) {
    SCOPED_TRACE(VersionName(row.Version));
    const auto data = MakeData(row.Version);
    EXPECT_EQ(data->TypeId, row.Type);
    // Stops here on a wrong count, since the id check in the loop ties index i to FirstId + i and
    // would report every property after a gap.
    ASSERT_EQ(data->GetPropertyCount(), row.LastId - row.FirstId + 1);
    int amounts = 0, flags = 0, texts = 0, numbers = 0, dates = 0;
    for (int i = 0; i < data->GetPropertyCount(); ++i) {
      TObjectProperty* property = data->GetProperty(i);
      EXPECT_EQ(property->ColumnId, row.FirstId + i);
      EXPECT_TRUE(property->GetVersion().isEmpty());
      // Each comparison adds 0 or 1. As the expected counts add up to the number of properties, a
      // property of some other kind leaves at least one count short.
      amounts += dynamic_cast<TCurrencyProperty*>(property) != nullptr;
      flags += dynamic_cast<TBooleanProperty*>(property) != nullptr;
      texts += dynamic_cast<TVarcharProperty*>(property) != nullptr;
      numbers += dynamic_cast<TUnsignedIntegerProperty*>(property) != nullptr;
      dates += dynamic_cast<TDateProperty*>(property) != nullptr;
    }
    EXPECT_EQ(amounts, row.Amounts);
    EXPECT_EQ(flags, row.Flags);
    EXPECT_EQ(texts, row.Texts);
    EXPECT_EQ(numbers, row.Numbers);
    EXPECT_EQ(dates, row.Dates);
    // The taxpayer block hangs under the last property; the date of filling
    // is today without the time.
    ASSERT_NE(data->Company, nullptr);
    EXPECT_EQ(data->Company->Parent, data.get());
    // The last id serves twice: it is the id of the last property and the column through which the
    // Company is linked, for example 621 in Base.
    EXPECT_EQ(data->Company->LinkColumn, row.LastId);
    EXPECT_EQ(static_cast<TDateTime>(data->FillingDate()), EncodeDate(2018, 3, 5));
  }
}

// Samples positions where the numbering of the versions differs: position 37 is id 1136 in V15 but
// 1236 in V16, and position 58 is 1251 in V16 but 1451 in V18.
TEST(Vat7DataTest, PositionsNameThePropertiesOfTheForm) {
  struct TRow {
    TVat7Version Version;
    int Position;
    std::uint16_t Id;
  };
  const TRow rows[] = {
      {TVat7Version::Base, 4, 564},  {TVat7Version::Base, 20, 569},  {TVat7Version::Base, 44, 593},
      {TVat7Version::Base, 47, 594}, {TVat7Version::Base, 64, 607},  {TVat7Version::Base, 74, 616},
      {TVat7Version::Base, 78, 619}, {TVat7Version::Base, 79, 620},  {TVat7Version::V15, 37, 1136},
      {TVat7Version::V15, 47, 1144}, {TVat7Version::V15, 70, 1162},  {TVat7Version::V15, 72, 1164},
      {TVat7Version::V16, 37, 1236}, {TVat7Version::V16, 58, 1251},  {TVat7Version::V16, 73, 1265},
      {TVat7Version::V17, 39, 1338}, {TVat7Version::V17, 50, 1347},  {TVat7Version::V17, 73, 1364},
      {TVat7Version::V17, 74, 1365}, {TVat7Version::V18, 58, 1451},  {TVat7Version::V18, 61, 1454},
      {TVat7Version::V18, 67, 1459}, {TVat7Version::V18, 74, 1466},  {TVat7Version::V18, 76, 1468},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(std::string(VersionName(row.Version)) + " poz. " + std::to_string(row.Position));
    const auto field = Vat7FieldAt(row.Version, row.Position);
    // Has to be an ASSERT, because the next lines dereference the optional.
    ASSERT_TRUE(field.has_value());
    EXPECT_EQ(Vat7PropertyId(row.Version, *field), row.Id);
    // The way back must give the same position, so that a field found by position can be reported
    // under that position again.
    EXPECT_EQ(Vat7Position(row.Version, *field), row.Position);
  }
  // Derived positions hold no property; fields a version lacks have no id.
  EXPECT_FALSE(Vat7FieldAt(TVat7Version::Base, 45).has_value());
  EXPECT_FALSE(Vat7FieldAt(TVat7Version::V18, 62).has_value());
  EXPECT_FALSE(Vat7PropertyId(TVat7Version::V18, TVat7Field::VatZdCount).has_value());
  EXPECT_FALSE(Vat7PropertyId(TVat7Version::V17, TVat7Field::SignatureText).has_value());
  EXPECT_FALSE(Vat7PropertyId(TVat7Version::Base, TVat7Field::Art89bSec1Correction).has_value());
  // Position 62 of V18 and 45 of Base were refused above as stored fields. They belong to derived
  // totals, which have a position but no property id.
  EXPECT_EQ(Vat7DerivedPosition(TVat7Version::V18, TVat7Derived::SurplusToCarryForward), 62);
  EXPECT_EQ(Vat7DerivedPosition(TVat7Version::Base, TVat7Derived::TotalNetBase), 45);
}

// Fills the header, signer, flags and amounts with values that differ from a fresh object, clears,
// and then checks which of them survived. The split matters to callers: ClearAmounts resets more
// than amounts, yet leaves the period, office and correction mark alone.
TEST(Vat7DataTest, ClearAmountsKeepsHeaderDateAndBaseSigner) {
  for (const TVat7Version version : AllVersions) {
    SCOPED_TRACE(VersionName(version));
    const auto data = MakeData(version);
    data->Quarterly() = true;
    data->Quarter() = 2;
    data->Month() = 5;
    data->Year() = 2017;
    data->TaxOffice() = "Urząd Skarbowy";
    data->Correction() = true;
    *data->Text(TVat7Field::IdleText) = "idle";
    // A date other than today, so that resetting the filling date to the current day would be
    // noticed.
    data->FillingDate() = EncodeDate(2017, 7, 20);
    data->SignerFirstName() = "Jan";
    data->SignerLastName() = "Nowak";
    data->SignerPhone() = "123";
    for (const TVat7FieldPlace& place : Vat7Layout(version)) {
      // The layout also lists fields that are not amounts. Amount gives null for those, and they
      // are passed over.
      if (TCurrencyProperty* amount = data->Amount(place.Field)) {
        *amount = 7;
      }
    }
    *data->Flag(TVat7Field::Art119) = true;
    *data->Flag(TVat7Field::VatZdAttached) = true;
    // V18 has no VatZdCount, so the count is set, and later checked, only where the version has
    // one.
    if (TUnsignedIntegerProperty* count = data->Number(TVat7Field::VatZdCount)) {
      *count = 3;
    }

    data->ClearAmounts();

    EXPECT_TRUE(NonZeroAmounts(*data).empty());
    // The two flags set through Flag go back to false, while Correction, also a flag, must stay
    // true below.
    EXPECT_FALSE(*data->Flag(TVat7Field::Art119));
    EXPECT_FALSE(*data->Flag(TVat7Field::VatZdAttached));
    if (const TUnsignedIntegerProperty* count = data->Number(TVat7Field::VatZdCount)) {
      EXPECT_EQ(*count, 0u);
    }
    EXPECT_TRUE(data->Quarterly());
    EXPECT_EQ(data->Quarter(), 2u);
    EXPECT_EQ(data->Month(), 5u);
    EXPECT_EQ(data->Year(), 2017u);
    EXPECT_EQ(data->TaxOffice(), QString("Urząd Skarbowy"));
    EXPECT_TRUE(data->Correction());
    EXPECT_EQ(*data->Text(TVat7Field::IdleText), QString("idle"));
    EXPECT_EQ(static_cast<TDateTime>(data->FillingDate()), EncodeDate(2017, 7, 20));
    // The signer is where versions part: Base keeps the name and phone through ClearAmounts, and
    // the later four lose them.
    const QString expectedSigner = version == TVat7Version::Base ? "Jan" : "";
    EXPECT_EQ(data->SignerFirstName(), expectedSigner);
    EXPECT_EQ(data->SignerPhone().AsString().isEmpty(), version != TVat7Version::Base);
  }
}

// Uses two positions far apart on the form, 19 and 60, to show that rounding reaches more than one
// block of amounts.
TEST(Vat7DataTest, RoundAmountsGivesWholeZlotyHalvesAwayFromZero) {
  struct TRow {
    double Value, Expected;
  };
  // The row -2.4999 guards against rounding in two stages: through grosze it would become -2.50
  // and then -3, but rounded once it gives -2. The row -0.50 gives -1, not 0, because halves move
  // away from zero.
  const TRow rows[] = {{1234.50, 1235}, {-0.50, -1}, {0.49, 0}, {17.00, 17}, {-2.4999, -2}};
  const auto data = MakeData(TVat7Version::V17);
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Value);
    // Both amounts are set again in each pass, as RoundAmounts has overwritten them with the
    // rounded values of the row before.
    AmountAt(*data, 19) = Currency(row.Value);
    AmountAt(*data, 60) = Currency(row.Value);
    data->RoundAmounts();
    EXPECT_EQ(static_cast<Currency>(AmountAt(*data, 19)), Currency(row.Expected));
    EXPECT_EQ(static_cast<Currency>(AmountAt(*data, 60)), Currency(row.Expected));
  }
}

// Bare objects have their properties but no child objects. The link number to the Company is
// therefore 0, and code that gets a bare object must expect null for Company and Vat7Data.
TEST(Vat7DataTest, BareDataAndDeclarationOwnNothing) {
  for (const TVat7Version version : AllVersions) {
    SCOPED_TRACE(VersionName(version));
    const auto data = MakeData(version, true);
    EXPECT_EQ(data->Company, nullptr);
    EXPECT_EQ(*data->Number(TVat7Field::CompanyLink), 0u);
  }
  TVat7_v18 bare(nullptr, 0, true);
  EXPECT_EQ(bare.Vat7Data, nullptr);
  EXPECT_EQ(bare.GetCompany(), nullptr);
  // The derived totals have to cope with missing data: without Vat7Data the tax payable is zero,
  // not a null dereference.
  EXPECT_EQ(bare.GetTaxPayable(), Currency());
}

TEST(Vat7DataTest, DeclarationOwnsItsVersionsDataUnderItsLink) {
  // Indexed by the numeric value of TVat7Version, so the order must stay Base, V15, V16, V17, V18.
  // A new version needs its entry at the matching place.
  const std::uint16_t links[] = {642, 1182, 1282, 1382, 1482};
  for (const TVat7Version version : AllVersions) {
    SCOPED_TRACE(VersionName(version));
    const auto declaration = CreateVat7Declaration(version);
    ASSERT_NE(declaration->Vat7Data, nullptr);
    EXPECT_EQ(declaration->GetVersion(), version);
    EXPECT_EQ(declaration->Vat7Data->GetVersion(), version);
    EXPECT_EQ(declaration->Vat7Data->Parent, declaration.get());
    // The same id has to appear on both sides: as the link column of the data and as the column of
    // the declaration's DataLink property.
    EXPECT_EQ(declaration->Vat7Data->LinkColumn, links[static_cast<int>(version)]);
    EXPECT_EQ(declaration->DataLink.ColumnId, links[static_cast<int>(version)]);
    EXPECT_EQ(declaration->GetCompany(), declaration->Vat7Data->Company);
    EXPECT_NE(declaration->GetCompany(), nullptr);
    EXPECT_TRUE(declaration->IsAvailable());
  }
}

// Data and declaration types go in pairs: 52 is the V15 data in ShapeCases, and 53 gives the V15
// declaration. V18's type 61 is refused like the unknown ids 29 and 0, with a null result.
TEST(Vat7DataTest, FactoryMakesTheFirstFourVersionsOnly) {
  struct TRow {
    std::uint16_t Type;
    bool Made;
  };
  const TRow rows[] = {{30, true}, {31, true}, {52, true}, {53, true}, {54, true}, {55, true},
                       {56, true}, {57, true}, {61, false}, {29, false}, {0, false}};
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Type);
    // The factory hands back a raw pointer, and the unique_ptr takes it over so that each row
    // frees its object.
    std::unique_ptr<TBasicDataObject> object(CreateVat7Object(row.Type, false));
    EXPECT_EQ(object != nullptr, row.Made);
  }
  std::unique_ptr<TBasicDataObject> data(CreateVat7Object(56, false));
  EXPECT_NE(dynamic_cast<TVat7_v17Data*>(data.get()), nullptr);
  // The second argument carries the bare flag through to the declaration, which is why Vat7Data is
  // null below.
  std::unique_ptr<TBasicDataObject> declaration(CreateVat7Object(53, true));
  ASSERT_NE(dynamic_cast<TVat7_v15*>(declaration.get()), nullptr);
  EXPECT_EQ(static_cast<TVat7_v15*>(declaration.get())->Vat7Data, nullptr);
}

// The form of a month's VAT-7 or a quarter's VAT-7K on either side of every
// change of version the program knows, and at both ends of the periods it
// has forms for: VAT-7 (14) / VAT-7K (8) from 2014, and VAT-7 (19) / VAT-7K
// (13) from the periods of 2019, which it does not have.
TEST(Vat7DataTest, FormOfThePeriodsOnEitherSideOfEachChange) {
  struct TRow {
    const char* Name;
    int Year, FirstMonth, LastMonth;
    // False for periods outside the forms' range. Those rows carry base merely to fill Version,
    // which is not compared for them.
    bool Made;
    TVat7Version Version;  // of a period made
  };
  const auto base = TVat7Version::Base;
  const TRow rows[] = {
      {"January2013", 2013, 1, 1, false, base},
      {"December2013", 2013, 12, 12, false, base},
      {"FourthQuarter2013", 2013, 10, 12, false, base},
      {"January2014", 2014, 1, 1, true, base},
      {"FirstQuarter2014", 2014, 1, 3, true, base},
      {"December2015", 2015, 12, 12, true, base},
      {"FourthQuarter2015", 2015, 10, 12, true, base},
      {"January2016", 2016, 1, 1, true, TVat7Version::V15},
      {"FirstQuarter2016", 2016, 1, 3, true, TVat7Version::V15},
      {"June2016", 2016, 6, 6, true, TVat7Version::V15},
      {"SecondQuarter2016", 2016, 4, 6, true, TVat7Version::V15},
      {"July2016", 2016, 7, 7, true, TVat7Version::V16},
      {"ThirdQuarter2016", 2016, 7, 9, true, TVat7Version::V16},
      {"December2016", 2016, 12, 12, true, TVat7Version::V16},
      {"FourthQuarter2016", 2016, 10, 12, true, TVat7Version::V16},
      {"January2017", 2017, 1, 1, true, TVat7Version::V17},
      {"FirstQuarter2017", 2017, 1, 3, true, TVat7Version::V17},
      {"June2018", 2018, 6, 6, true, TVat7Version::V17},
      {"SecondQuarter2018", 2018, 4, 6, true, TVat7Version::V17},
      {"July2018", 2018, 7, 7, true, TVat7Version::V18},
      {"ThirdQuarter2018", 2018, 7, 9, true, TVat7Version::V18},
      {"December2018", 2018, 12, 12, true, TVat7Version::V18},
      {"FourthQuarter2018", 2018, 10, 12, true, TVat7Version::V18},
      {"January2019", 2019, 1, 1, false, base},
      {"FirstQuarter2019", 2019, 1, 3, false, base},
      {"November2019", 2019, 11, 11, false, base},
      {"FourthQuarter2019", 2019, 10, 12, false, base},
  };
  const TLawPeriod forms = Vat7FormsLawPeriod();
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    const TDateTime first = EncodeDate(row.Year, row.FirstMonth, 1);
    // Day 28 exists in every month, so the rows need no month lengths.
    const TDateTime last = EncodeDate(row.Year, row.LastMonth, 28);
    // Both ends of the period are passed, so a quarter is judged by its first and last month
    // together.
    EXPECT_EQ(forms.HoldsDates(first, last), row.Made);
    if (row.Made) {
      EXPECT_EQ(Vat7VersionForPeriod(first), row.Version);
    }
  }
}

// The lookup has no upper end: 2020 still gives V18, although the forms' law period refuses 2019.
// A version returned here is therefore no proof that a form exists, and the law period has to be
// asked as well.
TEST(Vat7DataTest, VersionFollowsTheStartOfThePeriod) {
  struct TRow {
    int Year, Month, Day;
    TVat7Version Expected;
  };
  const TRow rows[] = {
      {2015, 12, 1, TVat7Version::Base}, {2016, 1, 1, TVat7Version::V15},  {2016, 6, 1, TVat7Version::V15},
      {2016, 7, 1, TVat7Version::V16},   {2016, 12, 1, TVat7Version::V16}, {2017, 1, 1, TVat7Version::V17},
      {2018, 6, 1, TVat7Version::V17},   {2018, 7, 1, TVat7Version::V18},  {2020, 1, 1, TVat7Version::V18},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(std::to_string(row.Year) + "-" + std::to_string(row.Month));
    EXPECT_EQ(Vat7VersionForPeriod(EncodeDate(row.Year, row.Month, row.Day)), row.Expected);
  }
  // A time of day on the boundary still starts there.
  EXPECT_EQ(Vat7VersionForPeriod(EncodeDateTime(2018, 7, 1, 0, 0, 1, 0)), TVat7Version::V18);
}
