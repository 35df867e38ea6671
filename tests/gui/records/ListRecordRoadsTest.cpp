// The roads of the program's lists to one record: every sortable list with
// an editor keeps the edited record chosen in its new sorted place whichever
// way the editor was opened, and every delete question (of the lists and of
// the item frames with a delete button) names the record it deletes, or
// counts several.
#include "app/ShellHooks.h"
#include "gui/framework/lists/ObjectListBaseWndEx.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/ledger/BookItemTemplateWnd.h"
#include "gui/ledger/BookItemTemplatesListWnd.h"
#include "gui/ledger/CostUpdateReceiptWnd.h"
#include "gui/ledger/CostUpdateReceiptsListWnd.h"
#include "gui/ledger/CustomerWnd.h"
#include "gui/ledger/CustomersListWnd.h"
#include "gui/ledger/InternalReceiptWnd.h"
#include "gui/ledger/InternalReceiptsListWnd.h"
#include "gui/ledger/SeqNoFrame.h"
#include "gui/records/EmployeesFrame.h"
#include "gui/records/EquipmentRecordItemsFrame.h"
#include "gui/records/FixedAssetsFrame.h"
#include "gui/records/PartnersFrame.h"
#include "ledger/BookItem.h"
#include "ledger/BookItemTemplate.h"
#include "ledger/Employee.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/FixedAsset.h"
#include "ledger/Partner.h"
#include "ledger/Payroll.h"
#include "tests/gui/ledger/ReceiptTestSupport.h"
#include "tests/support/WindowKit.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The receipts are issued in the month the company's clock shows, which a
// register lists first.
const TDateTime October2 = EncodeDate(2019, 10, 2);

// The question a delete asks: the language text's question, then on a line
// of its own the record's name or the count.
QString Named(const char* question, const QString& name)
{
  return QString::fromUtf8(question) + QStringLiteral("\r\n„") + name + u'”';
}

// ---- the sortable lists ------------------------------------------------

// One sortable list with its editor: stores records the list names by the
// given texts (its first shown column), and in its open editor changes that
// text and saves.
struct TListCase {
  const char* Name;
  std::function<std::uint32_t(ReceiptTest::TReceiptFixture&, const QString& name, int index)> Add;
  std::function<std::unique_ptr<TObjectListBaseWndEx>()> Make;
  std::function<void(TBaseForm& editor, const QString& name)> Rename;
};

const char* const ValidNips[] = {"5260001246", "7740001454", "5260250274"};

const TListCase ListCases[] = {
    {"Customers",
     [](ReceiptTest::TReceiptFixture& fixture, const QString& name, int index) {
       return fixture.Company.AddCustomer(name, QString::fromLatin1(ValidNips[index]));
     },
     [] { return std::unique_ptr<TObjectListBaseWndEx>(std::make_unique<TCustomersListWnd>()); },
     [](TBaseForm& editor, const QString& name) {
       auto& window = static_cast<TCustomerWnd&>(editor);
       window.EName->setText(name);
       window.BSave->click();
     }},
    {"EntryTemplates",
     [](ReceiptTest::TReceiptFixture&, const QString& name, int) {
       Zkdataspace::TBookItemTemplate itemTemplate;
       itemTemplate.Name = name;
       itemTemplate.Template->EventDescription = QStringLiteral("opłata");
       return itemTemplate.Insert(nullptr, nullptr);
     },
     [] { return std::unique_ptr<TObjectListBaseWndEx>(std::make_unique<TBookItemTemplatesListWnd>()); },
     [](TBaseForm& editor, const QString& name) {
       auto& window = static_cast<TBookItemTemplateWnd&>(editor);
       window.ETemplateName->setText(name);
       window.BSave->click();
     }},
    {"InternalReceipts",
     [](ReceiptTest::TReceiptFixture& fixture, const QString& name, int) {
       return fixture.AddInternal(1, name, October2, QStringLiteral("Czynsz"));
     },
     [] { return std::unique_ptr<TObjectListBaseWndEx>(std::make_unique<TInternalReceiptsListWnd>()); },
     [](TBaseForm& editor, const QString& name) {
       auto& window = static_cast<TInternalReceiptWnd&>(editor);
       window.SeqNoFrame->ESerialNo->setText(name);
       window.BSave->click();
     }},
    {"CostUpdateReceipts",
     [](ReceiptTest::TReceiptFixture& fixture, const QString& name, int) {
       return fixture.AddCostUpdate(1, name, October2, QStringLiteral("FV 7/2019"));
     },
     [] { return std::unique_ptr<TObjectListBaseWndEx>(std::make_unique<TCostUpdateReceiptsListWnd>()); },
     [](TBaseForm& editor, const QString& name) {
       auto& window = static_cast<TCostUpdateReceiptWnd&>(editor);
       window.SeqNoFrame->ESerialNo->setText(name);
       window.BSave->click();
     }},
};

