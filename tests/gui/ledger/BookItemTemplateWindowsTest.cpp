// The entry template editor (the name it needs, what it stores of the
// entry, the enabling of the VAT controls), the VAT code choosers, and the
// templates list and pick window (caption, clone, new, pick).
#include "gui/ledger/BookItemTemplateWnd.h"

#include "gui/filters/ListAutoSearchFilterWnd.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/ledger/BookItemTemplatesListWnd.h"
#include "gui/ledger/VatRecordFrames.h"

#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/ledger/BookAccountFrame.h"
#include "gui/ledger/CustomerFrame.h"
#include "ledger/BookItem.h"
#include "ledger/BookItemTemplate.h"
#include "ledger/Customer.h"
#include "ledger/VatRecord.h"
#include "ledger/ZkObjectTypes.h"
#include "storage/GlobalContainer.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Zkdataspace::TBookItemTemplate;

// The frames turn stored codes into positions of a combo and back. Each code is set on the same
// frame in turn, so a code the frame does not know shows itself by leaving the previous choice.
TEST(VatRecordFramesTest, CodesMapToPositionsAndOddCodesLeaveTheChoice)
{
  TVatQualificationFrame qualification;
  EXPECT_EQ(qualification.GetQualification(), 1u);  // the first item at creation
  // 3 and 4096 have no position, so 1024 stays after both. 2048 replaces it and 0 clears the
  // choice.
  const std::pair<std::uint32_t, std::uint32_t> qualifications[] = {{1024, 1024}, {3, 1024}, {4096, 1024},
                                                                    {2048, 2048}, {0, 0}};
  for (const auto& [set, got] : qualifications) {
    qualification.SetQualification(set);
    EXPECT_EQ(qualification.GetQualification(), got) << set;
  }
  TVatSalesTypeFrame salesType;
  // The unknown 4 leaves the 3 set just before it.
  const std::pair<std::uint32_t, std::uint32_t> salesTypes[] = {{3, 3}, {4, 3}, {2, 2}, {0, 0}};
  for (const auto& [set, got] : salesTypes) {
    salesType.SetSalesType(set);
    EXPECT_EQ(salesType.GetSalesType(), got) << set;
  }
  int changes = 0;
  qualification.OnChange = [&changes](TCodeChoiceFrame*) { ++changes; };
  qualification.SetQualification(4);
  EXPECT_EQ(changes, 0);  // setters tell nothing
  // Qt sends this signal for a user's choice and not for an index set from code, so the test sends
  // it itself to reach OnChange.
  emit qualification.CBVatQualification->activated(1);
  EXPECT_EQ(changes, 1);
}

// AddTemplate puts templates in the store without the editor, Edit opens the shared Editor on an
// object, Save presses its button, and Read loads the stored state for comparison. Boxes and Runs
// answer the message boxes and modal windows meanwhile.
class TemplateWindowsTest : public testing::Test {
protected:
  TemplateWindowsTest() { Texts.Translate(&Editor); }
  // A stored template with a named customer and a purchase qualification.
  std::uint32_t AddTemplate(const QString& name, const QString& description)
  {
    TBookItemTemplate itemTemplate;
    itemTemplate.Name = name;
    itemTemplate.Template->EventDescription = description;
    itemTemplate.Template->Account = 6u;
    // Raw currency counts ten-thousandths, so this is 123.00, which the pick window's test expects
    // as "123,00".
    itemTemplate.Template->Amount = Currency::FromRaw(1230000);
    itemTemplate.Template->Customer->Name = QStringLiteral("Hurtownia Bałtyk");
    itemTemplate.Template->VatRecord->Qualification = 1024u;
    return itemTemplate.Insert(nullptr, nullptr);
  }
  // Loads into a new object, so a test compares what was stored and not what the editor still
  // holds in memory.
  std::unique_ptr<TBookItemTemplate> Read(std::uint32_t id)
  {
    auto itemTemplate = std::make_unique<TBookItemTemplate>();
    itemTemplate->Id = id;
    itemTemplate->Load(0);
    return itemTemplate;
  }
  // The store may have no container for templates before the first is saved; that counts as zero.
  int TemplateCount()
  {
    const auto* container = Company.Store().FindContainer(Zkdataspace::ZkType::BookItemTemplate);
    return container != nullptr ? container->GetCount() : 0;
  }
  // The editor works on the caller's own object, which must live as long as the editing does. A
  // new template comes with id 0.
  void Edit(TBookItemTemplate& itemTemplate)
  {
    Editor.FExternalObject = &itemTemplate;
    Editor.FObjectId = itemTemplate.Id;
    Editor.SetMode(3);
    WindowKit::ShowForTest(Editor);
  }
  // A refused save leaves the window open, and a cancelled one hides it without mrOk, so both
  // conditions are needed to speak of a save.
  bool Save()
  {
    Editor.BSave->click();
    return Editor.isHidden() && Editor.result() == mrOk;
  }

