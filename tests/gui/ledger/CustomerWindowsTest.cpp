// The customer editor (what it refuses, the overwrite question of a
// duplicate), the pick window behind the entry editors' customer block (by
// name, by NIP, cancelled) and the customers list (caption counts, filters,
// add, open and delete).
#include "gui/ledger/CustomerWnd.h"
#include "gui/ledger/CustomersListWnd.h"
#include "gui/ledger/CustomersPickWnd.h"

#include "gui/filters/ListAutoSearchFilterWnd.h"
#include "gui/filters/ListFilterWnd.h"
#include "gui/filters/ListMultifilterWnd.h"
#include "gui/framework/lists/ListMultifilterPickerWnd.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/ledger/CustomerFrame.h"
#include "ledger/Customer.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Zkdataspace::TCustomer;

class CustomerWindowsTest : public testing::Test {
protected:
  // The stored customer, read back.
  std::unique_ptr<TCustomer> Read(std::uint32_t id)
  {
    // A fresh object is loaded by id, so the checks see what was stored and not what the editor
    // still holds.
    auto customer = std::make_unique<TCustomer>();
    customer->Id = id;
    customer->Load(0);
    return customer;
  }
  // Types the three fields and saves as the user does; true when the editor
  // closed with OK.
  bool Save(TCustomerWnd& window, const QString& name, const QString& address, const QString& nip)
  {
    window.EName->setText(name);
    window.MAddress->setPlainText(address);
    window.ENIP->setText(nip);
    // The real button is pressed, so the editor's own checks and questions run. Queue the answers
    // to them in Boxes.Answers before calling Save().
    window.BSave->click();
    // Both halves are needed: a refused save leaves the window visible, and a window closed in
    // another way would be hidden without mrOk.
    return window.isHidden() && window.result() == mrOk;
  }
  void OpenEditor(TCustomerWnd& window, std::uint32_t id)
  {
    // Id 0 opens the editor for a customer not stored yet; the id of a stored one brings up its
    // data.
    window.FObjectId = id;
    window.SetMode(1);
    WindowKit::ShowForTest(window);
  }

  WindowTest::TBuiltinTexts Texts;
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
};

TEST_F(CustomerWindowsTest, EditorKeepsOnlyAnIdentifiedCustomer)
{
  TCustomerWnd window;
  Texts.Translate(&window);
  struct TCase {
    const char* Name;
    const char* Address;
    const char* Nip;
    bool Stored;
  };
  // Each row gives the three fields as typed and whether the editor should accept them. The
  // accepted rows are the first and the last, which is where the two saves checked after the loop
  // come from.
  const TCase cases[] = {
      {"", "", "526-025-02-74", true},        // a NIP alone is enough
      {"Jan Nowak", "", "", false},           // a name needs an address
      {"", "ul. Polna 1", "", false},         // and an address a name
      {"   ", " \n ", "  ", false},           // blanks count as missing
      {" Sklep Nowy ", "ul. Leśna 2\nKraków", "", true},
  };
  int stored = 0;
  for (const TCase& c : cases) {
    // The box record is shared by all rows, so it is emptied to let the counts below speak for one
    // row.
    Boxes.Calls.clear();
    OpenEditor(window, 0);
    const bool saved = Save(window, QString::fromUtf8(c.Name), QString::fromUtf8(c.Address), QString::fromUtf8(c.Nip));
    EXPECT_EQ(saved, c.Stored) << c.Name << "|" << c.Nip;
    if (c.Stored) {
      ++stored;
      EXPECT_TRUE(Boxes.Calls.empty());
    } else {
      ASSERT_EQ(Boxes.Calls.size(), 1u) << c.Name;
      EXPECT_EQ(Boxes.Calls[0].Text,
                QStringLiteral("Należy podać albo nazwę i adres, albo co najmniej NIP kontrahenta."));
      EXPECT_TRUE(window.isVisible());
      // A refused editor is still open. It is hidden here so that the next row starts from a
      // closed window.
      window.hide();
    }
    // Checked after refused rows too, so a refusal that still stored something would show. The
    // count runs 1, 1, 1, 1, 2.
    EXPECT_EQ(Company.CustomerCount(), stored);
  }
  EXPECT_EQ(Company.Saves, 2);
  // After a save FObjectId holds the id of the stored customer, and the last row was a stored one,
  // so this reads "Sklep Nowy" back.
  const auto last = Read(window.FObjectId);
  // The row typed spaces around the name; they are gone from the stored value.
  EXPECT_EQ(last->Name.AsString(), QStringLiteral("Sklep Nowy"));
  EXPECT_EQ(last->Address.AsString(), QStringLiteral("ul. Leśna 2\nKraków"));  // the lines stay

  OpenEditor(window, window.FObjectId);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Kontrahent"));
  EXPECT_EQ(window.EName->text(), QStringLiteral("Sklep Nowy"));
  WindowKit::SaveScreenshot(window);
  WindowKit::ExpectNoCutText(window);
  WindowKit::ExpectFitsSmallScreen(window);
  WindowTest::ExpectKeysNameComponents(window, "CUSTOMERWND");
}