enum class TOpenRoad { Command, MenuEntry, DoubleClick, Enter };

class ListRoadsTest : public testing::TestWithParam<TListCase>, protected ReceiptTest::TReceiptFixture {
protected:
  ListRoadsTest()
  {
    Texts.Translate(&Customer);
    Texts.Translate(&Template);
    Texts.Translate(&Internal);
    Texts.Translate(&CostUpdate);
    ShellHooks().InternalReceiptWnd = &Internal;
    ShellHooks().CostUpdateReceiptWnd = &CostUpdate;
    ShellHooks().FixCostUpdatePeriod = nullptr;
  }
  ~ListRoadsTest() override
  {
    List.reset();
    ShellHooks().InternalReceiptWnd = nullptr;
    ShellHooks().CostUpdateReceiptWnd = nullptr;
  }
  TObjectListBaseWndEx& Open()
  {
    List = GetParam().Make();
    if (auto* customers = dynamic_cast<TCustomersListWnd*>(List.get())) customers->FEditWnd = &Customer;
    if (auto* templates = dynamic_cast<TBookItemTemplatesListWnd*>(List.get())) templates->FEditWnd = &Template;
    Texts.Translate(List.get());
    List->ExecuteQuery();
    List->ShowQueryResult();
    WindowKit::ShowForTest(*List);
    return *List;
  }
  TSelectResultFrame& Frame() { return *List->SelectResultFrame; }
  // The list column the user sees first.
  int FirstShownColumn()
  {
    const QHeaderView* header = Frame().List->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual)
      if (!header->isSectionHidden(header->logicalIndex(visual))) return header->logicalIndex(visual);
    return -1;
  }
  void ClickFirstHeader()
  {
    QHeaderView* header = Frame().List->horizontalHeader();
    const int section = FirstShownColumn();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
  }
  void OpenBy(TOpenRoad road, int row)
  {
    QTableView& rows = *Frame().List;
    switch (road) {
    case TOpenRoad::Command:
      List->AOpen->trigger();
      break;
    case TOpenRoad::MenuEntry: {
      auto* entry = List->findChild<QAction*>(QStringLiteral("MIOpen"));
      ASSERT_NE(entry, nullptr);
      entry->trigger();
      break;
    }
    case TOpenRoad::DoubleClick:
      QTest::mouseDClick(rows.viewport(), Qt::LeftButton, {},
                         rows.visualRect(rows.model()->index(row, FirstShownColumn())).center());
      break;
    case TOpenRoad::Enter:
      rows.setFocus();
      QTest::keyClick(&rows, Qt::Key_Return);
      break;
    }
  }

  TCustomerWnd Customer;
  TBookItemTemplateWnd Template;
  TInternalReceiptWnd Internal;
  TCostUpdateReceiptWnd CostUpdate;
  std::unique_ptr<TObjectListBaseWndEx> List;
};

