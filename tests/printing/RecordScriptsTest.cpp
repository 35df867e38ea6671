#include "printing/BookSummaryScript.h"
#include "printing/EquipmentRecordScript.h"

#include "foundation/DateTime.h"
#include "ledger/BookSummary.h"
#include "ledger/EquipmentRecord.h"
#include "printing/PrinterService.h"
#include "tests/printing/PrintoutTestSupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace Zkdataspace;

// The cells of the table rows after the heading row, as they stand in the markup.
std::vector<QStringList> BodyRows(const QStringList& out)
{
  std::vector<QStringList> rows;
  for (const QString& line : out) {
    if (!line.startsWith(QStringLiteral("<trow><tcell>")))
      continue;
    QString inner = line.mid(13);
    inner.chop(int(QStringLiteral("</tcell></trow>").size()));
    rows.push_back(inner.split(QStringLiteral("</tcell><tcell>")));
  }
  return rows;
}

class EquipmentRecordScriptTest : public testing::Test {
protected:
  TEquipmentRecordItem* Add(const QString& name, qint64 grosze)
  {
    TEquipmentRecordItem* item = Record.Items->AddNewItem();
    item->Name = name;
    item->AcquisitionDate = EncodeDate(2019, 4, 2);
    item->DocumentNo = QStringLiteral("FV 7/2019");
    item->Cost = Currency::FromRaw(grosze * 100);
    item->BookItemPos = 12u;
    item->Inserted = true;
    return item;
  }

  QStringList Make()
  {
    TEquipmentRecordScript script;
    script.LoadPageLayout(*Settings());
    script.Record = &Record;
    QStringList out;
    script.Make(out);
    return out;
  }

  TPrintoutScope Scope;
  TEquipmentRecord Record;
};

TEST_F(EquipmentRecordScriptTest, DeletedItemsSkippedAndLiquidationShownOnlyWhenLiquidated)
{
  Add(QStringLiteral("Biurko"), 123456);
  Add(QStringLiteral("Skasowane"), 100)->Deleted = true;
  TEquipmentRecordItem* kept = Add(QStringLiteral("Krzesło"), 25000);
  kept->LiquidationDate = EncodeDate(2020, 1, 15);  // stored but not liquidated
  kept->LiquidationReason = QStringLiteral("zużycie");
  TEquipmentRecordItem* gone = Add(QStringLiteral("Lampa"), 9900);
  gone->Liquidated = true;
  gone->LiquidationReason = QStringLiteral("kradzież");  // zero date

  Printer().SetOrientation(TPrinterOrientation::poPortrait);
  const QStringList out = Make();
  EXPECT_EQ(Printer().Orientation(), TPrinterOrientation::poLandscape);
  EXPECT_EQ(BodyLines(out).value(0),
            QString::fromUtf8("<p fontbold=\"on\">Ewidencja wyposażenia dla Firma &amp; Syn NIP 5260250274</p>"));
  const auto rows = BodyRows(out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (QStringList{"1", "02-04-2019", "FV 7/2019", "Biurko", "1 234,56", "12", "n/d", "n/d"}));
  EXPECT_EQ(rows[1][0], "2");
  EXPECT_EQ(rows[1].mid(6), (QStringList{"n/d", "n/d"}));
  EXPECT_EQ(rows[2].mid(6), (QStringList{"", QString::fromUtf8("kradzież")}));

  const QString pdf = PdfTextOf(out, true);
  for (const char* key : {"Ewidencja wyposażenia dla Firma & Syn NIP 5260250274", "Cena nabycia", "Biurko", "1 234,56",
                          "Krzesło", "kradzież"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(key))) << key << pdf.toStdString();
  EXPECT_FALSE(pdf.contains(QStringLiteral("Skasowane")));
}

TEST_F(EquipmentRecordScriptTest, EmptyRecordPrintsTheHeadingRowOnly)
{
  const QStringList out = Make();
  EXPECT_TRUE(BodyRows(out).empty());
  const QString heading = out.filter(QStringLiteral("<trow fontbold=\"on\">")).value(0);
  EXPECT_EQ(heading.count(QStringLiteral("<col ")), 8);
  EXPECT_TRUE(heading.endsWith(QString::fromUtf8("<tcell textalign=\"center\">Przyczyna likwidacji</tcell></trow>")));
  EXPECT_EQ(out.last(), QStringLiteral("</body></document>"));
}

class BookSummaryScriptTest : public testing::Test {
protected:
  QStringList Make()
  {
    TBookSummaryScript script;
    script.LoadPageLayout(*Settings());
    script.Summary = &Summary;
    QStringList out;
    script.Make(out);
    return out;
  }

  TPrintoutScope Scope;
  TBookSummary Summary;
};

TEST_F(BookSummaryScriptTest, PrintsTheTotalsAsHeld)
{
  Summary.Year = 2019u;
  Summary.Revenue = Currency::FromRaw(1000000000);  // 100 000,00
  Summary.OpeningStock = Currency::FromRaw(50000000);
  Summary.TotalCosts = Currency::FromRaw(1250000000);
  Summary.Income = Currency::FromRaw(-250000000);
  Settings()->SetCompanyVatid(QString());
  Printer().SetOrientation(TPrinterOrientation::poPortrait);
  const QStringList out = Make();
  EXPECT_EQ(Printer().Orientation(), TPrinterOrientation::poPortrait);
  const QStringList body = BodyLines(out);
  ASSERT_EQ(body.size(), 2);
  EXPECT_EQ(body[0], QString::fromUtf8("<p fontbold=\"on\">Obliczenie dochodu za rok 2019 dla Firma &amp; Syn NIP </p>"));
  const QString table = body[1];
  EXPECT_FALSE(out.join(QString()).contains(QStringLiteral("class=")));
  // Thirteen rows; revenue and costs twice; every amount printed, zeros too.
  EXPECT_EQ(table.count(QStringLiteral("<trow>")), 13);
  EXPECT_EQ(table.count(QStringLiteral("<tcell>100 000,00")), 1);
  EXPECT_EQ(table.count(QStringLiteral("<tcell padding-top=\"1.3ln\">100 000,00")), 1);
  EXPECT_EQ(table.count(QStringLiteral("<tcell>125 000,00")), 2);
  EXPECT_EQ(table.count(QStringLiteral("<tcell>0,00")), 5);
  EXPECT_TRUE(table.endsWith(QStringLiteral("Dochód (a - b)</tcell><tcell>-25 000,00</tcell></trow></table>")));

  const QString pdf = PdfTextOf(out, false);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("1\\) Przychód \\(kolumna 9\\)\\s+100 000,00")).match(pdf).hasMatch()) << pdf.toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("Dochód \\(a - b\\)\\s+-25 000,00")).match(pdf).hasMatch());
}

}  // namespace
