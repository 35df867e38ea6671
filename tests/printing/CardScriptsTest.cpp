#include "printing/EmployeeContributionMonthScript.h"
#include "printing/FixedAssetScript.h"

#include "foundation/DateTime.h"
#include "foundation/DisplayTexts.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "ledger/Payroll.h"
#include "printing/PrintoutText.h"
#include "tests/printing/PrintoutTestSupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace Zkdataspace;

class FixedAssetScriptTest : public testing::Test {
protected:
  FixedAssetScriptTest()
  {
    Asset = Record.Assets->AddNewItem();
    Asset->Inserted = true;
    Asset->Name = QStringLiteral("Tokarka");
    Asset->KstSymbol = QStringLiteral("491");
    Asset->AcquisitionDate = EncodeDate(2018, 3, 5);
    Asset->EntryDate = EncodeDate(2018, 3, 6);
    Asset->InitialValue = Currency::FromRaw(240000000);  // 24 000,00
    Asset->Rate.SetValue(0.2);
    Asset->RateMultiplier.SetValue(1.0);
    Asset->Method = DepreciationMethod::StraightLine;
    Asset->Frequency = 1u;
  }

  QStringList Make(quint32 scheduleYear = 0)
  {
    TFixedAssetScript script;
    script.Asset = Asset;
    script.ScheduleYear = scheduleYear;
    QStringList out;
    script.Make(out);
    return out;
  }

  TPrintoutScope Scope;
  TFixedAssetsRecord Record;
  TFixedAsset* Asset = nullptr;
};

TEST_F(FixedAssetScriptTest, MethodAndRate)
{
  struct TCase { quint32 Method; quint32 Frequency; double Rate; double Multiplier; const char* MethodText; const char* RateText; };
  const TCase cases[] = {
      {1, 1, 0.2, 1.0, "liniowa / miesięcznie", "20,0000%"},
      {2, 2, 0.2, 2.0, "degresywna / kwartalnie", "40,0000% (20,0000% x współczynnik 2,0000)"},
      {1, 3, 0.1, 1.2, "liniowa / rocznie", "12,0000% (10,0000% x współczynnik 1,2000)"},
      // A one-off write-off has no rate: the rate row names the method.
      {3, 1, 0.0, 1.0, "jednorazowa", "jednorazowa"},
      {3, 0, 1.0, 2.0, "jednorazowa", "jednorazowa"},
      {2, 7, 0.2, 1.0, "degresywna", "20,0000%"},
      {9, 1, 0.2, 1.0, "", "20,0000%"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.MethodText);
    Asset->Method = c.Method;
    Asset->Frequency = c.Frequency;
    Asset->Rate.SetValue(c.Rate);
    Asset->RateMultiplier.SetValue(c.Multiplier);
    const QStringList body = BodyLines(Make());
    EXPECT_EQ(CardValue(body, QStringLiteral("Metoda:")), QString::fromUtf8(c.MethodText));
    EXPECT_EQ(CardValue(body, QStringLiteral("Stawka roczna:")), QString::fromUtf8(c.RateText));
  }
}

TEST_F(FixedAssetScriptTest, IdentificationValuesAndLiquidation)
{
  const QString initialLabel = QString::fromUtf8("Wartość początkowa / wartość początkowa zaktualizowana:");
  Asset->UseDate = TDateTime(0);
  QStringList body = BodyLines(Make());
  EXPECT_EQ(body.value(0), QString::fromUtf8("<div class=\"h1\">KARTA ŚRODKA TRWAŁEGO</div>"));
  EXPECT_EQ(CardValue(body, QStringLiteral("Wprowadzono do ewidencji:")), QStringLiteral("06-03-2018"));
  EXPECT_EQ(CardValue(body, QString::fromUtf8("Przyjęto do używania:")), QString());
  EXPECT_EQ(CardValue(body, QStringLiteral("Zlikwidowano / zbyto:")), QStringLiteral("NIE"));
  EXPECT_TRUE(CardValue(body, QStringLiteral("Data likwidacji / zbycia:")).isNull());
  EXPECT_EQ(CardValue(body, initialLabel), QStringLiteral("24 000,00"));

  Asset->UpdatedInitialValue = Currency::FromRaw(300000000);
  Asset->Liquidated = true;
  Asset->LiquidationReason = QString::fromUtf8("sprzedaż");
  body = BodyLines(Make());
  EXPECT_EQ(CardValue(body, initialLabel), QStringLiteral("24 000,00 / 30 000,00"));
  EXPECT_EQ(CardValue(body, QStringLiteral("Zlikwidowano / zbyto:")), QStringLiteral("TAK"));
  EXPECT_EQ(CardValue(body, QStringLiteral("Data likwidacji / zbycia:")), QString(""));
  EXPECT_EQ(CardValue(body, QStringLiteral("Przyczyna likwidacji / zbycia:")), QString::fromUtf8("sprzedaż"));
}