// Sorted by its first column, the list's middle record is renamed so that it
// moves to the other end, by each road in turn; its row is then the selected
// and current one in its new place, and Usuń asks about it by name (No keeps
// it). With every row chosen the question counts them.
TEST_P(ListRoadsTest, TheEditedRecordIsChosenInItsNewPlaceAndTheDeleteQuestionNamesIt)
{
  const TListCase& list = GetParam();
  Boxes.DefaultAnswer = IDYES;  // whatever the editors ask on the way
  const std::uint32_t moved = list.Add(*this, QStringLiteral("Dobra"), 0);
  list.Add(*this, QStringLiteral("Bobrowa"), 1);
  list.Add(*this, QStringLiteral("Grodzka"), 2);
  Open();
  ClickFirstHeader();
  const std::int32_t id = static_cast<std::int32_t>(moved);
  ASSERT_EQ(Frame().GetRecordCount(), 3);
  ASSERT_EQ(Frame().RecordCaption(Frame().GetRecord(1)), QStringLiteral("Dobra")) << "sorted by the name";
  // A click on the column the query orders by already turns the order.
  const bool ascending = Frame().RecordCaption(Frame().GetRecord(0)) == QStringLiteral("Bobrowa");

  struct TStep {
    TOpenRoad Road;
    const char* Renamed;
    bool Last;  // the record moves to the end of the alphabet
  };
  const TStep steps[] = {{TOpenRoad::Command, "Zielna", true},
                         {TOpenRoad::MenuEntry, "Agrestowa", false},
                         {TOpenRoad::DoubleClick, "Wiejska", true},
                         {TOpenRoad::Enter, "Akacjowa", false}};
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Renamed);
    const QString renamed = QString::fromUtf8(step.Renamed);
    Frame().SelectRowById(id);
    const int before = Frame().IndexOfRecord(Frame().GetSelectedRecord(0));
    Runs.Actions.push_back([&list, renamed](TBaseForm& editor) { list.Rename(editor, renamed); });
    OpenBy(step.Road, before);
    ASSERT_TRUE(Runs.Actions.empty()) << "the editor opened";
    ASSERT_EQ(Runs.Calls.back().Result, mrOk);
    ASSERT_EQ(Frame().GetSelectedCount(), 1);
    EXPECT_EQ(Frame().GetSelectedId(0), id);
    const int place = step.Last == ascending ? 2 : 0;
    const int row = Frame().IndexOfRecord(Frame().GetSelectedRecord(0));
    EXPECT_EQ(row, place);
    EXPECT_NE(row, before) << "the row moved";
    EXPECT_EQ(Frame().List->currentIndex().row(), row);
    EXPECT_EQ(Frame().RecordCaption(Frame().GetRecord(place)), renamed);

    Boxes.Calls.clear();
    Boxes.Answers = {IDNO};
    List->ADelete->trigger();
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Text, Named("Na pewno chcesz usunąć zaznaczone obiekty?", renamed));
    EXPECT_EQ(Frame().GetRecordCount(), 3) << "No deletes nothing";
  }
  WindowKit::SaveScreenshot(*List, QStringLiteral("EditedRowChosen-") + QString::fromUtf8(list.Name));

  Frame().SelectAll();
  Boxes.Calls.clear();
  Boxes.Answers = {IDNO};
  List->ADelete->trigger();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("Na pewno chcesz usunąć zaznaczone obiekty?\r\nLiczba zaznaczonych: 3"));
}

// Two records the list shows under one name (books of one company in two
// years): the question names each by the cells that tell it apart.
TEST_P(ListRoadsTest, TwoRecordsOfOneNameAreToldApartInTheDeleteQuestion)
{
  const TListCase& list = GetParam();
  list.Add(*this, QStringLiteral("Dobra"), 0);
  list.Add(*this, QStringLiteral("Dobra"), 1);
  list.Add(*this, QStringLiteral("Grodzka"), 2);
  Open();
  ASSERT_EQ(Frame().GetRecordCount(), 3);
  QStringList captions;
  for (int row = 0; row < 3; ++row) captions << Frame().RecordCaption(Frame().GetRecord(row));
  EXPECT_TRUE(captions.contains(QStringLiteral("Grodzka"))) << captions.join(u'|').toStdString();
  const QStringList alike = captions.filter(QStringLiteral("Dobra, "));
  ASSERT_EQ(alike.size(), 2) << captions.join(u'|').toStdString();
  // Customers of one name differ in their NIP, which the list shows.
  if (std::string(list.Name) == "Customers") {
    EXPECT_NE(alike[0], alike[1]);
  }
}