// A mistyped domestic NIP is kept only when the user confirms it; a valid
// one, a foreign one and none at all ask nothing.
TEST_F(CustomerWindowsTest, ASuspectNipIsKeptOnlyAfterYes)
{
  TCustomerWnd window;
  OpenEditor(window, 0);
  Boxes.Answers = {IDNO};
  // The check digit is wrong: 5, 2, 6, 0, 2, 5, 0, 2, 7 weighted by 6, 5, 7, 2, 3, 4, 5, 6, 7 add
  // up to 169, and 169 mod 11 is 4, so the number must end in 4 and not in 5. The address is
  // empty, yet the editor does not complain of it, since a NIP is given; the one question is about
  // the number.
  EXPECT_FALSE(Save(window, QStringLiteral("Hurtownia"), QString(), QStringLiteral("PL 526-025-02-75")));
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text,
            QStringLiteral("„PL 526-025-02-75” nie jest prawidłowym numerem NIP (10 cyfr z poprawną cyfrą kontrolną, "
                           "bez prefiksu albo z prefiksem PL). Zapisać kontrahenta mimo to?"));
  // Enter keeps the editor on the NIP.
  EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(Boxes.Calls[0].Flags), IDNO);
  EXPECT_TRUE(window.isVisible());
  // After No the user lands in the field to correct.
  EXPECT_EQ(window.focusWidget(), window.ENIP);
  EXPECT_EQ(Company.CustomerCount(), 0);

  Boxes.Answers = {IDYES};
  // The same open window is saved again without reopening it, so the Yes applies to the input that
  // was just refused.
  ASSERT_TRUE(Save(window, QStringLiteral("Hurtownia"), QString(), QStringLiteral("PL 526-025-02-75")));
  EXPECT_EQ(Company.CustomerCount(), 1);

  // The first number has the correct check digit 4 behind its PL prefix; the second has a foreign
  // prefix, so the domestic rule does not apply to it.
  for (const char* nip : {"PL 526-025-02-74", "DE123456789"}) {
    Boxes.Calls.clear();
    OpenEditor(window, 0);
    // The number doubles as the name, which keeps these customers distinct from each other and
    // from "Hurtownia". A repeated name would bring up the duplicate question and spoil the check
    // for no boxes.
    ASSERT_TRUE(Save(window, QString::fromUtf8(nip), QString(), QString::fromUtf8(nip)));
    EXPECT_TRUE(Boxes.Calls.empty()) << nip;
  }
}