TEST_F(FixedAssetScriptTest, NoScheduleWithoutItsYear)
{
  AddDepreciationYear(*Asset, 2019, 10000);
  for (quint32 year : {0u, 2020u}) {
    SCOPED_TRACE(year);
    const QStringList body = BodyLines(Make(year));
    EXPECT_EQ(body.last(), QStringLiteral("</table>"));
    EXPECT_FALSE(body.join(QString()).contains(QString::fromUtf8("Plan umorzeń")));
    EXPECT_FALSE(body.join(QString()).contains(QStringLiteral("deprectable\"><columns>")));
  }
}

TEST_F(FixedAssetScriptTest, ScheduleRunsFromTheYearsBefore)
{
  Asset->PriorDepreciation = Currency::FromRaw(10000000);  // 1 000,00
  AddDepreciationYear(*Asset, 2018, 20000);  // 200,00 a month
  TDepreciationYear* year = AddDepreciationYear(*Asset, 2019, 40000);
  year->Months->FindMonth(2)->Amount = Currency();
  const QStringList body = BodyLines(Make(2019));
  const qsizetype at = body.indexOf(QString::fromUtf8("<div class=\"h2\">Plan umorzeń na rok 2019</div>"));
  ASSERT_GE(at, 0);
  // Above the table, what the year's charges were computed from.
  EXPECT_EQ(body.value(at + 1), QString::fromUtf8("<p>Odpisy roku 2019: stawka 20,0000%, wartość początkowa z ulepszeniami "
                                                  "24 000,00 zł.</p>"));
  const QStringList rows = body.mid(at + 3, 4);
  EXPECT_EQ(rows, (QStringList{
                      // 1 000,00 before the record and 2 400,00 in 2018.
                      QStringLiteral("<trow><tcell>z przeniesienia</tcell><tcell>-</tcell><tcell>3 400,00</tcell><tcell>20 600,00</tcell></trow>"),
                      QString::fromUtf8("<trow><tcell>styczeń</tcell><tcell>400,00</tcell><tcell>3 800,00</tcell><tcell>20 200,00</tcell></trow>"),
                      QStringLiteral("<trow><tcell>luty</tcell><tcell>-</tcell><tcell></tcell><tcell></tcell></trow>"),
                      QStringLiteral("<trow><tcell>marzec</tcell><tcell>400,00</tcell><tcell>4 200,00</tcell><tcell>19 800,00</tcell></trow>")}));
  EXPECT_EQ(body.value(at + 15),
            QString::fromUtf8("<trow><tcell>grudzień</tcell><tcell>400,00</tcell><tcell>7 800,00</tcell><tcell>16 200,00</tcell></trow>"));
  EXPECT_EQ(body.value(at + 16), QStringLiteral("</table>"));

  // The first year of an asset starts from its opening depreciation.
  const QStringList first = BodyLines(Make(2018));
  EXPECT_TRUE(first.contains(
      QStringLiteral("<trow><tcell>z przeniesienia</tcell><tcell>-</tcell><tcell>1 000,00</tcell><tcell>23 000,00</tcell></trow>")));
}