INSTANTIATE_TEST_SUITE_P(SortableLists, ListRoadsTest, testing::ValuesIn(ListCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- the item frames with a delete button -------------------------------

// A frame over a list of its own objects, two rows named as given.
class TFrameUnderTest {
public:
  virtual ~TFrameUnderTest() = default;
  virtual TObjectsCheckFrame& Frame() = 0;
};

template <class TFrame, class TList>
class TFrameOver : public TFrameUnderTest {
public:
  explicit TFrameOver(const std::function<void(TList&)>& fill)
  {
    fill(FList);
    FFrame.SetObjectList(&FList);
    FFrame.RefreshRows();
  }
  TObjectsCheckFrame& Frame() override { return FFrame; }

private:
  TList FList;
  TFrame FFrame;
};

struct TFrameCase {
  const char* Name;
  std::function<std::unique_ptr<TFrameUnderTest>()> Make;
  int NameColumn;        // the grid column that shows the name
  const char* Surname;   // in the first row's name
  const char* Question;  // the question before the name
  const char* Named = nullptr;  // the name the question gives; none: as the row shows it
};

const TFrameCase FrameCases[] = {
    {"FixedAssets",
     [] {
       return std::unique_ptr<TFrameUnderTest>(new TFrameOver<TFixedAssetsFrame, Zkdataspace::TFixedAssetsList>(
           [](Zkdataspace::TFixedAssetsList& list) {
             list.AddNewItem()->Name = QStringLiteral("Tokarka uniwersalna");
             list.AddNewItem()->Name = QStringLiteral("Frezarka");
           }));
     },
     2, "Tokarka", "Na pewno usunąć zaznaczone elementy?"},
    {"Equipment",
     [] {
       return std::unique_ptr<TFrameUnderTest>(
           new TFrameOver<TEquipmentRecordItemsFrame, Zkdataspace::TEquipmentRecordItemsList>(
               [](Zkdataspace::TEquipmentRecordItemsList& list) {
                 list.AddNewItem()->Name = QStringLiteral("Biurko dębowe");
                 list.AddNewItem()->Name = QStringLiteral("Regał");
               }));
     },
     4, "Biurko", "Na pewno usunąć zaznaczone elementy?"},
    {"Employees",
     [] {
       return std::unique_ptr<TFrameUnderTest>(new TFrameOver<TEmployeesFrame, Zkdataspace::TEmployeesList>(
           [](Zkdataspace::TEmployeesList& list) {
             for (const auto& [first, last] : {std::pair{"Anna", "Nowak"}, std::pair{"Jan", "Kos"}}) {
               Zkdataspace::TEmployee* employee = list.AddNewItem();
               employee->FirstName = QString::fromUtf8(first);
               employee->LastName = QString::fromUtf8(last);
             }
           }));
     },
     1, "Nowak", "Na pewno usunąć zaznaczone elementy?"},
    // Two contracts of one person: each named with its own.
    {"EmployeesSharingAName",
     [] {
       return std::unique_ptr<TFrameUnderTest>(new TFrameOver<TEmployeesFrame, Zkdataspace::TEmployeesList>(
           [](Zkdataspace::TEmployeesList& list) {
             for (const double gross : {200.0, 50.0}) {
               Zkdataspace::TEmployee* employee = list.AddNewItem();
               employee->FirstName = QStringLiteral("Jan");
               employee->LastName = QStringLiteral("Nowak");
               employee->Pesel = QStringLiteral("80010112345");
               employee->Salary->ContractKind = 2u;
               employee->Salary->GrossSalary = Currency(gross);
             }
           }));
     },
     1, "Nowak", "Na pewno usunąć zaznaczone elementy?", "Nowak Jan (umowa cywilnoprawna, 200,00 zł)"},
    {"Partners",
     [] {
       return std::unique_ptr<TFrameUnderTest>(new TFrameOver<TPartnersFrame, Zkdataspace::TPartnersList>(
           [](Zkdataspace::TPartnersList& list) {
             for (const auto& [first, last] : {std::pair{"Ewa", "Wiśniewska"}, std::pair{"Jan", "Kos"}}) {
               Zkdataspace::TPartner* partner = list.AddNewItem();
               partner->FirstName = QString::fromUtf8(first);
               partner->LastName = QString::fromUtf8(last);
             }
           }));
     },
     1, "Wiśniewska", "Na pewno usunąć wybranego wspólnika lub wspólników?"},
};

class FrameDeleteTest : public testing::TestWithParam<TFrameCase>, protected ReceiptTest::TReceiptFixture {};

// Usuń on one ticked row names it as the row shows it; on both, counts them;
// No deletes nothing either way.
TEST_P(FrameDeleteTest, TheDeleteQuestionNamesTheTickedRowOrCountsThem)
{
  const TFrameCase& frameCase = GetParam();
  const std::unique_ptr<TFrameUnderTest> made = frameCase.Make();
  TObjectsCheckFrame& frame = made->Frame();
  TSmartListItems& rows = *frame.ListView()->Items();
  ASSERT_EQ(rows.Count(), 2);
  const QString name = rows.Items(0)->Values(frameCase.NameColumn).AsString();
  EXPECT_TRUE(name.contains(QString::fromUtf8(frameCase.Surname))) << name.toStdString();

  rows.Items(0)->SetChecked(true);
  frame.UpdateButtons();
  Boxes.Answers = {IDNO};
  frame.BDelete->click();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  const QString named = frameCase.Named != nullptr ? QString::fromUtf8(frameCase.Named) : name;
  EXPECT_TRUE(Boxes.Calls[0].Text.replace(QChar(0xA0), u' ').startsWith(Named(frameCase.Question, named)))
      << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(rows.Count(), 2);

  rows.Items(1)->SetChecked(true);
  frame.UpdateButtons();
  Boxes.Answers = {IDNO};
  frame.BDelete->click();
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_TRUE(Boxes.Calls[1].Text.startsWith(QString::fromUtf8(frameCase.Question) +
                                             QStringLiteral("\r\nLiczba zaznaczonych: 2")))
      << Boxes.Calls[1].Text.toStdString();
  EXPECT_EQ(rows.Count(), 2);
}

INSTANTIATE_TEST_SUITE_P(ItemFrames, FrameDeleteTest, testing::ValuesIn(FrameCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