TEST_F(CustomerWindowsTest, DuplicateIsOverwrittenOnlyAfterYes)
{
  const std::uint32_t stored = Company.AddCustomer(QStringLiteral("Hurtownia Bałtyk"), QStringLiteral("5260250274"));
  const QString question = QStringLiteral(
      "W bazie danych istnieje już kontrahent o takim samym NIP-ie lub nazwie. Nadpisać go aktualnie edytowanym?");
  TCustomerWnd window;
  OpenEditor(window, 0);

  Boxes.Answers = {IDNO};
  // The name differs from the stored one, so the match comes from the NIP alone: without the dash
  // and the spaces, "526-025 02 74" is the stored 5260250274.
  EXPECT_FALSE(Save(window, QStringLiteral("Bałtyk S.A."), QString(), QStringLiteral("526-025 02 74")));
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, question);
  EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, MB_DEFBUTTON2) << "Enter keeps the stored customer";
  EXPECT_TRUE(window.isVisible());  // the input stays for another try
  EXPECT_EQ(window.EName->text(), QStringLiteral("Bałtyk S.A."));
  EXPECT_EQ(Company.CustomerCount(), 1);
  EXPECT_EQ(Company.CustomerName(stored), QStringLiteral("Hurtownia Bałtyk"));
  // Customers put in by AddCustomer() are not counted in Saves, so 0 means that the editor wrote
  // nothing.
  EXPECT_EQ(Company.Saves, 0);

  Boxes.Answers = {IDYES};
  ASSERT_TRUE(Save(window, QStringLiteral("Bałtyk S.A."), QString(), QStringLiteral("526-025 02 74")));
  EXPECT_EQ(Company.CustomerCount(), 1);
  // Overwriting removes the old record and does not reuse its id: the name is found under the
  // editor's FObjectId, while the old id yields nothing. One customer added and one removed leaves
  // the count at 1.
  EXPECT_TRUE(Company.CustomerName(stored).isEmpty());
  EXPECT_EQ(Company.CustomerName(window.FObjectId), QStringLiteral("Bałtyk S.A."));
  EXPECT_EQ(Company.Saves, 1);

  // A stored customer renamed to another one's name (neither has a NIP) is
  // a duplicate too.
  const std::uint32_t first = Company.AddCustomer(QStringLiteral("Sklep Nowy"), QString());
  // Both are stored without a NIP, which leaves the name as the only thing that can match.
  const std::uint32_t second = Company.AddCustomer(QStringLiteral("Sklep Stary"), QString());
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  OpenEditor(window, second);
  // The address is filled in because a customer without a NIP needs both a name and an address;
  // otherwise the save would stop before the duplicate question.
  ASSERT_TRUE(Save(window, QStringLiteral("Sklep Nowy"), QStringLiteral("ul. Polna 1"), QString()));
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Company.CustomerName(first).isEmpty());
  // The edited customer keeps its id and the one whose name it took is gone.
  EXPECT_EQ(Company.CustomerName(second), QStringLiteral("Sklep Nowy"));
}

// Wires a customer block to a real pick window. The block's buttons call the PickCustomer hook,
// the hook runs Pick, and the chosen data ends up in Entry and in the block's fields, with
// OnChange counted in Changes.
class CustomerPickTest : public CustomerWindowsTest {
protected:
  CustomerPickTest()
  {
    Texts.Translate(&Pick);
    Texts.Translate(&Frame);
    // The column passed on by the block decides whether the window searches by name or by NIP.
    LedgerHooks().PickCustomer = [this](std::uint32_t column, TCustomer& picked) { return Pick.Pick(column, picked); };
    Frame.Customer = &Entry;
    Frame.OnChange = [this](TCustomerFrame*) { ++Changes; };
    Frame.UpdateControls();
  }
  // The hook is global and its lambda captures this fixture, so it has to be cleared before the
  // fixture goes away.
  ~CustomerPickTest() override { LedgerHooks().PickCustomer = nullptr; }

  TCustomersPickWnd Pick;
  TCustomerFrame Frame;
  TCustomer Entry;
  int Changes = 0;
};

