// Leaving an editor without saving, the same in every editor: Escape and
// "Anuluj" close at once when nothing was changed, and ask "Na pewno
// odrzucić zmiany?" (No the default, so Enter keeps the work) when
// something was typed; No keeps the window with what was typed, Yes gives
// the object back as it was.
#include "tests/gui/records/VatTestSupport.h"
#include "tests/support/DiscardWalk.h"

#include "datacore/DataObjectFactory.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/ledger/BookItemTemplateWnd.h"
#include "gui/ledger/BookItemWnd.h"
#include "gui/ledger/CustomerWnd.h"
#include "gui/records/EmployeeFrame.h"
#include "gui/records/EmployeeContributionMonthWnd.h"
#include "gui/records/EmployeeWnd.h"
#include "gui/records/EquipmentRecordItemWnd.h"
#include "gui/records/FixedAssetWnd.h"
#include "gui/records/IncidentalSalaryItemsFrame.h"
#include "gui/records/PartnerWnd.h"
#include "gui/records/PayrollEditors.h"
#include "gui/framework/items/ObjectsFrame.h"
#include "ledger/BookItemTemplate.h"
#include "ledger/Customer.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/FixedAsset.h"
#include "ledger/Partner.h"
#include "ledger/Payroll.h"
#include "ledger/ZkDataObjectFactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using TestSupport::TScriptedMessageBoxes;

class EditorDiscardTest : public VatTest::TVatFixture {
protected:
  EditorDiscardTest()
  {
    RegisterDataObjectFactory(&Zkdataspace::ZkDataObjectFactory());
    for (TBaseForm* window : std::initializer_list<TBaseForm*>{&Entry_, &Asset_, &Equipment_, &Customer_, EmployeeWnd(), &Partner_})
      Texts.Translate(window);
    Entry->DocumentSeqNo = QStringLiteral("FV 7/03");
    Entry->EventDate = EncodeDate(2021, 3, 10);
    Asset = Assets.Assets->AddNewItem();
    Asset->Name = QStringLiteral("Tokarka");
    for (std::uint32_t number : {2020u, 2021u}) {
      Zkdataspace::TDepreciationYear* year = Asset->Years->AddNewItem();
      year->Year = number;
      for (std::uint32_t m = 1; m <= 12; ++m) year->Months->FindMonth(m)->Amount = Currency(100);
    }
    Item.Name = QStringLiteral("Biurko");
    Client.Name = QStringLiteral("Piekarnia Kłos");
    Person.FirstName = QStringLiteral("Jan");
    Person.LastName = QStringLiteral("Kowalski");
    Person.Salary->ContractKind = 1u;
    Associate.LastName = QStringLiteral("Nowak");
  }
  ~EditorDiscardTest() override { EmployeeWnd()->hide(); }