  // The program's regional settings, as every window test pins them.
  TScopedFormatSettings Polish{PolishSettings()};
  WindowTest::TBuiltinTexts Texts;
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  TBookItemTemplateWnd Editor;
};

// Follows one new template through two refusals to a save, then opens the stored one again for the
// column 16 rule.
TEST_F(TemplateWindowsTest, EditorNeedsANameAndStoresWhatATemplateCarries)
{
  TBookItemTemplate itemTemplate;
  Edit(itemTemplate);
  EXPECT_EQ(Editor.windowTitle(), QStringLiteral("Szablon wpisu do księgi przychodów i rozchodów"));
  EXPECT_EQ(Editor.PageControl->currentWidget(), Editor.TSTemplate);
  // Only the current page of the tab control is laid out in view, so each is brought forward
  // before its texts are measured.
  for (QWidget* page : {Editor.TSTemplate, Editor.TSBooking, Editor.TSCustomer, Editor.TSVat}) {
    Editor.PageControl->setCurrentWidget(page);
    WindowKit::SaveScreenshot(Editor, QStringLiteral("BookItemTemplateWnd_") + page->objectName());
    WindowKit::ExpectNoCutText(Editor);
  }
  WindowKit::ExpectFitsSmallScreen(Editor);
  WindowTest::ExpectKeysNameComponents(Editor, "BOOKITEMTEMPLATEWND");

  // The spaces are there to be trimmed: "Czynsz" is what must be stored.
  Editor.EEventDescription->setText(QStringLiteral(" Czynsz "));
  Editor.EAmount->setText(QStringLiteral("dużo"));
  Editor.BookAccountFrame->SetBookAccount(6);
  // Account 6 is not the one for column 16, so this text must be dropped on saving.
  Editor.EResearchAndDevelopmentDescription->setText(QStringLiteral("nie dotyczy"));
  // The name is typed before the customer is marked as undefined, to show that saving empties it
  // even though it was filled in.
  Editor.CustomerFrame->EName->setText(QStringLiteral("Hurtownia Bałtyk"));
  Editor.CBUndefinedCustomer->click();
  EXPECT_FALSE(Editor.CustomerFrame->isEnabled());
  // The amount that is no amount is refused first, on its own page.
  EXPECT_FALSE(Save());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QString::fromUtf8("„Kwota”"))) << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(Editor.PageControl->currentWidget(), Editor.TSBooking);
  WindowKit::SaveScreenshot(Editor, QStringLiteral("BookItemTemplateWnd_InvalidAmount"));
  // With the amount put right the next obstacle is the missing name, which takes the editor back
  // to the template page.
  Editor.EAmount->setText(QStringLiteral("1 500,00"));
  EXPECT_FALSE(Save());
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(Boxes.Calls[1].Text, QStringLiteral("Należy podać nazwę/opis szablonu."));
  EXPECT_EQ(Editor.PageControl->currentWidget(), Editor.TSTemplate);
  // Neither refusal may have stored anything.
  EXPECT_EQ(TemplateCount(), 0);

  Editor.ETemplateName->setText(QStringLiteral("  Czynsz biura "));
  ASSERT_TRUE(Save());
  ASSERT_EQ(TemplateCount(), 1);
  // After a save FObjectId holds the id the new template was stored under.
  const auto stored = Read(Editor.FObjectId);
  const Zkdataspace::TBookItem& item = *stored->Template;
  EXPECT_EQ(stored->Name.AsString(), QStringLiteral("Czynsz biura"));
  EXPECT_EQ(item.EventDescription.AsString(), QStringLiteral("Czynsz"));
  // 1 500,00 in ten-thousandths is 15000000.
  EXPECT_EQ(static_cast<Currency>(item.Amount), Currency::FromRaw(15000000));
  EXPECT_EQ(static_cast<std::uint32_t>(item.Account), 6u);
  EXPECT_TRUE(item.ResearchDescription.AsString().isEmpty());  // only for column 16
  EXPECT_TRUE(item.UndefinedCustomer);
  EXPECT_TRUE(item.Customer->Name.AsString().isEmpty());
  EXPECT_TRUE(item.Customer->Address.AsString().isEmpty());
  EXPECT_TRUE(item.Customer->VatId.AsString().isEmpty());

  // Column 16 keeps its description as typed.
  auto again = Read(Editor.FObjectId);
  Edit(*again);
  // Account 9 is the one that opens the research description. The controls are then updated by
  // hand, as the choice was made from code.
  Editor.BookAccountFrame->SetBookAccount(9);
  Editor.UpdateControls();
  EXPECT_TRUE(Editor.EResearchAndDevelopmentDescription->isEnabled());
  Editor.EResearchAndDevelopmentDescription->setText(QStringLiteral(" prototyp "));
  ASSERT_TRUE(Save());
  EXPECT_EQ(Read(Editor.FObjectId)->Template->ResearchDescription.AsString(), QStringLiteral(" prototyp "));
}

