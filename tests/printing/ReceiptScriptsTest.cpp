#include "printing/ReceiptScripts.h"

#include "foundation/DateTime.h"
#include "foundation/MySettingsLayouts.h"
#include "ledger/CostUpdateReceipt.h"
#include "ledger/InternalReceipt.h"
#include "tests/printing/PrintoutTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Zkdataspace;

const QString Signature = QStringLiteral(
    "<div margin-top=\"8ln\" border-top=\"0.1mm\" height=\"1cm\" width=\"40%\" align=\"right\" padding-top=\"0.25cm\" "
    "textalign=\"center\">podpis wystawcy</div>");

class ReceiptScriptsTest : public testing::Test {
protected:
  ReceiptScriptsTest()
  {
    for (TBasicDocumentData* data : {Internal.DocumentData, CostUpdate.DocumentData}) {
      data->SeqNo = QStringLiteral("DW 3/2019");
      data->IssueDate = EncodeDate(2019, 3, 31);
    }
    Internal.ReceiptData->TransactionDate = EncodeDate(2019, 3, 30);
    Internal.ReceiptData->Title = QStringLiteral("Skup złomu");
    CostUpdate.ReceiptData->UpdateMonth = 3u;
    CostUpdate.ReceiptData->UpdateYear = 2019u;
    CostUpdate.ReceiptData->Amount = Currency::FromRaw(1234500000);
    CostUpdate.ReceiptData->Invoice = QStringLiteral("FV 12/2019");
    CostUpdate.ReceiptData->PaymentReceipt = QStringLiteral("WB 5");
  }

  template <class TScript, class TReceipt>
  QStringList Make(TReceipt& receipt, QString* title = nullptr)
  {
    TScript script;
    script.LoadPageLayout(*Settings());
    script.Receipt = &receipt;
    QStringList out;
    script.Make(out);
    if (title)
      *title = script.Title();
    return out;
  }

  TPrintoutScope Scope;
  TInternalReceipt Internal;
  TCostUpdateReceipt CostUpdate;
};

TEST_F(ReceiptScriptsTest, InternalReceiptOfASale)
{
  Internal.DocumentData->DocumentType = 2u;
  QString title;
  const QStringList body = BodyLines(Make<TInternalReceiptScript>(Internal, &title));
  EXPECT_EQ(title, QStringLiteral("DW 3/2019"));
  EXPECT_EQ(body, (QStringList{
                      QString::fromUtf8("<div class=\"h1\">DOWÓD WEWNĘTRZNY SPRZEDAŻY&#13;&#10;nr DW 3/2019</div>"),
                      QString::fromUtf8("<p>Data wystawienia: 2019-03-31</p><p>Data operacji: 2019-03-30&#13;&#10;</p>"
                                        "<p>Kwota: 0,00 PLN</p><p>Tytułem: Skup złomu</p>"),
                      Signature}));
}

TEST_F(ReceiptScriptsTest, RemarksParagraphOnlyWhenNotBlank)
{
  Internal.DocumentData->DocumentType = 1u;
  struct TCase { const char* Remarks; const char* Paragraph; };
  for (const TCase& c : {TCase{"", nullptr}, TCase{"  \t\r\n ", nullptr}, TCase{" uwaga ", "<p>&#13;&#10; uwaga </p>"}}) {
    SCOPED_TRACE(c.Remarks);
    Internal.DocumentData->Remarks = QString::fromUtf8(c.Remarks);
    const QStringList body = BodyLines(Make<TInternalReceiptScript>(Internal));
    ASSERT_EQ(body.size(), c.Paragraph ? 4 : 3);
    if (c.Paragraph) {
      EXPECT_EQ(body[2], QString::fromUtf8(c.Paragraph));
    }
    EXPECT_EQ(body.last(), Signature);
  }
}