TEST_F(CustomerPickTest, PicksByNameOrByNipThroughTheOneSearchField)
{
  Company.AddCustomer(QStringLiteral("Hurtownia Bałtyk"), QStringLiteral("5260250274"));
  const std::uint32_t wanted = Company.AddCustomer(QStringLiteral("Sklep Nowy"), QStringLiteral("1112223344"));
  // A name already in the entry must not narrow the pick window: the search box is expected empty
  // and both customers listed.
  Entry.Name = QStringLiteral("stary");
  Frame.ObjectToControls();

  Runs.Actions.push_back([](TBaseForm& form) {
    auto& pick = static_cast<TCustomersPickWnd&>(form);
    EXPECT_EQ(pick.windowTitle(), QStringLiteral("Kontrahenci"));
    EXPECT_TRUE(pick.NIPFilter->isVisible());
    EXPECT_FALSE(pick.NameFilter->isVisible());
    EXPECT_TRUE(pick.NIPFilter->GetFilterWnd()->EValue->text().isEmpty());
    EXPECT_FALSE(pick.SelectResultFrame->GetMultiSelect());
    EXPECT_EQ(pick.SelectResultFrame->GetRecordCount(), 2);
    pick.NIPFilter->GetFilterWnd()->EValue->setText(QStringLiteral("1112"));
    // Setting the text filters at once, with no button pressed: "1112" fits 1112223344 and not
    // 5260250274.
    EXPECT_EQ(pick.SelectResultFrame->GetRecordCount(), 1);
    WindowKit::SaveScreenshot(pick);
    WindowKit::ExpectNoCutText(pick);
    WindowKit::ExpectFitsSmallScreen(pick);
    WindowTest::ExpectKeysNameComponents(pick, "CUSTOMERSPICKWND");
    // Row 0 is the wanted customer because the filter has left a single row.
    pick.SelectResultFrame->SelectRow(0);
    pick.BPick->click();
  });
  Frame.SBNIP->click();
  // One pick reports one change, although both the name and the NIP were replaced.
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Frame.EName->text(), QStringLiteral("Sklep Nowy"));
  EXPECT_EQ(Frame.ENIP->text(), QStringLiteral("1112223344"));
  EXPECT_EQ(Entry.Name.AsString(), QStringLiteral("Sklep Nowy"));
  EXPECT_EQ(Entry.Id, 0u);  // the entry's own customer keeps its identity
  (void)wanted;

  // By name the text typed before is gone and the NIP field hidden.
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& pick = static_cast<TCustomersPickWnd&>(form);
    EXPECT_TRUE(pick.NameFilter->isVisible());
    EXPECT_FALSE(pick.NIPFilter->isVisible());
    // The same window object is shown a second time, so the full count of 2 proves that "1112"
    // from the first run no longer filters.
    EXPECT_EQ(pick.SelectResultFrame->GetRecordCount(), 2);
    // Lower case finds "Hurtownia Bałtyk", and the match need not be at the start of the name.
    pick.NameFilter->GetFilterWnd()->EValue->setText(QStringLiteral("bałtyk"));
    ASSERT_EQ(pick.SelectResultFrame->GetRecordCount(), 1);
    pick.SelectResultFrame->SelectRow(0);
    pick.BPick->click();
  });
  Frame.SBName->click();
  // The counter runs on from the first pick and is not reset in between.
  EXPECT_EQ(Changes, 2);
  EXPECT_EQ(Frame.EName->text(), QStringLiteral("Hurtownia Bałtyk"));
}

// A bookkeeper without a mouse: typing narrows the list, Return in the
// search field takes the keys to the rows without closing the window, the
// arrows move, typing in the rows goes on in the field, Enter picks.
TEST_F(CustomerPickTest, TypingTheArrowsAndEnterPickACustomer)
{
  Company.AddCustomer(QStringLiteral("Hurtownia Bałtyk"), QStringLiteral("5260250274"));
  Company.AddCustomer(QStringLiteral("Sklep Nowy"), QStringLiteral("1112223344"));
  Company.AddCustomer(QStringLiteral("Sklep Stary"), QString());
  Company.AddCustomer(QStringLiteral("Sklep Zielony"), QString());
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& pick = static_cast<TCustomersPickWnd&>(form);
    // QApplication::focusWidget() reports a widget of the active window, so the focus checks below
    // depend on this.
    QApplication::setActiveWindow(&pick);
    QLineEdit* box = pick.NameFilter->GetFilterWnd()->EValue;
    QTableView* rows = pick.SelectResultFrame->List;
    // A failed ASSERT inside the lambda returns from the lambda alone, and the test body carries
    // on after it.
    ASSERT_EQ(QApplication::focusWidget(), box);
    QTest::keyClicks(box, QStringLiteral("sklep"));
    EXPECT_EQ(pick.SelectResultFrame->GetRecordCount(), 3);

    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(pick.isVisible());
    EXPECT_EQ(pick.result(), mrNone);
    EXPECT_EQ(QApplication::focusWidget(), rows);
    // Return also selects a row, so the arrows have somewhere to start from.
    ASSERT_EQ(pick.SelectResultFrame->GetSelectedCount(), 1);
    QTest::keyClick(rows, Qt::Key_Down);
    QTest::keyClick(rows, Qt::Key_Down);
    QTest::keyClick(rows, Qt::Key_Up);
    // Three rows are left. From row 0 the keys go to 1, to 2 and back to 1.
    EXPECT_EQ(rows->currentIndex().row(), 1);
    EXPECT_EQ(pick.SelectResultFrame->GetSelectedCount(), 1);

    // The leading space is part of the input: the keys are appended to "sklep" and give "sklep
    // st", which fits "Sklep Stary" but not "Sklep Nowy" or "Sklep Zielony".
    QTest::keyClicks(rows, QStringLiteral(" st"));
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text(), QStringLiteral("sklep st"));
    EXPECT_EQ(pick.SelectResultFrame->GetRecordCount(), 1);
    QTest::keyClick(box, Qt::Key_Down);  // the one row left is chosen
    EXPECT_EQ(QApplication::focusWidget(), rows);
    WindowKit::SaveScreenshot(pick, QStringLiteral("CustomersPickWnd-keyboard"));
    // Return in the rows picks and closes the window, unlike Return in the search field above.
    QTest::keyClick(rows, Qt::Key_Return);
  });
  Frame.SBName->click();
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Frame.EName->text(), QStringLiteral("Sklep Stary"));
}