// Leaving the editor asks only after a change, typed or made to the
// template's VAT record, with No as the default; No keeps what was typed.
TEST_F(TemplateWindowsTest, LeavingAsksOnlyAfterAChangeWithNoAsTheDefault)
{
  const std::uint32_t id = AddTemplate(QStringLiteral("Czynsz"), QStringLiteral("czynsz za lokal"));
  auto stored = Read(id);
  Edit(*stored);
  // Nothing was changed, so Escape closes the editor without a question.
  QTest::keyClick(&Editor, Qt::Key_Escape);
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_TRUE(Editor.isHidden());

  for (const bool typed : {true, false}) {
    SCOPED_TRACE(typed ? "typed" : "VAT record");
    // Clears the calls of the earlier pass, so that exactly one question is counted for this one.
    Boxes.Calls.clear();
    Edit(*stored);
    if (typed)
      Editor.ETemplateName->setText(QStringLiteral("Czynsz biura"));
    else
      stored->Template->VatRecord->NoVatSettlement = !stored->Template->VatRecord->NoVatSettlement;
    // The first answer refuses to discard, and the editor must stay open with the typed name. The
    // second, further down, lets it close.
    Boxes.Answers = {IDNO};
    Editor.BCancel->click();
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("Na pewno odrzucić zmiany?"));
    EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(Boxes.Calls[0].Flags), IDNO);
    EXPECT_FALSE(Editor.isHidden());
    if (typed) {
      EXPECT_EQ(Editor.ETemplateName->text(), QStringLiteral("Czynsz biura"));
    }
    Boxes.Answers = {IDYES};
    QTest::keyClick(&Editor, Qt::Key_Escape);
    EXPECT_TRUE(Editor.isHidden());
    if (!typed) stored = Read(id);
  }
  // Read from the store, to show that the discarded name was not saved.
  EXPECT_EQ(Read(id)->Name.AsString(), QStringLiteral("Czynsz"));
}

