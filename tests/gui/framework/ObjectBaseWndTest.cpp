// The object edit window base over a customer of a real ledger store: the
// edit modes, insert then update, the read-only caption and printing that
// is not there yet.
#include "gui/framework/edit/ObjectBaseWnd.h"

#include "gui/framework/edit/DocumentPrinting.h"
#include "tests/gui/framework/ListWindowFixture.h"
#include "tests/support/WindowKit.h"

#include <stdexcept>

namespace {

using namespace FrameworkTest;

using ObjectBaseWndTest = ListWindowTest;

TEST_F(ObjectBaseWndTest, NewObjectIsInsertedOnceAndUpdatedAfter)
{
  EditWnd.FObjectId = 0;
  EditWnd.SetMode(1);
  EXPECT_TRUE(EditWnd.BSave->isEnabled());
  EXPECT_EQ(EditWnd.windowTitle(), QStringLiteral("Kontrahent"));
  EditWnd.EName->setText(QStringLiteral("Nowy"));
  ASSERT_TRUE(EditWnd.SaveObject());
  const std::uint32_t id = EditWnd.FObjectId;
  EXPECT_NE(id, 0u);
  EditWnd.EName->setText(QStringLiteral("Nowy 2"));
  ASSERT_TRUE(EditWnd.SaveObject());
  EXPECT_EQ(EditWnd.FObjectId, id);
  EXPECT_EQ(EditWnd.Inserts, 1);
  EXPECT_EQ(Company.CustomerCount(), 4);
  EXPECT_EQ(Company.CustomerName(id), QStringLiteral("Nowy 2"));

  // A stored object is loaded into the controls.
  EditWnd.FObjectId = IdB;
  EditWnd.SetMode(1);
  EXPECT_EQ(EditWnd.EName->text(), QStringLiteral("Beta S.A."));
  EXPECT_FALSE(EditWnd.FPrinted);
}

TEST_F(ObjectBaseWndTest, CallersObjectInMemoryIsCheckedButNotStored)
{
  Zkdataspace::TCustomer customer;
  customer.Name = QStringLiteral("W pamięci");
  EditWnd.FExternalObject = &customer;
  EditWnd.SetMode(2);
  EXPECT_EQ(EditWnd.FObject, &customer);
  EditWnd.EName->setText(QStringLiteral("Zmieniony"));
  ASSERT_TRUE(EditWnd.SaveObject());
  EXPECT_EQ(customer.Name.AsString(), QStringLiteral("Zmieniony"));
  EXPECT_EQ(customer.Id, 0u);
  EXPECT_EQ(Company.CustomerCount(), 3);
  EditWnd.EName->clear();
  EXPECT_FALSE(EditWnd.SaveObject()) << "still validated";
}

// The window lets go of a lent object when the lending ends, also when the
// run throws: a later closing of the window, without a new caller, reaches
// no object that is gone.
TEST_F(ObjectBaseWndTest, LentObjectIsLetGoWhenTheLendingEnds)
{
  for (const bool throws : {false, true}) {
    try {
      Zkdataspace::TCustomer customer;
      const TLentObject lent(EditWnd, &customer);
      EditWnd.SetMode(2);
      EXPECT_EQ(EditWnd.FObject, &customer);
      if (throws) throw std::runtime_error("run failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(EditWnd.FExternalObject, nullptr) << throws;
    EXPECT_EQ(EditWnd.FObject, nullptr) << throws;
  }
  EditWnd.show();
  EditWnd.BCancel->click();
  EXPECT_FALSE(EditWnd.isVisible());
}

TEST_F(ObjectBaseWndTest, ReadOnlyObjectCannotBeSaved)
{
  Zkdataspace::TCustomer customer;
  customer.Name = QStringLiteral("Tylko do odczytu");
  customer.ReadOnly = true;
  EditWnd.FExternalObject = &customer;
  EditWnd.SetMode(2);
  EXPECT_FALSE(EditWnd.BSave->isEnabled());
  EXPECT_EQ(EditWnd.windowTitle(), QStringLiteral("Kontrahent [TYLKO ODCZYT]"));
  Runs.Actions.push_back([this](TBaseForm&) {
    EditWnd.SetModalResult(mrOk);
    EXPECT_TRUE(EditWnd.isVisible()) << "a close with OK is refused";
    EditWnd.BCancel->click();
  });
  EXPECT_EQ(RunModal(EditWnd), mrCancel);
  EXPECT_FALSE(Runs.Calls.at(0).LeftOpen);
}

// Translated as the generic edit window, whose section includes the base's.
TEST_F(ObjectBaseWndTest, WindowIsTranslatedAndFits)
{
  EditWnd.setObjectName(QStringLiteral("ObjectBaseWndEx"));
  ASSERT_TRUE(Texts.Translate(&EditWnd));
  EXPECT_EQ(EditWnd.BSave->text(), QStringLiteral("Zapisz"));
  EXPECT_EQ(EditWnd.BCancel->text(), QStringLiteral("Anuluj"));
  EditWnd.FObjectId = IdA;
  EditWnd.SetMode(1);
  WindowKit::ShowForTest(EditWnd);
  WindowKit::ExpectNoCutText(EditWnd);
  WindowKit::ExpectFitsSmallScreen(EditWnd);
  WindowKit::SaveScreenshot(EditWnd, QStringLiteral("ObjectBaseWndEx"));
}

TEST_F(ObjectBaseWndTest, EnableControlsReachesTheControlsButNotTheirContainers)
{
  QWidget parent;
  auto* group = new QWidget(&parent);
  auto* inner = new QLineEdit(group);
  (new QVBoxLayout(group))->addWidget(inner);
  auto* direct = new QPushButton(&parent);
  EditWnd.EnableControls(&parent, false);
  EXPECT_FALSE(group->testAttribute(Qt::WA_Disabled)) << "a container keeps its own state";
  EXPECT_TRUE(inner->testAttribute(Qt::WA_Disabled));
  EXPECT_TRUE(direct->testAttribute(Qt::WA_Disabled));
  EditWnd.EnableControls(&parent, true);
  EXPECT_TRUE(inner->isEnabled());
}

// Printing is built later: until then the window neither prints nor
// pretends to, and PDF output says it cannot run.
TEST_F(ObjectBaseWndTest, WithoutPrintingNothingIsPrinted)
{
  EXPECT_FALSE(TObjectBaseWnd::PrintingAvailable());
  EditWnd.FObjectId = IdA;
  EditWnd.SetMode(1);
  EditWnd.Print(false, false);
  EditWnd.Preview(false, false);
  EXPECT_FALSE(EditWnd.FPrinted);
  EditWnd.ExportPdf(false, false, true, false, false);
  EXPECT_FALSE(EditWnd.FPrinted);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, Texts.GetText("OBJECTBASEWND", "ErrorDoPDF"));
}

}  // namespace