  // One editor: how it is opened on its object and shown, the field typed
  // into, and the object's value of that field.
  struct TEditor {
    const char* Name;
    std::function<TBaseForm&(EditorDiscardTest&)> Open;
    std::function<QLineEdit*(TBaseForm&)> Field;
    std::function<QString(EditorDiscardTest&)> Value;
  };
  static std::vector<TEditor> Editors()
  {
    return {
        {"BookItemWnd",
         [](EditorDiscardTest& t) -> TBaseForm& {
           t.Entry_.SetItem(t.Entry);
           t.Entry_.LoadItem(true);
           return t.Entry_;
         },
         [](TBaseForm& w) { return static_cast<TBookItemWnd&>(w).EDocumentSeqno; },
         [](EditorDiscardTest& t) { return t.Entry->DocumentSeqNo.AsString(); }},
        {"FixedAssetWnd",
         [](EditorDiscardTest& t) -> TBaseForm& {
           t.Asset_.SetSourceObject(t.Asset);
           t.Asset_.EditObject(true);
           return t.Asset_;
         },
         [](TBaseForm& w) { return static_cast<TFixedAssetWnd&>(w).EName; },
         [](EditorDiscardTest& t) { return t.Asset->Name.AsString(); }},
        {"EquipmentRecordItemWnd",
         [](EditorDiscardTest& t) -> TBaseForm& {
           t.Equipment_.SetItem(&t.Item);
           t.Equipment_.EditItem();
           return t.Equipment_;
         },
         [](TBaseForm& w) { return static_cast<TEquipmentRecordItemWnd&>(w).EName; },
         [](EditorDiscardTest& t) { return t.Item.Name.AsString(); }},
        {"CustomerWnd",
         [](EditorDiscardTest& t) -> TBaseForm& {
           t.Customer_.FExternalObject = &t.Client;
           t.Customer_.FObjectId = 0;
           t.Customer_.SetMode(3);
           return t.Customer_;
         },
         [](TBaseForm& w) { return static_cast<TCustomerWnd&>(w).EName; },
         [](EditorDiscardTest& t) { return t.Client.Name.AsString(); }},
        {"EmployeeWnd",
         [](EditorDiscardTest& t) -> TBaseForm& {
           EmployeeWnd()->SetSourceObject(&t.Person);
           EmployeeWnd()->EditObject(true);
           return *EmployeeWnd();
         },
         [](TBaseForm& w) { return static_cast<TEmployeeWnd&>(w).EmployeeFrame->ELastName; },
         [](EditorDiscardTest& t) { return t.Person.LastName.AsString(); }},
        {"PartnerWnd",
         [](EditorDiscardTest& t) -> TBaseForm& {
           t.Partner_.SetPartner(&t.Associate);
           t.Partner_.ObjectToControls();
           return t.Partner_;
         },
         [](TBaseForm& w) { return static_cast<TPartnerWnd&>(w).ELastName; },
         [](EditorDiscardTest& t) { return t.Associate.LastName.AsString(); }},
    };
  }
  // The editors closed by Zapisz or OK, opened on their objects, with the
  // field typed into: the template, equipment item, customer and partner.
  std::vector<DiscardWalk::TDialogCase> SavingEditors(TBookItemTemplateWnd& templateEditor,
                                                      Zkdataspace::TBookItemTemplate& itemTemplate)
  {
    return {
        {"BookItemTemplateWnd",
         [&]() -> TBaseForm& {
           templateEditor.FExternalObject = &itemTemplate;
           templateEditor.FObjectId = 0;
           templateEditor.SetMode(0);
           return templateEditor;
         },
         "ETemplateName", nullptr, "BCancel", "BSave"},
        {"EquipmentRecordItemWnd",
         [this]() -> TBaseForm& {
           Item.DocumentNo = QStringLiteral("FV 3/2021");
           Equipment_.SetItem(&Item);
           Equipment_.EditItem();
           return Equipment_;
         },
         "EName", nullptr, "BCancel", "BOK"},
        {"CustomerWnd",
         [this]() -> TBaseForm& {
           Client.Address = QStringLiteral("ul. Polna 1, 90-001 Łódź");
           Customer_.FExternalObject = &Client;
           Customer_.FObjectId = 0;
           Customer_.SetMode(0);
           return Customer_;
         },
         "EName", nullptr, "BCancel", "BSave"},
        {"PartnerWnd",
         [this]() -> TBaseForm& {
           Partner_.SetPartner(&Associate);
           Partner_.ObjectToControls();
           return Partner_;
         },
         "ELastName", nullptr, "BCancel", "BSave"},
    };
  }
  // The asset's fields whose end of editing writes the controls into the
  // asset: the sale date (which then tells of the months booked after the
  // sale) and a value (written out neatly, which recomputes the summary).
  // Dropped, either leaves the asset as it was and says nothing more; the
  // asset is in use since 10.12.2015 with all of 2020 and 2021 booked, so a
  // sale on 31.08.2016 leaves 24 booked months to tell of.
  std::vector<DiscardWalk::TDialogCase> AssetFieldsThatSpeak()
  {
    const auto open = [this]() -> TBaseForm& {
      Asset->UseDate = EncodeDate(2015, 12, 10);
      Asset->EntryDate = EncodeDate(2015, 12, 10);
      Asset->InitialValue = Currency(2400);
      Asset->Liquidated = false;
      Asset->LiquidationDate = 0.0;
      for (std::uint32_t year : {2020u, 2021u})
        for (std::uint32_t m = 1; m <= 12; ++m) Asset->Years->FindYear(year)->Months->FindMonth(m)->Booked = true;
      Asset_.SetSourceObject(Asset);
      Asset_.EditObject(true);
      return Asset_;
    };
    const auto asset = [](TBaseForm& w) -> TFixedAssetWnd& { return static_cast<TFixedAssetWnd&>(w); };
    DiscardWalk::TDialogCase sale = {"FixedAssetWnd, sale date", open, "CBLiquidated"};
    sale.Change = [asset](TBaseForm& w) {
      TFixedAssetWnd& a = asset(w);
      a.CBLiquidated->setFocus();
      QTest::keyClick(a.CBLiquidated, Qt::Key_Space);
      DiscardWalk::Type(a.LiquidationDateFrame->EDate, QStringLiteral("31.08.2016"));
    };
    sale.Value = [asset](TBaseForm& w) {
      return QString::number(asset(w).CBLiquidated->isChecked()) + u' ' + asset(w).LiquidationDateFrame->EDate->text();
    };
    sale.Stored = [this] {
      return QString::number(static_cast<bool>(Asset->Liquidated)) + u' ' +
             DateToScreenStr(static_cast<TDateTime>(Asset->LiquidationDate));
    };
    DiscardWalk::TDialogCase value = {"FixedAssetWnd, initial value", open, "EInitialValue", "5000"};
    // The amount, however the field writes it out.
    value.Value = [asset](TBaseForm& w) {
      return QString::fromUtf8(CurrToDisplayStr(asset(w).EInitialValue->Value(), 2, false, false));
    };
    value.Stored = [this] { return QString::fromUtf8(CurrToDisplayStr(Asset->InitialValue, 2, false, false)); };
    return {sale, value};
  }
  // Leaves the editor as the user does: Escape, or a click on "Anuluj".
  static void Leave(TBaseForm& w, bool escape)
  {
    if (escape)
      QTest::keyClick(&w, Qt::Key_Escape);
    else
      w.findChild<QPushButton*>(QStringLiteral("BCancel"))->click();
  }
  static TBaseForm& Shown(TBaseForm& w)
  {
    WindowKit::ShowForTest(w);
    w.activateWindow();
    return w;
  }