// The sales type depends on two things at once: a purchase qualification and a VAT settlement that
// is not skipped.
TEST_F(TemplateWindowsTest, SalesTypeIsOpenOnlyForASettledPurchase)
{
  TBookItemTemplate itemTemplate;
  Edit(itemTemplate);
  struct TCase {
    std::uint32_t Qualification;
    bool Skip;
    bool SalesType;
  };
  // 1024 and 16 open the sales type, 1 and 2048 do not, and 1024 with the settlement skipped
  // closes it again.
  const TCase cases[] = {{1, false, false}, {1024, false, true}, {16, false, true}, {1024, true, false}, {2048, false, false}};
  for (const TCase& c : cases) {
    Editor.VatQualificationFrame->SetQualification(c.Qualification);
    Editor.CBSkipVatAccounting->setChecked(c.Skip);
    Editor.UpdateControls();
    EXPECT_EQ(Editor.VatSalesTypeFrame->isEnabled(), c.SalesType) << c.Qualification << " " << c.Skip;
    EXPECT_EQ(Editor.LVatSalesType->isEnabled(), c.SalesType);
    // The qualification itself depends on the skipping alone, whatever its value.
    EXPECT_EQ(Editor.VatQualificationFrame->isEnabled(), !c.Skip);
  }
  // A choice of the user updates at once.
  Editor.CBSkipVatAccounting->setChecked(false);
  Editor.VatQualificationFrame->SetQualification(1);
  Editor.UpdateControls();
  // Setting the index from code sends no activated signal, so it is sent by hand on the next line.
  // UpdateControls is not called here, because the editor must do that itself. Position 10 is code
  // 1024, as the stored record shows below.
  Editor.VatQualificationFrame->CBVatQualification->setCurrentIndex(10);
  emit Editor.VatQualificationFrame->CBVatQualification->activated(10);
  EXPECT_TRUE(Editor.VatSalesTypeFrame->isEnabled());
  Editor.VatSalesTypeFrame->SetSalesType(3);
  Editor.ETemplateName->setText(QStringLiteral("Zakup"));
  ASSERT_TRUE(Save());
  const auto stored = Read(Editor.FObjectId);
  EXPECT_EQ(static_cast<std::uint32_t>(stored->Template->VatRecord->Qualification), 1024u);
  EXPECT_EQ(static_cast<std::uint32_t>(stored->Template->VatRecord->SalesType), 3u);
}

// The list is given the base fixture's Editor, so the scripted actions can work on the very window
// that the list opens.
class TemplatesListTest : public TemplateWindowsTest {
protected:
  TemplatesListTest()
  {
    List = std::make_unique<TBookItemTemplatesListWnd>();
    List->FEditWnd = &Editor;
    Texts.Translate(List.get());
  }
  // The query has to run before its result can be shown, and the record counts in the caption are
  // read after both.
  void Open()
  {
    List->ExecuteQuery();
    List->ShowQueryResult();
  }
  std::unique_ptr<TBookItemTemplatesListWnd> List;
};

