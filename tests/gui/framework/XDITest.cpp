// The window manager in both views over the customers list of a real
// ledger store: modal windows reused, MDI children with View-menu entries,
// the mode switch, closing all and refreshing.
#include "gui/framework/xdi/XDI.h"

#include "tests/gui/framework/ListWindowFixture.h"
#include "tests/support/WindowKit.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

using namespace FrameworkTest;

// A list window that counts its queries and may refuse to close.
class TCountingListWnd : public TTestCustomersListWnd {
  Q_OBJECT
public:
  TCountingListWnd()
  {
    FQuery->OnAfterExecute = [this](TSelectQuery*) { ++Queries; };
  }
  int Queries = 0;
  bool Refuse = false;

protected:
  void FormCloseQuery(bool& canClose) override { canClose = !Refuse; }
};

// Any other window of the program: it only sees the mode switch's hooks.
class TProbeWnd : public TBaseForm {
  Q_OBJECT
public:
  TProbeWnd() { InitForm(); }
  void OnBeforeXDIChange() override { ++Before; }
  void OnXDIChanged() override { ++After; }
  int Before = 0;
  int After = 0;
};

class XDITest : public ListWindowTest {
protected:
  XDITest()
  {
    Main.setCentralWidget(Area);
    Main.resize(1000, 700);
    Main.show();
    Xdi.SetMdiArea(Area);
    Xdi.SetWindowMenu(ViewMenu);
    Xdi.FInitialized = false;
  }
  ~XDITest() override
  {
    // Every managed window goes, whatever the test left.
    Xdi.FInitialized = false;
    Xdi.SetMode(0);
    Xdi.SetWindowMenu(nullptr);
    Xdi.SetMdiArea(nullptr);
  }
  void Show(TObjectListBaseWnd*& var) { Xdi.ShowForm(FormClassOf<TCountingListWnd>(), &var, 0); }
  static TCountingListWnd* Counting(TObjectListBaseWnd* form) { return qobject_cast<TCountingListWnd*>(form); }
  static void DeleteLater() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  TXDI& Xdi = GetXDI();
  QMainWindow Main;
  QMdiArea* Area = new QMdiArea;
  QMenu* ViewMenu = Main.menuBar()->addMenu(QStringLiteral("Widok"));
  TObjectListBaseWnd* Customers = nullptr;
  TObjectListBaseWnd* Others = nullptr;
};

TEST_F(XDITest, SimpleViewShowsModallyAndReusesTheHiddenWindow)
{
  Xdi.SetMode(0);
  Runs.Actions.push_back([this](TBaseForm& form) {
    EXPECT_EQ(&form, Customers);
    EXPECT_EQ(Counting(Customers)->SelectResultFrame->GetRecordCount(), 3);
    WindowKit::SaveScreenshot(form, QStringLiteral("XDI-SimpleView"));
    qobject_cast<TObjectListBaseWndEx*>(Customers)->BClose->click();
  });
  Show(Customers);
  ASSERT_NE(Customers, nullptr);
  ASSERT_EQ(Runs.Calls.size(), 1u);
  EXPECT_FALSE(Runs.Calls[0].LeftOpen);
  EXPECT_FALSE(Customers->isVisible());
  EXPECT_EQ(Xdi.FormCount(), 1) << "a closed window stays for the next use";
  EXPECT_TRUE(ViewMenu->actions().isEmpty());
  EXPECT_EQ(Customers->MdiSubWindow(), nullptr);

  TObjectListBaseWnd* first = Customers;
  Show(Customers);
  EXPECT_EQ(Customers, first);
  EXPECT_EQ(Counting(Customers)->Queries, 2) << "queried again";
  EXPECT_EQ(Xdi.FormCount(), 1);
  EXPECT_TRUE(Xdi.CloseAll()) << "ends although closing keeps the record";
  Xdi.RefreshWindows();
  EXPECT_EQ(Counting(Customers)->Queries, 2) << "no refresh of the simple view";
}