TEST_F(ReceiptScriptsTest, CostUpdateKinds)
{
  const QString decrease = QString::fromUtf8(
      "<p>Miesiąc zmniejszenia kosztów / zwiększenia przychodów: 03.2019&#13;&#10;</p><p>&#13;&#10;Kwota zmniejszenia "
      "kosztów / zwiększenia przychodów: 123 450,00 PLN</p><p>Faktura / rachunek / umowa, z której wynika kwota: FV "
      "12/2019</p>");
  struct TCase { quint32 Kind; const char* Heading; QString Lines; };
  const TCase cases[] = {
      {3, "DOWÓD ZMNIEJSZENIA KOSZTÓW  / ZWIĘKSZENIA PRZYCHODÓW", decrease},
      {5, "DOWÓD ZMNIEJSZENIA KOSZTÓW  / ZWIĘKSZENIA PRZYCHODÓW", decrease},
      {4, "DOWÓD ZWIĘKSZENIA KOSZTÓW",
       QString::fromUtf8("<p>Miesiąc zwiększenia kosztów: 03.2019&#13;&#10;</p><p>&#13;&#10;Kwota zwiększenia kosztów: "
                         "123 450,00 PLN</p><p>Faktura / rachunek / umowa, z której wynika kwota: FV 12/2019</p>"
                         "<p>&#13;&#10;Dowód uregulowania zobowiązania: WB 5</p>")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    CostUpdate.DocumentData->DocumentType = c.Kind;
    const QStringList body = BodyLines(Make<TCostUpdateReceiptScript>(CostUpdate));
    ASSERT_EQ(body.size(), 4);
    EXPECT_EQ(body[0], QStringLiteral("<div class=\"h1\">%1&#13;&#10;nr DW 3/2019</div>").arg(QString::fromUtf8(c.Heading)));
    EXPECT_EQ(body[1], QStringLiteral("<p>Data wystawienia: 2019-03-31</p>"));
    EXPECT_EQ(body[2], c.Lines);
    EXPECT_EQ(body[3], Signature);
  }
}

TEST_F(ReceiptScriptsTest, BothReceiptsFollowTheSharedLayout)
{
  TPageLayoutParams& layout = Settings()->InternalReceiptLayout();
  layout.SetFontName(QStringLiteral("Courier New"));
  layout.SetFontSize(20);
  layout.SetMarginLeft(30);
  for (const QStringList& out : {Make<TInternalReceiptScript>(Internal), Make<TCostUpdateReceiptScript>(CostUpdate)}) {
    const QString all = out.join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("<class name=\"h1\" fontsize=\"26pt\" fontbold=\"on\" margin-bottom=\"1ln\" />")));
    EXPECT_TRUE(all.contains(QStringLiteral("padding-left=\"30mm\"")));
    EXPECT_TRUE(all.contains(QStringLiteral("fontface=\"Courier New\" fontsize=\"20\"")));
  }
}

TEST_F(ReceiptScriptsTest, ReceiptsToPdf)
{
  Internal.DocumentData->DocumentType = 1u;
  Internal.ReceiptData->Amount = Currency::FromRaw(9876543200);
  CostUpdate.DocumentData->DocumentType = 4u;
  const QString internal = PdfTextOf(Make<TInternalReceiptScript>(Internal), false);
  for (const char* key : {"DOWÓD WEWNĘTRZNY ZAKUPU", "nr DW 3/2019", "Kwota: 987 654,32 PLN", "Tytułem: Skup złomu", "podpis wystawcy"})
    EXPECT_TRUE(internal.contains(QString::fromUtf8(key))) << key << internal.toStdString();
  const QString costUpdate = PdfTextOf(Make<TCostUpdateReceiptScript>(CostUpdate), false);
  for (const char* key : {"DOWÓD ZWIĘKSZENIA KOSZTÓW", "Miesiąc zwiększenia kosztów: 03.2019", "123 450,00 PLN",
                          "Dowód uregulowania zobowiązania: WB 5"})
    EXPECT_TRUE(costUpdate.contains(QString::fromUtf8(key))) << key << costUpdate.toStdString();
}

}  // namespace
