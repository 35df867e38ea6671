// A sale document built from an order takes its row texts from the document
// language the order names and leaves the GUI language active afterwards.
#include "foundation/DateTime.h"
#include "foundation/Languages.h"
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RyOrders.h"
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RySaleDocuments.h"

#include "TalveroTestSupport.h"
#include "TranslationTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Rydataspace;

namespace {

// The registers are emptied on both sides of a test, so it neither sees records of an earlier one
// nor leaves its own behind. On the way out this happens before the base class tears down.
class SiblingDocumentLanguageTest : public TalveroTest::TalveroFixture {
protected:
  void SetUp() override
  {
    TalveroFixture::SetUp();
    GUILanguages().Clear();
    DocLanguages().Clear();
  }

  void TearDown() override
  {
    GUILanguages().Clear();
    DocLanguages().Clear();
    TalveroFixture::TearDown();
  }
};

TEST_F(SiblingDocumentLanguageTest, SettlementRowsAreNamedInTheOrdersDocumentLanguage)
{
  LoadEmbeddedGUILang(1, QList<int32_t>{10302, 10002, 10202});
  TLanguageRecord* gui = GUILanguages().FindByCode(1);
  ASSERT_TRUE(gui->Activate());
  ASSERT_TRUE(gui->Load());

  QTemporaryDir dir;
  TranslationTest::WriteFile(dir.filePath("en.lng"),
                             TranslationTest::Language("[INVOICE]\nPartialSettlementItem=Advance %s of %s\n", "EN",
                                                       "English"));
  auto* english = new TLanguageRecord;
  english->SetFileName(QFile::encodeName(dir.filePath("en.lng")));
  english->SetCode(7);
  // The document language needs a shell of its own. Loaded into the GUI language's shell, it would
  // replace those texts.
  english->SetDLLIndex(VRT_CreateNewShell());
  DocLanguages().Add(english);
  ASSERT_TRUE(english->Activate());
  ASSERT_TRUE(english->Load());
  // The GUI language is active again before the build, so an English row name can only come from a
  // switch made during the build.
  ASSERT_TRUE(ActivateGUILang(1));

  TRyFactoryScope scope;
  TOrder order;
  // Matches the code given to the English record above. This number is the only link between the
  // order and its language.
  order.GetDocumentData()->DocumentLanguage = 7U;
  order.GetOrderData()->CalculationKind = 1U;
  TRegularInvoice advance;
  // This number fills the first "%s" of "Advance %s of %s".
  advance.GetDocumentData()->Number = QStringLiteral("FZ/1");
  advance.GetDocumentData()->IssueDate = EncodeDate(2026, 5, 4);
  advance.GetInvoiceData()->CalculationMode = 1U;
  advance.GetInvoiceData()->SettlementMode = 2U;
  auto* row = dynamic_cast<TRegInvoiceRecord*>(advance.GetRecords()->AddNewItem());
  row->GetProduct()->PriceBasis = 1U;
  row->GetProduct()->NetPrice = Currency(100.0);
  row->GetProduct()->VatRate.SetValue(23.0);
  row->SetQuantity(1.0);
  TOrderContext context(&order);
  context.AddDocument(&advance);

  TRegularInvoice final;
  TOrderSettlementParameters parameters;
  parameters.Context = &context;
  parameters.Mode = 3;
  parameters.FinalRows = 2;
  parameters.RowSource = 2;
  ASSERT_TRUE(final.BuildPartialSettlementItems(parameters));

  ASSERT_EQ(final.GetRecords()->GetActiveCount(), 1);
  const QString name = final.GetRecords()->GetActiveRecordAt(0)->GetProduct()->Name;
  // The check stops before the second placeholder, so the test does not depend on how that value
  // is written.
  EXPECT_TRUE(name.startsWith(QStringLiteral("Advance FZ/1 of "))) << name.toStdString();
  // The build has to undo its own switch, or the program's windows would go on in the document's
  // language.
  EXPECT_EQ(VRT_GetActiveShell(), gui->GetDLLIndex()) << "the GUI language is active again";
}

} // namespace