TEST_F(XDITest, AdvancedViewListsEveryWindowInTheViewMenu)
{
  Xdi.SetMode(1);
  Show(Customers);
  ASSERT_NE(Customers, nullptr);
  EXPECT_TRUE(Runs.Calls.empty()) << "no modal run";
  ASSERT_NE(Customers->MdiSubWindow(), nullptr);
  EXPECT_EQ(Customers->MdiSubWindow()->mdiArea(), Area);
  const QSize client = Area->viewport()->size();
  EXPECT_LE(Customers->MdiSubWindow()->width(), client.width());
  EXPECT_GE(Customers->MdiSubWindow()->x(), 0);
  ASSERT_EQ(ViewMenu->actions().size(), 1);
  EXPECT_EQ(ViewMenu->actions()[0]->text(), QStringLiteral("Kontrahenci"));

  Show(Others);
  ASSERT_EQ(ViewMenu->actions().size(), 2);
  WindowKit::SaveScreenshot(Main, QStringLiteral("XDI-AdvancedView"));

  // A second ShowForm only brings the window up: no new query.
  Show(Customers);
  EXPECT_EQ(Counting(Customers)->Queries, 1);
  EXPECT_EQ(Area->activeSubWindow(), Customers->MdiSubWindow());

  // The entry brings its window to the front; captions rename it.
  ViewMenu->actions()[1]->trigger();
  EXPECT_EQ(Area->activeSubWindow(), Others->MdiSubWindow());
  Others->SetWindowCaption(QStringLiteral("Kontrahenci (2)"));
  EXPECT_EQ(ViewMenu->actions()[1]->text(), QStringLiteral("Kontrahenci (2)"));

  Xdi.RefreshWindows();
  EXPECT_EQ(Counting(Customers)->Queries, 2);

  // Closing frees the window and its entry and clears the variable.
  const QPointer<TObjectListBaseWnd> closed = Customers;
  qobject_cast<TObjectListBaseWndEx*>(Customers)->BClose->click();
  DeleteLater();
  EXPECT_TRUE(closed.isNull());
  EXPECT_EQ(Customers, nullptr);
  ASSERT_EQ(ViewMenu->actions().size(), 1);
  EXPECT_EQ(Xdi.FormCount(), 1);
  Show(Customers);
  EXPECT_NE(Customers, nullptr) << "opened again, as a new window";
}

TEST_F(XDITest, ModeSwitchTearsDownEveryManagedWindow)
{
  TProbeWnd probe;
  Xdi.SetMode(0);
  EXPECT_EQ(probe.Before, 1) << "the first call runs the hooks although the mode stays";
  EXPECT_EQ(probe.After, 1);
  Xdi.SetMode(0);
  EXPECT_EQ(probe.After, 1);

  Xdi.SetMode(1);
  Show(Customers);
  Show(Others);
  const QPointer<TObjectListBaseWnd> first = Customers;
  const QPointer<TObjectListBaseWnd> second = Others;
  Xdi.SetMode(0);
  EXPECT_TRUE(first.isNull());
  EXPECT_TRUE(second.isNull());
  EXPECT_EQ(Customers, nullptr);
  EXPECT_EQ(Others, nullptr);
  EXPECT_TRUE(ViewMenu->actions().isEmpty());
  EXPECT_EQ(Xdi.FormCount(), 0);
  EXPECT_TRUE(Area->subWindowList().isEmpty());
  EXPECT_EQ(probe.After, 3);

  Show(Customers);
  EXPECT_NE(Customers, nullptr);
  EXPECT_EQ(Customers->MdiSubWindow(), nullptr) << "back as a separate window";
  Xdi.SetMode(1);
  EXPECT_EQ(Customers, nullptr);
}

TEST_F(XDITest, CloseAllStopsAtAWindowThatRefuses)
{
  Xdi.SetMode(1);
  Show(Customers);
  Show(Others);
  Counting(Customers)->Refuse = true;
  EXPECT_FALSE(Xdi.CloseAll());
  EXPECT_TRUE(Customers->isVisible());
  EXPECT_TRUE(Others->isVisible());
  EXPECT_EQ(Xdi.FormCount(), 2);

  Counting(Customers)->Refuse = false;
  EXPECT_TRUE(Xdi.CloseAll());
  DeleteLater();
  EXPECT_EQ(Customers, nullptr);
  EXPECT_EQ(Others, nullptr);
  EXPECT_EQ(Xdi.FormCount(), 0);
  EXPECT_TRUE(ViewMenu->actions().isEmpty());
}

}  // namespace

#include "XDITest.moc"