TEST_F(CustomerPickTest, CancelChangesNothing)
{
  Company.AddCustomer(QStringLiteral("Hurtownia Bałtyk"), QStringLiteral("5260250274"));
  Entry.Name = QStringLiteral("Jan Kowalski");
  Frame.ObjectToControls();
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& pick = static_cast<TCustomersPickWnd&>(form);
    // A row is selected first, so the test shows that Cancel ignores the selection and does not
    // pass merely because nothing was chosen.
    pick.SelectResultFrame->SelectRow(0);
    pick.BCancel->click();
  });
  Frame.SBName->click();
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(Frame.EName->text(), QStringLiteral("Jan Kowalski"));
  EXPECT_EQ(Entry.Name.AsString(), QStringLiteral("Jan Kowalski"));
}

// Opens the customers list with a real editor behind it. Editor is declared before List, so the
// list, which keeps a pointer to it in FEditWnd, is destroyed first.
class CustomersListTest : public CustomerWindowsTest {
protected:
  CustomersListTest()
  {
    Texts.Translate(&Editor);
    List = std::make_unique<TCustomersListWnd>();
    List->FEditWnd = &Editor;
    Texts.Translate(List.get());
  }
  void Open()
  {
    // The query runs first and its result is shown afterwards. Customers added straight to the
    // store must be there before Open() to appear.
    List->ExecuteQuery();
    List->ShowQueryResult();
  }

  TCustomerWnd Editor;
  std::unique_ptr<TCustomersListWnd> List;
};

TEST_F(CustomersListTest, CaptionCountsAllAndShownAndTheFiltersNarrow)
{
  Company.AddCustomer(QStringLiteral("Hurtownia Bałtyk"), QStringLiteral("5260250274"));
  Company.AddCustomer(QStringLiteral("Sklep Nowy"), QStringLiteral("1112223344"));
  Company.AddCustomer(QStringLiteral("Sklep Stary"), QString());
  Open();
  EXPECT_EQ(List->windowTitle(), QStringLiteral("Kontrahenci (łącznie: 3 / widoczni: 3)"));
  WindowKit::ShowForTest(*List);
  WindowKit::SaveScreenshot(*List);
  WindowKit::ExpectNoCutText(*List);
  WindowKit::ExpectFitsSmallScreen(*List);
  WindowTest::ExpectKeysNameComponents(*List, "CUSTOMERSLISTWND");

  // Each filter's description is its column's title; names ticked in the
  // picker narrow the list at once, and the filter's button switches them
  // off and on.
  TListMultifilterWnd& names = *List->NameFilter->GetFilterWnd();
  EXPECT_EQ(names.LDescription->text(), QStringLiteral("Imię/nazwisko/nazwa:"));
  EXPECT_EQ(List->AddressFilter->GetFilterWnd()->LDescription->text(), QStringLiteral("Adres:"));
  EXPECT_EQ(List->AddressFilter->GetFilterWnd()->CBDictionary->currentText(), QString())
      << "a filter that is off shows no address";
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& picker = static_cast<TListMultifilterPickerWnd&>(form);
    for (int i = 0; i < picker.List->count(); ++i) {
      // Items are found by their text, so the test does not depend on the order in which the
      // picker lists them.
      const QString name = picker.List->item(i)->text();
      if (name == QStringLiteral("Hurtownia Bałtyk") || name == QStringLiteral("Sklep Stary"))
        picker.List->item(i)->setCheckState(Qt::Checked);
    }
    picker.BOK->click();
  });
  names.SBSelect->click();
  // With two names ticked the field shows the first one followed by dots.
  EXPECT_EQ(names.EValues->text(), QStringLiteral("Hurtownia Bałtyk ..."));
  EXPECT_EQ(List->windowTitle(), QStringLiteral("Kontrahenci (łącznie: 3 / widoczni: 2)"));
  // The ticked names survive being switched off, but the field hides them and all three rows
  // return.
  names.SBCheck->click();
  EXPECT_EQ(List->windowTitle(), QStringLiteral("Kontrahenci (łącznie: 3 / widoczni: 3)"));
  EXPECT_EQ(names.EValues->text(), QString()) << "a filter that is off shows no value";
  TListMultifilterWnd& nip = *List->NipFilter->GetFilterWnd();
  nip.SetFilterOn(true);
  nip.SetValue(QStringLiteral("1112223344"));
  // The name filter is still off at this point, so the single row is the work of the NIP filter
  // alone.
  EXPECT_EQ(List->windowTitle(), QStringLiteral("Kontrahenci (łącznie: 3 / widoczni: 1)"));
}