  TBookItemWnd Entry_;
  TFixedAssetWnd Asset_;
  TEquipmentRecordItemWnd Equipment_;
  TCustomerWnd Customer_;
  TPartnerWnd Partner_;
  Zkdataspace::TFixedAssetsRecord Assets;
  Zkdataspace::TFixedAsset* Asset = nullptr;
  Zkdataspace::TEquipmentRecordItem Item;
  Zkdataspace::TCustomer Client;
  Zkdataspace::TEmployee Person;
  Zkdataspace::TPartner Associate;
};

TEST_F(EditorDiscardTest, EscapeAndAnulujAskOnlyAfterAChangeWithNoAsTheDefault)
{
  const QString question = VRT_LngStrW("EDITORMESSAGES", "DiscardPrompt");
  EXPECT_EQ(question, QStringLiteral("Na pewno odrzucić zmiany?"));
  for (const TEditor& editor : Editors()) {
    for (const bool escape : {true, false}) {
      SCOPED_TRACE(std::string(editor.Name) + (escape ? " Escape" : " Anuluj"));
      const QString before = editor.Value(*this);

      // Nothing changed: it closes without a word.
      Boxes.Calls.clear();
      TBaseForm& unchanged = Shown(editor.Open(*this));
      Leave(unchanged, escape);
      EXPECT_TRUE(Boxes.Calls.empty());
      EXPECT_FALSE(unchanged.isVisible());

      // Typed into: the question, No keeps the window and the typing.
      TBaseForm& w = Shown(editor.Open(*this));
      QLineEdit* field = editor.Field(w);
      field->setFocus();
      QTest::keyClick(field, Qt::Key_End);
      QTest::keyClicks(field, QStringLiteral(" zmiana"));
      Boxes.Answers = {IDNO};
      Leave(w, escape);
      ASSERT_EQ(Boxes.Calls.size(), 1u);
      EXPECT_EQ(Boxes.Calls[0].Text, question);
      EXPECT_EQ(Boxes.Calls[0].Flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
      EXPECT_EQ(TScriptedMessageBoxes::DefaultButton(Boxes.Calls[0].Flags), IDNO);
      EXPECT_TRUE(w.isVisible());
      EXPECT_EQ(field->text(), before + QStringLiteral(" zmiana"));
      if (escape) WindowKit::SaveScreenshot(w, QStringLiteral("%1-typed").arg(QLatin1String(editor.Name)));

      // Yes drops the change: the object is as it was.
      Boxes.Answers = {IDYES};
      Leave(w, escape);
      EXPECT_EQ(Boxes.Calls.size(), 2u);
      EXPECT_FALSE(w.isVisible());
      EXPECT_EQ(editor.Value(*this), before);
    }
  }
}

// The editors that compare the object they edit, or what their controls
// show, ask through the one question of every dialog: Escape from every
// control, Anuluj and the close box ask only after typing, No the default;
// an unchanged editor closes without a word; Zapisz never asks.
TEST_F(EditorDiscardTest, EveryWayOutAsksFromEveryControl)
{
  TBookItemTemplateWnd templateEditor;
  Texts.Translate(&templateEditor);
  Zkdataspace::TBookItemTemplate itemTemplate;
  itemTemplate.Name = QStringLiteral("Czynsz");
  std::vector<DiscardWalk::TDialogCase> cases = {
      {"BookItemWnd",
       [this]() -> TBaseForm& {
         Entry_.SetItem(Entry);
         Entry_.LoadItem(true);
         return Entry_;
       },
       "EDocumentSeqno"},
  };
  for (DiscardWalk::TDialogCase& c : SavingEditors(templateEditor, itemTemplate)) cases.push_back(std::move(c));
  for (DiscardWalk::TDialogCase& c : AssetFieldsThatSpeak()) cases.push_back(std::move(c));
  for (const DiscardWalk::TDialogCase& c : cases) DiscardWalk::ExpectAsksBeforeDropping(Boxes, c);
}

// Return on the focused button presses that button in every editor: Zapisz
// (or OK) stores what was typed, Anuluj asks with No the default so a
// second Return stores nothing, and the middle button ("Jak do księgi",
// "Dodaj") does its own job and stores nothing. The receipts walk the same
// table in their own test program.
TEST_F(EditorDiscardTest, ReturnPressesTheFocusedButton)
{
  TBookItemTemplateWnd templateEditor;
  Texts.Translate(&templateEditor);
  Zkdataspace::TBookItemTemplate itemTemplate;
  itemTemplate.Name = QStringLiteral("Czynsz");
  TEmployeeContributionMonthWnd& monthWnd = *EmployeeContributionMonthWnd();
  Texts.Translate(&monthWnd);
  Zkdataspace::TEmployeeContributionYear* year = Person.Salary->Years->AddNewItem();
  year->Year = 2019u;
  Zkdataspace::TEmployeeContributionMonth* month = Zkdataspace::FindEmployeeContributionMonth(year->Months, 10);
  ASSERT_NE(month, nullptr);
  month->GrossSalary = Currency(3000);
  const auto vatRows = [](TObjectsFrame* frame) { return frame != nullptr ? frame->ListView()->Items()->Count() : -1; };
  const auto asked = [this](const QString& text) {
    return std::any_of(Boxes.Calls.begin(), Boxes.Calls.end(), [&](const auto& call) { return call.Text == text; });
  };
  DiscardWalk::TDialogCase entry = {"BookItemWnd",
                                    [this]() -> TBaseForm& {
                                      Entry->EventDescription = QStringLiteral("Zakup towaru");
                                      Entry->UndefinedCustomer = true;
                                      Entry->VatRecord->Items->DeleteAllItems();
                                      Entry_.SetItem(Entry);
                                      Entry_.LoadItem(true);
                                      return Entry_;
                                    },
                                    "EDocumentSeqno", nullptr, "BCancel", "BSave"};
  entry.Middle = "BAsInBook";
  entry.MiddleDone = [&](TBaseForm&) { return vatRows(Entry_.VatItemsFrame) == 1; };
  entry.Stored = [this] { return Entry->DocumentSeqNo.AsString(); };
  std::vector<DiscardWalk::TDialogCase> cases = SavingEditors(templateEditor, itemTemplate);
  // In the order SavingEditors gives them.
  cases[0].Middle = "BAsInBook";
  cases[0].MiddleDone = [&](TBaseForm&) { return vatRows(templateEditor.VatItemsFrame) == 1; };
  cases[1].Stored = [this] { return Item.Name.AsString(); };
  cases[2].Stored = [this] { return Client.Name.AsString(); };
  cases[3].Stored = [this] { return Associate.LastName.AsString(); };
  DiscardWalk::TDialogCase payroll = {"EmployeeContributionMonthWnd",
                                      [&]() -> TBaseForm& {
                                        monthWnd.SetSourceObject(month);
                                        monthWnd.EditObject(true);
                                        return monthWnd;
                                      },
                                      "EAmount", "3500", "BCancel", "BOK"};
  payroll.Middle = "BAdd";
  payroll.MiddleDone = [&](TBaseForm&) { return monthWnd.IncidentalSalaryItemsFrame->ListView()->Items()->Count() == 1; };
  payroll.Stored = [&] { return QString::fromUtf8(CurrToDisplayStr(month->GrossSalary, 2, false, false)); };
  DiscardWalk::TDialogCase asset = {"FixedAssetWnd",
                                    [this]() -> TBaseForm& {
                                      Asset->KstSymbol = QStringLiteral("491");
                                      Asset->AcquisitionDocument = QStringLiteral("FV 12/2020");
                                      Asset->EntryDate = EncodeDate(2020, 1, 10);
                                      Asset_.SetSourceObject(Asset);
                                      Asset_.EditObject(true);
                                      return Asset_;
                                    },
                                    "EName", nullptr, "BCancel", "BOK"};
  asset.Middle = "BAddNextDepreciationYear";
  // An asset without a value is asked about before a year is added.
  asset.MiddleDone = [&](TBaseForm&) { return asked(VRT_LngStrW("FIXEDASSETWNDMESSAGES", "NoValueToDepreciate")); };
  asset.Stored = [this] { return Asset->Name.AsString(); };
  cases.insert(cases.begin(), entry);
  cases.push_back(payroll);
  cases.push_back(asset);
  for (const DiscardWalk::TDialogCase& c : cases) DiscardWalk::ExpectReturnPressesTheFocusedButton(Boxes, c);
}

// A question whose Yes keeps data the editor itself calls incomplete has No
// as its default: Return in a field presses Zapisz, the question comes, a
// second Return answers No and the window stays open with nothing taken;
// Yes then closes it with OK. One row for each such question.
TEST_F(EditorDiscardTest, AQuestionThatKeepsIncompleteDataDefaultsToNo)
{
  const auto entry = [this](std::function<void(Zkdataspace::TBookItem&)> lack) {
    return [this, lack]() -> TBaseForm& {
      Entry->DocumentSeqNo = QStringLiteral("FV 7/03");
      Entry->EventDescription = QStringLiteral("Zakup towaru");
      Entry->UndefinedCustomer = true;
      Entry->VatRecord->Items->DeleteAllItems();
      lack(*Entry);
      Entry_.SetItem(Entry);
      Entry_.LoadItem(true);
      return Entry_;
    };
  };
  const auto equipment = [this](std::function<void(Zkdataspace::TEquipmentRecordItem&)> lack) {
    return [this, lack]() -> TBaseForm& {
      Item.DocumentNo = QStringLiteral("FV 3/2021");
      Item.Name = QStringLiteral("Biurko");
      Item.Liquidated = false;
      lack(Item);
      Equipment_.SetItem(&Item);
      Equipment_.EditItem();
      return Equipment_;
    };
  };
  const auto asset = [this](std::function<void(Zkdataspace::TFixedAsset&)> lack) {
    return [this, lack]() -> TBaseForm& {
      Asset->Name = QStringLiteral("Tokarka");
      Asset->KstSymbol = QStringLiteral("491");
      Asset->AcquisitionDocument = QStringLiteral("FV 12/2020");
      Asset->EntryDate = EncodeDate(2020, 1, 10);
      Asset->Liquidated = false;
      lack(*Asset);
      Asset_.SetSourceObject(Asset);
      Asset_.EditObject(true);
      return Asset_;
    };
  };
  const struct {
    const char* Name;
    std::function<TBaseForm&()> Open;
    const char* Field;
    const char* Section;
    const char* Key;
  } rows[] = {
      {"EntryWithoutNumber", entry([](auto& e) { e.DocumentSeqNo = QString(); }), "EEventDescription",
       "BOOKITEMWNDMESSAGES", "DocumentSeqnoMissing"},
      {"EntryWithoutDescription", entry([](auto& e) { e.EventDescription = QString(); }), "EDocumentSeqno",
       "BOOKITEMWNDMESSAGES", "EventDescriptionMissing"},
      {"EntryWithAnUnidentifiedCustomer",
       entry([](auto& e) {
         e.UndefinedCustomer = false;
         e.Customer->Name = QStringLiteral("Hurtownia");
         e.Customer->Address = QString();
         e.Customer->VatId = QString();
       }),
       "EDocumentSeqno", "BOOKITEMWNDMESSAGES", "CustomerNotIdentified"},
      {"EquipmentWithoutDocument", equipment([](auto& i) { i.DocumentNo = QString(); }), "EName",
       "EQUIPMENTRECORDMESSAGES", "NoDocumentPrompt"},
      {"EquipmentWithoutName", equipment([](auto& i) { i.Name = QString(); }), "EDocumentSeqNo",
       "EQUIPMENTRECORDMESSAGES", "NoNamePrompt"},
      {"EquipmentLiquidatedWithoutReason", equipment([](auto& i) { i.Liquidated = true; }), "EName",
       "EQUIPMENTRECORDMESSAGES", "IncompleteLiquidationPrompt"},
      {"AssetWithoutName", asset([](auto& a) { a.Name = QString(); }), "ESymbol", "FIXEDASSETWNDMESSAGES",
       "NoName"},
      {"AssetWithoutSymbol", asset([](auto& a) { a.KstSymbol = QString(); }), "EName", "FIXEDASSETWNDMESSAGES",
       "NoSymbol"},
      {"AssetWithoutDocument", asset([](auto& a) { a.AcquisitionDocument = QString(); }), "EName",
       "FIXEDASSETWNDMESSAGES", "NoDocument"},
      {"AssetWithoutEntryDate", asset([](auto& a) { a.EntryDate = 0.0; }), "EName", "FIXEDASSETWNDMESSAGES",
       "NoRegistrationDate"},
      {"AssetLiquidatedWithoutReason",
       asset([](auto& a) {
         a.Liquidated = true;
         a.LiquidationDate = EncodeDate(2021, 2, 1);
         a.LiquidationReason = QString();
       }),
       "EName", "FIXEDASSETWNDMESSAGES", "NoLiquidationDetails"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const QString question = VRT_LngStrW(row.Section, row.Key);
    ASSERT_TRUE(question.contains(QStringLiteral("niekompletnymi danymi"))) << question.toStdString();
    TBaseForm& w = Shown(row.Open());
    auto* field = w.findChild<QWidget*>(QString::fromLatin1(row.Field));
    ASSERT_NE(field, nullptr) << row.Field;
    DiscardWalk::BringUpPageOf(w, field);
    field->setFocus(Qt::TabFocusReason);
    Boxes.Calls.clear();
    Boxes.Answers.clear();
    Boxes.PressReturn = true;
    QTest::keyClick(field, Qt::Key_Return);
    Boxes.PressReturn = false;
    QStringList told;
    for (const auto& call : Boxes.Calls) told << call.Text;
    ASSERT_EQ(told, QStringList{question});
    EXPECT_EQ(Boxes.Calls[0].Flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    EXPECT_TRUE(w.isVisible()) << "No keeps the window";

    Boxes.Calls.clear();
    Boxes.Answers = {IDYES};
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_FALSE(w.isVisible()) << "Yes takes the data as it is";
    EXPECT_EQ(w.result(), mrOk);
  }
}

// Choosing another year of an asset's plan only shows its months: leaving
// asks nothing. A month's amount typed is a change.
TEST_F(EditorDiscardTest, LookingThroughThePlanIsNoChangeOfTheAsset)
{
  TFixedAssetWnd& w = static_cast<TFixedAssetWnd&>(Shown(Editors()[1].Open(*this)));
  ASSERT_EQ(w.CBDepreciationYears->count(), 2);
  w.CBDepreciationYears->setCurrentIndex(0);
  emit w.CBDepreciationYears->activated(0);
  w.CBDepreciationYears->setCurrentIndex(1);
  emit w.CBDepreciationYears->activated(1);
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_FALSE(w.isVisible());

  Shown(Editors()[1].Open(*this));
  w.CBDepreciationYears->setCurrentIndex(0);
  emit w.CBDepreciationYears->activated(0);
  VatTest::TVatFixture::Type(w.DepreciationMonthsFrame->ListView()->Items()->Items(0), 1, QStringLiteral("90"));
  Boxes.Answers = {IDYES};
  QTest::keyClick(&w, Qt::Key_Escape);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(static_cast<Currency>(Asset->Years->FindYear(2020)->Months->FindMonth(1)->Amount), Currency(100));
}

// A check box ticked by the keyboard is a change of its own, in an editor
// that compares the object it edits (the entry) and in one that compares
// what its controls show (the template): the question comes, No keeps the
// tick, Yes gives the object back as it was.
TEST_F(EditorDiscardTest, ACheckBoxIsAChangeOfItsOwn)
{
  TBookItemTemplateWnd templateEditor;
  Texts.Translate(&templateEditor);
  Zkdataspace::TBookItemTemplate itemTemplate;
  itemTemplate.Name = QStringLiteral("Czynsz");
  const auto openTemplate = [&]() -> TBaseForm& {
    templateEditor.FExternalObject = &itemTemplate;
    templateEditor.FObjectId = 0;
    templateEditor.SetMode(3);
    return templateEditor;
  };
  const auto openEntry = [this]() -> TBaseForm& {
    Entry_.SetItem(Entry);
    Entry_.LoadItem(true);
    return Entry_;
  };
  const struct {
    const char* Name;
    std::function<TBaseForm&()> Open;
    std::function<bool()> Value;
  } cases[] = {
      {"CBInvestment", openEntry, [this] { return static_cast<bool>(Entry->Investment); }},
      {"CBStockTaking", openEntry, [this] { return static_cast<bool>(Entry->StockTaking); }},
      {"CBUndefinedCustomer", openEntry, [this] { return static_cast<bool>(Entry->UndefinedCustomer); }},
      {"CBSkipVatAccounting", openEntry, [this] { return static_cast<bool>(Entry->VatRecord->NoVatSettlement); }},
      {"CBUndefinedCustomer", openTemplate,
       [&itemTemplate] { return static_cast<bool>(itemTemplate.Template->UndefinedCustomer); }},
      {"CBSkipVatAccounting", openTemplate,
       [&itemTemplate] { return static_cast<bool>(itemTemplate.Template->VatRecord->NoVatSettlement); }},
  };
  for (const auto& c : cases) {
    TBaseForm& w = Shown(c.Open());
    SCOPED_TRACE(w.objectName().toStdString() + " " + c.Name);
    const bool before = c.Value();
    auto* box = w.findChild<QCheckBox*>(QString::fromLatin1(c.Name));
    ASSERT_NE(box, nullptr);
    // The page the box stands on comes up.
    for (QWidget* page = box; page != nullptr; page = page->parentWidget())
      if (auto* pages = qobject_cast<QStackedWidget*>(page->parentWidget())) pages->setCurrentWidget(page);
    ASSERT_TRUE(box->isVisibleTo(&w) && box->isEnabled());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    ASSERT_NE(box->isChecked(), before);
    Boxes.Calls.clear();
    Boxes.Answers = {IDNO};
    QTest::keyClick(&w, Qt::Key_Escape);
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Text, VRT_LngStrW("EDITORMESSAGES", "DiscardPrompt"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(box->isChecked(), before);
    Boxes.Answers = {IDYES};
    w.findChild<QPushButton*>(QStringLiteral("BCancel"))->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(c.Value(), before);
  }
}

// A settlement year added since the employee was opened is named in the
// question, which keeps No as the default.
TEST_F(EditorDiscardTest, AnEmployeesAddedYearIsNamedInTheQuestion)
{
  TEmployeeWnd& w = static_cast<TEmployeeWnd&>(Shown(Editors()[4].Open(*this)));
  Zkdataspace::TEmployeeContributionYear* year = Person.Salary->Years->AddNewItem();
  year->Inserted = true;
  year->Year = 2019u;
  w.FillYears();
  Boxes.Answers = {IDNO};
  QTest::keyClick(&w, Qt::Key_Escape);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, LngTextWithArgs("PAYROLLMESSAGES", "DropAddedYearPrompt", {"2019"}));
  EXPECT_EQ(TScriptedMessageBoxes::DefaultButton(Boxes.Calls[0].Flags), IDNO);
  EXPECT_TRUE(w.isVisible());
  Boxes.Answers = {IDYES};
  w.BCancel->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Person.Salary->Years->GetActiveCount(), 0);
}

}  // namespace
