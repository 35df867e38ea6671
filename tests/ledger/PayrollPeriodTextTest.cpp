// The payroll periods documents and titles name: every spelling a
// bookkeeper writes reads as its month; invoice-like numbers, dates and
// amounts read as none.
#include "ledger/PayrollPeriodText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using Zkdataspace::TDocumentPeriod;
using Zkdataspace::TPayrollMonth;

struct TDocumentCase {
  const char* Document;
  int Year;  // 0: no period
  int Month;
  TDocumentPeriod::TKind Kind = TDocumentPeriod::Either;
};

constexpr auto Dra = TDocumentPeriod::Contributions;
constexpr auto Lp = TDocumentPeriod::Salaries;

void PrintTo(const TDocumentCase& row, std::ostream* out) { *out << row.Document; }

const TDocumentCase DocumentCases[] = {
    // As the booking writes them, and in the spellings read before.
    {"DRA 02/2019", 2019, 2, Dra},
    {"Lista płac 02/2019", 2019, 2, Lp},
    {"DRA 2/2019", 2019, 2, Dra},
    {"DRA 02.2019", 2019, 2, Dra},
    {"DRA 02/19", 2019, 2, Dra},
    {"DRA za 02/2019", 2019, 2, Dra},
    {"DRA 02-2019", 2019, 2, Dra},
    {"LUTY 2019", 2019, 2},
    {"LP 2/2019", 2019, 2, Lp},
    {"za luty 2019", 2019, 2},
    {"LP za luty 19", 2019, 2, Lp},
    {" dra 3/19 ", 2019, 3, Dra},
    {"pazdziernika 2018", 2018, 10},
    // Words before and after the period, Roman months, the year first,
    // two-digit years after a dot, blanks, abbreviated names.
    {"DRA 02/2019 r.", 2019, 2, Dra},
    {"ZUS 02/2019", 2019, 2, Dra},
    {"DRA nr 02/2019", 2019, 2, Dra},
    {"DRA 2019-02", 2019, 2, Dra},
    {"DRA 02.19", 2019, 2, Dra},
    {"DRA II/2019", 2019, 2, Dra},
    {"ZUS VI/2017", 2017, 6, Dra},
    {"DRA 02 2019", 2019, 2, Dra},
    {"lut. 2019", 2019, 2},
    {"Lista płac nr 2/2019", 2019, 2, Lp},
    {"LP za 02/2019 r.", 2019, 2, Lp},
    {"DRA-06-2017", 2017, 6, Dra},
    {"DRA 04/2017 r.", 2017, 4, Dra},
    {"ZUS IV/2017", 2017, 4, Dra},
    {"Listy Plac za XII.2018 roku", 2018, 12, Lp},
    {"L.P. 2019/11", 2019, 11, Lp},
    {"RCA m-c 03/2019", 2019, 3, Dra},
    {"za wrz. 2019", 2019, 9},
    // No period: invoices, receipts, dates, amounts, other numbers.
    {"FV 6/2017", 0, 0},
    {"DW/1/03/2019", 0, 0},
    {"12.06.2017", 0, 0},
    {"10.50", 0, 0},
    {"02.19", 0, 0},
    {"13/2019", 0, 0},
    // A month written as a number with no word before it: a statement's
    // or a bill's number as well.
    {"02.2019", 0, 0},
    {"3/19", 0, 0},
    {"2/2019", 0, 0},
    {"12/2019", 0, 0},
    {"II/2019", 0, 0},
    {"2019-02", 0, 0},
    {"03 2019", 0, 0},
    {"00/2019", 0, 0},
    {"XIII/2019", 0, 0},
    {"DRA 2019", 0, 0},
    {"DRA 02/2019/K", 0, 0},
    {"Rachunek 2/2019", 0, 0},
    {"zaliczka 02/2019", 0, 0},
    {"ZUS", 0, 0},
    {"", 0, 0},
};

class PayrollDocumentPeriodTest : public testing::TestWithParam<TDocumentCase> {};

TEST_P(PayrollDocumentPeriodTest, ReadsThePeriodTheDocumentIs)
{
  const TDocumentCase& row = GetParam();
  const auto period = Zkdataspace::ReadDocumentPeriod(QString::fromUtf8(row.Document));
  if (row.Year == 0) {
    EXPECT_FALSE(period.has_value()) << period->Month.Year << '-' << period->Month.Month;
    return;
  }
  ASSERT_TRUE(period.has_value());
  EXPECT_EQ(period->Month, (TPayrollMonth{row.Year, row.Month}));
  EXPECT_EQ(period->Kind, row.Kind);
}

INSTANTIATE_TEST_SUITE_P(Documents, PayrollDocumentPeriodTest, testing::ValuesIn(DocumentCases));

// The periods a title names, in their order: words of their own only.
TEST(PayrollTitlePeriodsTest, NamesThePeriodsStandingInTheTitle)
{
  const struct {
    const char* Title;
    std::vector<TPayrollMonth> Periods;
  } rows[] = {
      {"Ubezp. społ. pracowników 06.2017", {{2017, 6}}},
      {"ZUS pracodawcy (DRA 05/2017)", {{2017, 5}}},
      {"Wynagrodzenie za nadgodziny 03.2019", {{2019, 3}}},
      {"Składki za luty 2019 i marzec 2019", {{2019, 2}, {2019, 3}}},
      {"DRA 02.19 korekta", {{2019, 2}}},
      {"Etap II/2019", {{2019, 2}}},
      {"lut. 2019", {{2019, 2}}},
      {"2019-02 składki", {{2019, 2}}},
      {"Faktura z 15.06.2017", {}},
      {"Czynsz 2019-02-15", {}},
      {"DW/1/03/2019", {}},
      {"Premia 10.50 zł", {}},
      {"Jan Paweł II 2019", {}},
      {"Marek 2019", {}},
      {"ZUS pracodawcy", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Title);
    EXPECT_EQ(Zkdataspace::PeriodsInText(QString::fromUtf8(row.Title)), row.Periods);
  }
}

}  // namespace