// The NIP filter with nothing chosen filters nothing: its funnel does not
// stay down over an empty list but offers the NIPs first; the funnel is down
// exactly while some NIP narrows the list.
TEST_F(CustomersListTest, TheNipFunnelWithAnEmptyBoxFiltersNothingAndShowsItsState)
{
  Company.AddCustomer(QStringLiteral("Hurtownia Bałtyk"), QStringLiteral("5260250274"));
  Company.AddCustomer(QStringLiteral("Sklep Nowy"), QStringLiteral("1112223344"));
  Company.AddCustomer(QStringLiteral("Sklep Stary"), QString());
  Open();
  WindowKit::ShowForTest(*List);
  TListMultifilterWnd& nip = *List->NipFilter->GetFilterWnd();
  const QString all = QStringLiteral("Kontrahenci (łącznie: 3 / widoczni: 3)");
  const auto choose = [this](const QStringList& nips, bool ok) {
    // The list and the flag are captured by value because this action runs at a later click, when
    // the call to choose() has already returned.
    Runs.Actions.push_back([nips, ok](TBaseForm& form) {
      auto& picker = static_cast<TListMultifilterPickerWnd&>(form);
      for (int i = 0; i < picker.List->count(); ++i)
        picker.List->item(i)->setCheckState(nips.contains(picker.List->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
      (ok ? picker.BOK : picker.BCancel)->click();
    });
  };
  const struct {
    const char* Name;
    QStringList Chosen;
    bool Ok;
    int Shown;
  } rows[] = {
      {"PickerCancelled", {}, false, 3},
      {"NothingChosen", {}, true, 3},
      {"OneNip", {QStringLiteral("1112223344")}, true, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    // Every row must start with an empty box, which is why "OneNip" comes last: it is the one that
    // leaves a value behind.
    ASSERT_TRUE(nip.EValues->text().isEmpty());
    Runs.Calls.clear();
    choose(row.Chosen, row.Ok);
    nip.SBCheck->click();
    // Calls was emptied just before the click, so a count of 1 means that this click opened the
    // picker.
    EXPECT_EQ(Runs.Calls.size(), 1u) << "the NIPs are offered first";
    EXPECT_EQ(List->windowTitle(), QStringLiteral("Kontrahenci (łącznie: 3 / widoczni: %1)").arg(row.Shown));
    // Cancelling and confirming with nothing ticked both leave three rows and the button up; one
    // NIP leaves one row and the button down.
    EXPECT_EQ(nip.SBCheck->isChecked(), row.Shown < 3) << "the funnel is down exactly while it filters";
    EXPECT_EQ(nip.IsFilterOn(), row.Shown < 3);
  }
  WindowKit::SaveScreenshot(*List, QStringLiteral("CustomersListWnd-NipFilterOn"));
  // Every NIP unticked again: the box empties, the filter goes off.
  choose({}, true);
  // The filter is still on from "OneNip" here, so the picker is opened by the select button, not
  // by the funnel.
  nip.SBSelect->click();
  EXPECT_TRUE(nip.EValues->text().isEmpty());
  EXPECT_FALSE(nip.SBCheck->isChecked());
  EXPECT_EQ(List->windowTitle(), all);
  // Cleared, the filter is off rather than hiding every row.
  nip.SetValue(QStringLiteral("5260250274"));
  EXPECT_EQ(List->windowTitle(), QStringLiteral("Kontrahenci (łącznie: 3 / widoczni: 1)"));
  nip.ClearValue();
  // Asking for the filter with no value is refused, as the two checks below show; otherwise an
  // empty value could hide every row.
  nip.SetFilterOn(true);
  EXPECT_FALSE(nip.IsFilterOn());
  EXPECT_FALSE(nip.SBCheck->isChecked());
}

// Return in a filter's field never presses the list's default button
// (Zamknij): it takes the keys to the rows; the arrows of the field move there.
TEST_F(CustomersListTest, ReturnInAFilterFieldKeepsTheListOpen)
{
  Company.AddCustomer(QStringLiteral("Hurtownia Bałtyk"), QStringLiteral("5260250274"));
  Company.AddCustomer(QStringLiteral("Sklep Nowy"), QStringLiteral("1112223344"));
  Open();
  WindowKit::ShowForTest(*List);
  QApplication::setActiveWindow(List.get());
  QTableView* rows = List->SelectResultFrame->List;
  QLineEdit* field = List->NipFilter->GetFilterWnd()->EValues;
  // Qt reports the main Return key and the keypad Enter as different keys, so both are tried.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    // The previous pass left the focus in the rows, so it is put back into the field each time.
    field->setFocus();
    // With the selection emptied, the count of 1 below can only come from the key press.
    List->SelectResultFrame->ClearSelection();
    QTest::keyClick(field, key);
    EXPECT_TRUE(List->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), rows);
    EXPECT_EQ(List->SelectResultFrame->GetSelectedCount(), 1);
  }
  field->setFocus();
  QTest::keyClick(field, Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), rows);
  // The arrow lands on the second of the two rows.
  EXPECT_EQ(rows->currentIndex().row(), 1);
  EXPECT_TRUE(List->isVisible());
}