TEST_F(TemplatesListTest, ClonesOneTemplateAsAnUnsavedCopy)
{
  const std::uint32_t rent = AddTemplate(QStringLiteral("Czynsz"), QStringLiteral("czynsz za lokal"));
  AddTemplate(QStringLiteral("Paliwo"), QStringLiteral("paliwo do auta"));
  Open();
  EXPECT_EQ(List->windowTitle(),
            QStringLiteral("Szablony wpisów do księgi przychodów i rozchodów (łącznie: 2 / widoczne: 2)"));
  WindowKit::ShowForTest(*List);
  WindowKit::SaveScreenshot(*List);
  WindowKit::ExpectNoCutText(*List);
  WindowKit::ExpectFitsSmallScreen(*List);
  WindowTest::ExpectKeysNameComponents(*List, "BOOKITEMTEMPLATESLISTWND");

  // With two templates selected cloning is not offered, and calling the handler directly must open
  // nothing either.
  List->SelectResultFrame->SelectAll();
  EXPECT_FALSE(List->AClone->isEnabled());
  List->ACloneExecute();
  EXPECT_TRUE(Runs.Calls.empty());

  List->SelectResultFrame->SelectRowById(static_cast<std::int32_t>(rent));
  ASSERT_TRUE(List->AClone->isEnabled());
  Runs.Actions.push_back([this](TBaseForm&) {
    EXPECT_EQ(Editor.ETemplateName->text(), QStringLiteral("Czynsz"));
    // Id 0 means the copy is not stored yet. Cancelling therefore leaves the two templates as they
    // were.
    EXPECT_EQ(Editor.Template()->Id, 0u);
    Editor.BCancel->click();
  });
  List->AClone->trigger();
  ASSERT_EQ(Runs.Calls.size(), 1u);
  EXPECT_EQ(TemplateCount(), 2);

  // The source is selected again for the second round, which saves the copy under a new name.
  List->SelectResultFrame->SelectRowById(static_cast<std::int32_t>(rent));
  Runs.Actions.push_back([this](TBaseForm&) {
    Editor.ETemplateName->setText(QStringLiteral("Czynsz magazynu"));
    EXPECT_TRUE(Save());
  });
  List->AClone->trigger();
  EXPECT_EQ(TemplateCount(), 3);
  // FObjectId now belongs to the saved copy, so the source has to be read by its own id.
  const auto copy = Read(Editor.FObjectId);
  EXPECT_NE(copy->Id, rent);
  EXPECT_EQ(copy->Template->EventDescription.AsString(), QStringLiteral("czynsz za lokal"));
  EXPECT_EQ(copy->Template->Customer->Name.AsString(), QStringLiteral("Hurtownia Bałtyk"));
  EXPECT_EQ(static_cast<std::uint32_t>(copy->Template->VatRecord->Qualification), 1024u);
  EXPECT_EQ(Read(rent)->Name.AsString(), QStringLiteral("Czynsz"));  // the source stays
  EXPECT_EQ(List->windowTitle(),
            QStringLiteral("Szablony wpisów do księgi przychodów i rozchodów (łącznie: 3 / widoczne: 3)"));
}

TEST_F(TemplatesListTest, AddsANewTemplateAndDeletes)
{
  Open();
  Runs.Actions.push_back([this](TBaseForm&) {
    Editor.ETemplateName->setText(QStringLiteral("Abonament"));
    EXPECT_TRUE(Save());
  });
  List->BAdd->click();
  ASSERT_EQ(TemplateCount(), 1);
  // The list refreshed itself after the editor was saved; Open is not called again.
  EXPECT_EQ(List->SelectResultFrame->GetRecordCount(), 1);

  List->SelectResultFrame->SelectRow(0);
  // Deleting asks first, so the answer is prepared before the action is triggered.
  Boxes.Answers = {IDYES};
  List->ADelete->trigger();
  EXPECT_EQ(TemplateCount(), 0);
  EXPECT_EQ(Company.Saves, 1);
}

// The window gives back the id of the picked template, and 0 when it is closed without a pick.
TEST_F(TemplateWindowsTest, PickWindowAnswersTheChosenTemplate)
{
  AddTemplate(QStringLiteral("Czynsz"), QStringLiteral("czynsz za lokal"));
  const std::uint32_t fuel = AddTemplate(QStringLiteral("Paliwo"), QStringLiteral("paliwo do auta"));
  TBookItemTemplatesPickWnd pick;
  Texts.Translate(&pick);
  Runs.Actions.push_back([fuel](TBaseForm& form) {
    auto& shown = static_cast<TBookItemTemplatesPickWnd&>(form);
    EXPECT_EQ(shown.windowTitle(), QStringLiteral("Szablony wpisów do księgi przychodów i rozchodów"));
    EXPECT_TRUE(shown.IsPickWindow());
    EXPECT_FALSE(shown.SelectResultFrame->GetMultiSelect());
    WindowKit::SaveScreenshot(shown);
    WindowKit::ExpectNoCutText(shown);
    WindowKit::ExpectFitsSmallScreen(shown);
    WindowTest::ExpectKeysNameComponents(shown, "BOOKITEMTEMPLATESPICKWND");
    // The amount (column 237) as money, though fewer columns are shown here.
    TSelectResultFrame& frame = *shown.SelectResultFrame;
    // The column is looked up by its number in the query result, because its position there need
    // not be that on the screen.
    EXPECT_EQ(frame.CellText(frame.GetRecord(0), frame.FQuery->Result->IndexOfColumn(237)), QStringLiteral("123,00"));
    // The second template is picked and not the first, so an answer that took the first row would
    // fail.
    frame.SelectRowById(static_cast<std::int32_t>(fuel));
    shown.BPick->click();
  });
  EXPECT_EQ(pick.Pick(), fuel);
  EXPECT_EQ(pick.Pick(), 0u);  // cancelled
}