// 4 000,00 at 30 %, 100,00 a month from May 2015, sold on 15 June 2016:
// charged through June; the plan's later months stay stored but print as
// months without a charge, and the running total stops at 1 400,00.
TEST_F(FixedAssetScriptTest, SoldAssetsScheduleEndsWithTheMonthOfTheSale)
{
  MakeSoldComputer(*Asset);
  const QStringList body = BodyLines(Make(2016));
  const qsizetype at = body.indexOf(QString::fromUtf8("<div class=\"h2\">Plan umorzeń na rok 2016</div>"));
  ASSERT_GE(at, 0);
  EXPECT_EQ(body.value(at + 3),
            QStringLiteral("<trow><tcell>z przeniesienia</tcell><tcell>-</tcell><tcell>800,00</tcell><tcell>3 200,00</tcell></trow>"));
  EXPECT_EQ(body.value(at + 9),
            QString::fromUtf8("<trow><tcell>czerwiec</tcell><tcell>100,00</tcell><tcell>1 400,00</tcell><tcell>2 600,00</tcell></trow>"));
  EXPECT_EQ(body.value(at + 10), QStringLiteral("<trow><tcell>lipiec</tcell><tcell>-</tcell><tcell></tcell><tcell></tcell></trow>"));
  EXPECT_EQ(body.value(at + 15),
            QString::fromUtf8("<trow><tcell>grudzień</tcell><tcell>-</tcell><tcell></tcell><tcell></tcell></trow>"));

  const QString pdf = PdfTextOf(Make(2016), false);
  for (const char* key : {"15-06-2016", "1 400,00", "2 600,00"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(key))) << key << pdf.toStdString();
  for (const char* key : {"2 000,00", "1 500,00"})
    EXPECT_FALSE(pdf.contains(QString::fromUtf8(key))) << key << pdf.toStdString();
}

TEST_F(FixedAssetScriptTest, CardToPdf)
{
  Asset->Method = DepreciationMethod::DecliningBalance;
  Asset->RateMultiplier.SetValue(2.0);
  AddDepreciationYear(*Asset, 2019, 40000);
  quint32 pages = 0;
  const QString pdf = PdfTextOf(Make(2019), false, &pages);
  EXPECT_GE(pages, 1u);
  for (const char* key : {"KARTA ŚRODKA TRWAŁEGO", "Tokarka", "40,0000% (20,0000% x współczynnik 2,0000)",
                          "Plan umorzeń na rok 2019", "z przeniesienia", "grudzień", "19 200,00"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(key))) << key << pdf.toStdString();
}

}  // namespace

namespace {

class EmployeeContributionMonthScriptTest : public testing::Test {
protected:
  EmployeeContributionMonthScriptTest()
  {
    Employee.FirstName = QStringLiteral("Anna");
    Employee.LastName = QStringLiteral("Nowak");
    Employee.VatId = QStringLiteral("1234563218");
    Employee.Pesel = QStringLiteral("80010112345");
    Year = Employee.Salary->Years->AddNewItem();
    Year->Year = 2019u;
    if (!FindEmployeeContributionMonth(Year->Months, 1))
      Year->Months->CreateMonths();
  }

  TEmployeeContributionMonth& Month(quint32 number) { return *FindEmployeeContributionMonth(Year->Months, number); }

  QStringList Make(TEmployeeContributionMonth& month, QString* title = nullptr)
  {
    TEmployeeContributionMonthScript script;
    script.Month = &month;
    script.LoadPageLayout(*Settings());
    QStringList out;
    script.Make(out);
    if (title)
      *title = script.Title();
    return out;
  }