TEST_F(CustomersListTest, AddsOpensAndDeletesThroughTheEditor)
{
  const std::uint32_t first = Company.AddCustomer(QStringLiteral("Hurtownia Bałtyk"), QStringLiteral("5260250274"));
  Open();
  // This runs while the editor is open for the add command, so Editor can be filled in and saved
  // directly and the form argument is not needed.
  Runs.Actions.push_back([this](TBaseForm&) {
    EXPECT_TRUE(Save(Editor, QStringLiteral("Sklep Nowy"), QStringLiteral("ul. Leśna 2"), QString()));
  });
  List->BAdd->click();
  EXPECT_EQ(Company.CustomerCount(), 2);
  // The caption is up to date without another call to Open(), so the list refreshed itself after
  // the add.
  EXPECT_EQ(List->windowTitle(), QStringLiteral("Kontrahenci (łącznie: 2 / widoczni: 2)"));

  // Two rows are selected here: deleting works on several customers, opening does not.
  List->SelectResultFrame->SelectAll();
  EXPECT_FALSE(List->AOpen->isEnabled());  // only one row opens
  EXPECT_TRUE(List->ADelete->isEnabled());
  List->SelectResultFrame->SelectRowById(static_cast<std::int32_t>(first));
  ASSERT_TRUE(List->AOpen->isEnabled());
  Runs.Actions.push_back([this](TBaseForm&) {
    EXPECT_EQ(Editor.ENIP->text(), QStringLiteral("5260250274"));
    // The customer keeps its own NIP, which does not count as a duplicate of itself, so no answer
    // is queued for a question.
    EXPECT_TRUE(Save(Editor, QStringLiteral("Bałtyk S.A."), QString(), QStringLiteral("5260250274")));
  });
  List->AOpen->trigger();
  EXPECT_EQ(Company.CustomerName(first), QStringLiteral("Bałtyk S.A."));

  // The row is selected again by id, so the delete does not depend on what the refresh after the
  // edit left selected.
  List->SelectResultFrame->SelectRowById(static_cast<std::int32_t>(first));
  // The delete asks for confirmation, and the Yes must be queued before the command is triggered.
  Boxes.Answers = {IDYES};
  List->ADelete->trigger();
  EXPECT_EQ(Company.CustomerCount(), 1);
  EXPECT_EQ(List->windowTitle(), QStringLiteral("Kontrahenci (łącznie: 1 / widoczni: 1)"));
}

}  // namespace