// Typed letters narrow the templates by name, wherever the keys are; Return
// in the name field never closes the window; Enter in the rows picks.
TEST_F(TemplateWindowsTest, PickWindowNarrowsByTheTypedNameAndPicksWithEnter)
{
  AddTemplate(QStringLiteral("Czynsz"), QStringLiteral("czynsz za lokal"));
  AddTemplate(QStringLiteral("Paliwo"), QStringLiteral("paliwo do auta"));
  const std::uint32_t oil = AddTemplate(QStringLiteral("Olej"), QStringLiteral("olej do auta"));
  TBookItemTemplatesPickWnd pick;
  Texts.Translate(&pick);
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& shown = static_cast<TBookItemTemplatesPickWnd&>(form);
    // Qt reports a focus widget only for the active window, so the focus checks below need this
    // first.
    QApplication::setActiveWindow(&shown);
    QLineEdit* box = shown.NameFilter->GetFilterWnd()->EValue;
    QTableView* rows = shown.SelectResultFrame->List;
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(shown.SelectResultFrame->GetRecordCount(), 3);
    // Return in the name field moves the focus to the rows, which is the starting point for the
    // typing that follows.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(shown.isVisible());
    ASSERT_EQ(QApplication::focusWidget(), rows);
    // The keys go to the rows but must land in the name field, with none lost. Of the three names
    // only "Olej" has "ol" in it.
    QTest::keyClicks(rows, QStringLiteral("ol"));
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text(), QStringLiteral("ol"));
    EXPECT_EQ(shown.SelectResultFrame->GetRecordCount(), 1);
    WindowKit::SaveScreenshot(shown, QStringLiteral("BookItemTemplatesPickWnd-typed"));
    WindowKit::ExpectNoCutText(shown);
    // Here too Return in the field gives no result; the same key in the rows then picks the one
    // row left.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(shown.result(), mrNone);
    QTest::keyClick(rows, Qt::Key_Return);
  });
  EXPECT_EQ(pick.Pick(), oil);
  // The next picking shows every template again.
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& shown = static_cast<TBookItemTemplatesPickWnd&>(form);
    EXPECT_TRUE(shown.NameFilter->GetFilterWnd()->EValue->text().isEmpty());
    EXPECT_EQ(shown.SelectResultFrame->GetRecordCount(), 3);
    shown.reject();
  });
  // The second action rejects the window, so the answer is 0.
  EXPECT_EQ(pick.Pick(), 0u);
}

// The entry editor hands over a filled, unstored template. RunNewBookItemTemplate opens the editor
// on it, and only a save puts it in the store.
TEST_F(TemplateWindowsTest, EntryEditorRoadStoresTheHandedTemplateOnSave)
{
  TBookItemTemplate itemTemplate;
  itemTemplate.Template->EventDescription = QStringLiteral("Sprzedaż towaru");
  Runs.Actions.push_back([this](TBaseForm&) {
    EXPECT_EQ(Editor.EEventDescription->text(), QStringLiteral("Sprzedaż towaru"));
    Editor.ETemplateName->setText(QStringLiteral("Sprzedaż"));
    EXPECT_TRUE(Save());
  });
  RunNewBookItemTemplate(Editor, itemTemplate);
  EXPECT_EQ(TemplateCount(), 1);
  // The save gives the caller's own object its id.
  EXPECT_NE(itemTemplate.Id, 0u);
  RunNewBookItemTemplate(Editor, itemTemplate);  // cancelled: nothing more
  EXPECT_EQ(TemplateCount(), 1);
}

}  // namespace