  TPrintoutScope Scope;
  TEmployee Employee;
  TEmployeeContributionYear* Year = nullptr;
};

TEST_F(EmployeeContributionMonthScriptTest, CardOfAMonth)
{
  TEmployeeContributionMonth& month = Month(3);
  month.GrossSalary = Currency::FromRaw(450000000);  // 4 500,00
  month.DeductibleCosts = Currency::FromRaw(1112500);
  month.HealthDeductible = Currency::FromRaw(2990000);
  month.HealthNonDeductible = Currency::FromRaw(470000);
  month.ComputedAdvance = Currency::FromRaw(3870000);
  month.AdvanceDue = Currency::FromRaw(880000);
  month.AdvancePaymentDate = EncodeDate(2019, 4, 20);
  QString title;
  const QStringList out = Make(month, &title);
  EXPECT_EQ(title, QString::fromUtf8("Karta przychodów pracownika za miesiąc marzec 2019r. Anna Nowak"));
  const QStringList body = BodyLines(out);
  ASSERT_EQ(body.size(), 3);
  EXPECT_EQ(body[0], QString::fromUtf8("<div class=\"h1\">Karta przychodów pracownika za miesiąc marzec 2019r.</div>"));
  EXPECT_EQ(body[2].count(QStringLiteral("<trow>")), 21);
  EXPECT_EQ(body[2].count(QStringLiteral("<trow><tcell/><tcell/></trow>")), 3);
  EXPECT_EQ(CardValue(body, QString::fromUtf8("Imię i nazwisko:")), QStringLiteral("Anna Nowak"));
  EXPECT_EQ(CardValue(body, QStringLiteral("PESEL:")), QStringLiteral("80010112345"));
  EXPECT_EQ(CardValue(body, QString::fromUtf8("Przychód brutto:")), QStringLiteral("45 000,00"));
  EXPECT_EQ(CardValue(body, QString::fromUtf8("Składka na obowiązkowe powszechne  ubezp. zdrowotne (podlegająca i "
                                              "niepodlegająca odliczeniu od podatku):")),
            QStringLiteral("299,00 + 47,00"));
  EXPECT_EQ(CardValue(body, QString::fromUtf8("Dochód w miesiącu:")), MoneyText(month.GetIncome()));
  EXPECT_EQ(CardValue(body, QString::fromUtf8("Podstawa obliczenia składki na ubezp. zdrowotne:")),
            MoneyText(month.GetHealthInsuranceBase()));
  EXPECT_EQ(CardValue(body, QString::fromUtf8("Należna zaliczka na podatek dochodowy:")), QStringLiteral("88,00"));
  // 45 000,00 less the health contribution 346,00 and the advance 88,00.
  EXPECT_EQ(CardValue(body, QString::fromUtf8("Wynagrodzenie netto (do wypłaty):")), QStringLiteral("44 566,00"));
  EXPECT_EQ(CardValue(body, QString::fromUtf8("Data przekazania zaliczki na rachunek właściwego urzędu skarbowego:")),
            QStringLiteral("20-04-2019"));
  EXPECT_TRUE(out.contains(QStringLiteral("<class name=\"h1\" fontsize=\"13pt\" fontbold=\"on\" margin-bottom=\"1ln\" />")));

  const QString pdf = PdfTextOf(out, false);
  for (const char* key : {"Karta przychodów pracownika za miesiąc marzec 2019r.", "Anna Nowak", "45 000,00",
                          "299,00 + 47,00", "20-04-2019"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(key))) << key << pdf.toStdString();
}

TEST_F(EmployeeContributionMonthScriptTest, NoFirstNameZeroDateAndZeroHealthPart)
{
  Employee.FirstName = QString();
  TEmployeeContributionMonth& month = Month(1);
  month.HealthDeductible = Currency::FromRaw(2990000);
  month.AdvancePaymentDate = TDateTime(0);
  QString title;
  const QStringList body = BodyLines(Make(month, &title));
  EXPECT_EQ(title, QString::fromUtf8("Karta przychodów pracownika za miesiąc styczeń 2019r.  Nowak"));
  EXPECT_EQ(CardValue(body, QString::fromUtf8("Imię i nazwisko:")), QStringLiteral(" Nowak"));
  EXPECT_TRUE(body.join(QString()).contains(QStringLiteral("podatku):</tcell><tcell class=\"rightcell\"><text valign=\"middle\">299,00 + 0,00</text>")));
  EXPECT_EQ(CardValue(body, QString::fromUtf8("Data przekazania zaliczki na rachunek właściwego urzędu skarbowego:")), QString(""));
}

}  // namespace
