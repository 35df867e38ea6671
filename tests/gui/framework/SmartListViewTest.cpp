// The editable grid: the order of its events, the check column and its
// header box, deleting, moving and sorting rows, bounds checks, the text of
// each type, and number cells that refuse text that is no number.
#include "gui/framework/grid/SmartListView.h"

#include "foundation/DateTime.h"
#include "gui/framework/grid/SmartListEditors.h"
#include "platform/Exception.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/ModelRulesWatch.h"
#include "tests/support/WindowKit.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A grid that writes down its events as "event:row:column" (row -1 while
// the row is not listed yet).
struct TRecorder {
  std::vector<std::string> Events;
  // The handlers just record; the bool of OnItemMove is left as it comes, so moves go through.
  // Index() is read at the moment of the event, which tells the tests whether the row was listed
  // or already moved by then.
  void Attach(TSmartListView& list)
  {
    list.OnValueChanged = [this](TSmartListView*, TSmartListItem* item, int column) {
      Events.push_back("value:" + std::to_string(item->Index()) + ":" + std::to_string(column));
    };
    list.Items()->OnItemDeleted = [this](TSmartListItems*) { Events.push_back("deleted"); };
    list.OnItemMove = [this](TSmartListItems*, TSmartListItem* item, int move, bool&) {
      Events.push_back("move:" + std::to_string(item->Index()) + ":" + std::to_string(move));
    };
  }
};

// digits matters for the number columns: 2 rounds a float or limits an amount to two decimals, and
// the amount test passes -1 for a column without its own limit, which then takes up to four.
TSmartListColumn* AddColumn(TSmartListView& list, TDataType type, int digits = 2)
{
  TSmartListColumn* column = list.Columns()->Add();
  column->SetDataType(type);
  column->Digits = digits;
  column->SetWidth(80);
  return column;
}

// The grid is built hidden and with its recorder attached. Tests that need the focus or painting
// call ShowList themselves; the others work on the hidden grid.
class SmartListViewTest : public testing::Test {
protected:
  TScopedFormatSettings Polish{PolishSettings()};
  TSmartListView List;
  TRecorder Recorder;
  void SetUp() override { Recorder.Attach(List); }
  // A failed ASSERT in a helper leaves only the helper, so the calling test would still run on.
  void ShowList()
  {
    List.resize(500, 300);
    List.show();
    List.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&List));
  }
};

TEST_F(SmartListViewTest, NewRowReportsItsEditorsFirstValuesBeforeItIsListed)
{
  AddColumn(List, dtStr);
  AddColumn(List, dtDate);
  AddColumn(List, dtInt);
  AddColumn(List, dtBool);
  TSmartListItem* row = List.Items()->Add();
  // The date and the integer column write their zero values while the row still has index -1. The
  // text and the yes-no column write nothing, so their values stay empty.
  EXPECT_EQ(Recorder.Events, (std::vector<std::string>{"value:-1:1", "value:-1:2"}));
  EXPECT_EQ(row->Values(1).Kind(), mvkDateTime);
  EXPECT_EQ(row->Values(1).AsDateTime(), 0.0);
  EXPECT_EQ(row->Values(2).AsInt64(), 0);
  EXPECT_TRUE(row->Values(0).IsEmpty());
  EXPECT_TRUE(row->Values(3).IsEmpty());

  TSmartListView texts;
  TRecorder quiet;
  quiet.Attach(texts);
  AddColumn(texts, dtStr);
  AddColumn(texts, dtText);
  texts.Items()->Add();
  EXPECT_TRUE(quiet.Events.empty());
}

TEST_F(SmartListViewTest, AWrittenValueEchoesThroughItsEditor)
{
  AddColumn(List, dtFloat, 2);
  TSmartListItem* row = List.Items()->Add();
  // Drops the event of the new row's first value, so the two below belong to the write.
  Recorder.Events.clear();
  // The editor shows two decimals, 2,35, and its text is read back into the row, so 2.345 ends up
  // stored as 2.35. That gives two events: one for the write and one for the echo.
  row->SetValues(0, 2.345);
  EXPECT_DOUBLE_EQ(static_cast<double>(row->Values(0).AsFloat()), 2.35);
  EXPECT_EQ(row->Cells(0)->EditorText(), QStringLiteral("2,35"));
  EXPECT_EQ(Recorder.Events, (std::vector<std::string>{"value:0:0", "value:0:0"}));
}

TEST_F(SmartListViewTest, TheSameValueIsIgnoredOnlyWhileItsEditorHasTheFocus)
{
  AddColumn(List, dtStr);
  TSmartListItem* row = List.Items()->Add();
  row->SetValues(0, QStringLiteral("abc"));
  Recorder.Events.clear();
  row->SetValues(0, QStringLiteral("abc"));
  EXPECT_EQ(Recorder.Events, (std::vector<std::string>{"value:0:0"}));

  ShowList();
  row->Cells(0)->SetFocus();
  ASSERT_TRUE(row->Cells(0)->Focused());
  EXPECT_EQ(List.Items()->EditedCell(), row->Cells(0));
  Recorder.Events.clear();
  // While the editor has the focus an equal value is dropped without an event; without the focus,
  // as above, it was reported. A different value still gets through and replaces the editor's
  // text.
  row->SetValues(0, QStringLiteral("abc"));
  EXPECT_TRUE(Recorder.Events.empty());
  row->SetValues(0, QStringLiteral("xyz"));
  EXPECT_EQ(qobject_cast<QLineEdit*>(row->Cells(0)->Control())->text(), QStringLiteral("xyz"));
}

TEST_F(SmartListViewTest, TypingStoresEveryKeystrokeAndRefusesWhatIsNoNumber)
{
  AddColumn(List, dtCurr, 2);
  AddColumn(List, dtInt);
  TSmartListItem* row = List.Items()->Add();
  ShowList();
  row->Cells(0)->SetFocus();
  auto* edit = qobject_cast<QLineEdit*>(row->Cells(0)->Control());
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  Recorder.Events.clear();
  QTest::keyClicks(edit, QStringLiteral("1 234,56"));
  // Raw() counts ten-thousandths, so 1234,56 is 12345600. The eight keys, the space and the comma
  // among them, gave eight events.
  EXPECT_EQ(row->Values(0).AsCurrency().Raw(), 12345600);
  EXPECT_EQ(Recorder.Events.size(), 8u);
  EXPECT_EQ(List.FirstInvalidCell(), nullptr);

  const struct {
    int Column;
    const char* Text;
  } rejected[] = {{1, "12,5"}, {1, "12-3"}, {0, "abc"}, {0, "12-3"}};
  for (const auto& row2 : rejected) {
    SCOPED_TRACE(row2.Text);
    TSmartListCell* cell = row->Cells(row2.Column);
    // 7 is a known value to come back to: if the refused text leaked into the row, the check below
    // would not find 7.
    row->SetValues(row2.Column, 7);
    Recorder.Events.clear();
    cell->SetEditorText(QString::fromUtf8(row2.Text));
    EXPECT_TRUE(cell->Invalid());
    EXPECT_EQ(List.FirstInvalidCell(), cell);
    EXPECT_EQ(row->Values(row2.Column).AsInt64(), 7);
    EXPECT_TRUE(Recorder.Events.empty());
    // A valid text clears the mark, so FirstInvalidCell() does not find this cell again in the
    // next round.
    cell->SetEditorText(QStringLiteral("8"));
    EXPECT_FALSE(cell->Invalid());
    EXPECT_EQ(row->Values(row2.Column).AsInt64(), 8);
  }
}

// An amount cell reads exactly the column's decimals up to the largest
// amount a user may type: what does not fit is marked with the reason as
// its tip, and neither stored nor rounded into another amount.
TEST_F(SmartListViewTest, AmountCellsRefuseWhatDoesNotFitTheirDecimalsOrTheLimit)
{
  WindowTest::TBuiltinTexts texts;
  TSmartListColumn* grosze = AddColumn(List, dtCurr, 2);
  grosze->SetCaption(QStringLiteral("Kwota"));
  // With Digits at -1 the column takes the four decimals an amount can hold: 12,3456 is stored as
  // 123456, and a fifth decimal is refused.
  AddColumn(List, dtCurr, -1);
  TSmartListItem* row = List.Items()->Add();
  // 500,005 is refused, not rounded to 500,01, while 12,3400 passes because its trailing zeros add
  // nothing. The limit itself, 9 999 999 999,99, is still taken; 10 000 000 000 is not, with
  // either sign.
  const struct {
    const char* Name;
    int Column;
    const char* Text;
    bool Refused;
    std::int64_t Raw;  // the value stored when taken
  } cases[] = {
      {"HalfGrosz", 0, "500,005", true, 0},
      {"ThreeDecimals", 0, "12,345", true, 0},
      {"TrailingZerosOnly", 0, "12,3400", false, 123400},
      {"AtTheLimit", 0, "9 999 999 999,99", false, 99'999'999'999'900},
      {"PastTheLimit", 0, "10 000 000 000,00", true, 0},
      {"NegativePastTheLimit", 0, "-10000000000", true, 0},
      {"FourDecimalsWithoutDigits", 1, "12,3456", false, 123456},
      {"FiveDecimalsWithoutDigits", 1, "12,34567", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TSmartListCell* cell = row->Cells(c.Column);
    row->SetValues(c.Column, Currency(7));
    Recorder.Events.clear();
    cell->SetEditorText(QString::fromUtf8(c.Text));
    EXPECT_EQ(cell->Invalid(), c.Refused);
    const QString tip = List.model()->index(0, c.Column).data(Qt::ToolTipRole).toString();
    if (c.Refused) {
      EXPECT_EQ(row->Values(c.Column).AsCurrency(), Currency(7)) << "nothing stored";
      EXPECT_TRUE(Recorder.Events.empty());
      EXPECT_FALSE(cell->InvalidReason().isEmpty());
      EXPECT_EQ(tip, cell->InvalidReason());
    } else {
      EXPECT_EQ(row->Values(c.Column).AsCurrency().Raw(), c.Raw);
      EXPECT_TRUE(tip.isEmpty());
    }
  }
  // The reason names the column and says what is wrong.
  row->Cells(0)->SetEditorText(QStringLiteral("500,005"));
  EXPECT_TRUE(row->Cells(0)->InvalidReason().contains(QStringLiteral("Kwota")));
  EXPECT_TRUE(row->Cells(0)->InvalidReason().contains(QStringLiteral("500,005")));
}

// A number cell under a locale that groups with "." and one whose decimal
// mark is ".": grouped text is stored whole, and a "." or "," that can only
// group is refused rather than stored as a hundred times the amount.
TEST_F(SmartListViewTest, NumberCellsReadThePointAsTheLocaleSays)
{
  AddColumn(List, dtCurr, 2);
  AddColumn(List, dtFloat, 3);
  TSmartListItem* row = List.Items()->Add();
  TFormatSettings pointGroups = PolishSettings();
  pointGroups.ThousandSeparator = u'.';
  // A refused text must leave the 7 written before it. Read with the point as a group mark "12.50"
  // would be 1250, so it is refused there, while under the Polish settings, where the point does
  // not group, it is stored as 12.5.
  const struct {
    const char* Name;
    TFormatSettings Settings;
    const char* Text;
    double Stored;  // < 0: refused
  } rows[] = {
      {"GroupedByPoint", pointGroups, "1.234,56", 1234.56},
      {"PointOnlyGroups", pointGroups, "12.50", -1},
      {"DecimalPoint", PointSettings(), "1,234.56", 1234.56},
      {"CommaOnlyGroups", PointSettings(), "12,50", -1},
      {"PointUnderPolish", PolishSettings(), "12.50", 12.5},
  };
  for (const auto& c : rows) {
    SCOPED_TRACE(c.Name);
    TScopedFormatSettings settings(c.Settings);
    for (int column : {0, 1}) {
      TSmartListCell* cell = row->Cells(column);
      row->SetValues(column, 7);
      cell->SetEditorText(QString::fromUtf8(c.Text));
      EXPECT_EQ(cell->Invalid(), c.Stored < 0);
      const double stored = column == 0 ? row->Values(0).AsCurrency().ToDouble() : static_cast<double>(row->Values(1).AsFloat());
      EXPECT_DOUBLE_EQ(stored, c.Stored < 0 ? 7 : c.Stored);
      cell->SetEditorText(QStringLiteral("8"));
    }
  }
}

TEST_F(SmartListViewTest, SingleCheckClearsTheOtherRowsSilently)
{
  AddColumn(List, dtCheck);
  List.SetAllowMultiCheck(false);
  EXPECT_EQ(List.Columns()->Columns(0)->CheckBox(), nullptr);
  for (int i = 0; i < 5; ++i) List.Items()->Add();
  List.Items()->Items(1)->SetChecked(true);
  Recorder.Events.clear();
  List.Items()->Items(3)->SetChecked(true);
  // Both events belong to row 3, the write and its echo. Row 1 lost its check without an event, so
  // an owner that follows OnValueChanged alone does not hear of it; its editor is cleared all the
  // same.
  EXPECT_EQ(Recorder.Events, (std::vector<std::string>{"value:3:0", "value:3:0"}));
  EXPECT_EQ(List.Items()->CheckedCount(), 1);
  EXPECT_EQ(List.Items()->Checked(), List.Items()->Items(3));
  EXPECT_FALSE(List.Items()->Items(1)->Cells(0)->EditorChecked());
}

TEST_F(SmartListViewTest, HeaderBoxShowsNoneSomeOrEveryRowAndChecksThemAll)
{
  TSmartListColumn* column = AddColumn(List, dtCheck);
  QCheckBox* box = column->CheckBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->checkState(), Qt::Unchecked);
  for (int i = 0; i < 3; ++i) List.Items()->Add();
  List.Items()->Items(0)->SetChecked(true);
  EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
  List.Items()->Items(1)->SetChecked(true);
  List.Items()->Items(2)->SetChecked(true);
  EXPECT_EQ(box->checkState(), Qt::Checked);

  int multi = 0;
  List.OnMultiCheck = [&multi](TSmartListColumn*) { ++multi; };
  Recorder.Events.clear();
  // From the full state a click clears every row; from the partial state below it checks every
  // row.
  box->click();
  EXPECT_EQ(List.Items()->CheckedCount(), 0);
  List.Items()->Items(1)->SetChecked(true);
  box->click();
  EXPECT_EQ(List.Items()->CheckedCount(), 3);
  EXPECT_EQ(multi, 2);
  // These two come from SetChecked on row 1. The header's clicks report through OnMultiCheck once
  // each and send no value events for the rows.
  EXPECT_EQ(Recorder.Events, (std::vector<std::string>{"value:1:0", "value:1:0"}));
  EXPECT_EQ(List.Items()->CheckedItems(2), List.Items()->Items(2));
  // The position counts checked rows, and one past the last gives null, unlike Items(), which
  // throws.
  EXPECT_EQ(List.Items()->CheckedItems(3), nullptr);

  // Two checked rows remain, so the box still shows every row as checked.
  List.Items()->Items(0)->Delete();
  EXPECT_EQ(box->checkState(), Qt::Checked);
  // A check column keeps its header for the box: the caption is dropped.
  column->SetCaption(QStringLiteral("Zaznacz"));
  EXPECT_EQ(column->Caption(), QString());
}

// Rows filled under an update: the header box is brought up to date once, at
// the end of the update, and then shows the rows as they are.
TEST_F(SmartListViewTest, HeaderBoxCatchesUpAtTheEndOfAnUpdate)
{
  QCheckBox* box = AddColumn(List, dtCheck)->CheckBox();
  ASSERT_NE(box, nullptr);
  List.BeginUpdate();
  for (int i = 0; i < 4; ++i) List.Items()->Add()->SetChecked(i != 2);
  List.EndUpdate();
  EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
  List.BeginUpdate();
  List.Items()->Items(2)->SetChecked(true);
  List.EndUpdate();
  EXPECT_EQ(box->checkState(), Qt::Checked);
  List.BeginUpdate();
  // With no rows left the box is unchecked, not full.
  List.Items()->Clear();
  List.EndUpdate();
  EXPECT_EQ(box->checkState(), Qt::Unchecked);
}

TEST_F(SmartListViewTest, DeletingAsksTheOwnerAndReportsOnce)
{
  AddColumn(List, dtCheck);
  for (int i = 0; i < 3; ++i) List.Items()->Add();
  bool allow = false;
  List.OnItemDelete = [&allow](TSmartListItems*, TSmartListItem*, bool& a) { a = allow; };
  Recorder.Events.clear();
  List.Items()->Items(0)->Delete();
  EXPECT_EQ(List.Count(), 3);
  EXPECT_TRUE(Recorder.Events.empty());
  // No row is checked, yet the deletion is reported once. A caller cannot conclude from
  // OnItemDeleted that a row is gone.
  List.Items()->DeleteChecked();
  EXPECT_EQ(List.Count(), 3);
  EXPECT_EQ(Recorder.Events, (std::vector<std::string>{"deleted"}));
  List.Items()->Items(0)->SetChecked(true);
  List.Items()->Items(2)->SetChecked(true);
  Recorder.Events.clear();
  // allow is still false, and the two checked rows go nevertheless: DeleteChecked is not held back
  // by the owner's refusal as Delete is. Both rows together give one event.
  List.Items()->DeleteChecked();
  EXPECT_EQ(List.Count(), 1);
  EXPECT_EQ(Recorder.Events, (std::vector<std::string>{"deleted"}));
  allow = true;
  List.Items()->Items(0)->Delete();
  EXPECT_EQ(List.Count(), 0);
}

TEST_F(SmartListViewTest, MovesStopAtTheEndsAndSortFollowsTheComparison)
{
  AddColumn(List, dtInt);
  for (const int value : {3, 1, 2}) List.Items()->Add()->SetValues(0, value);
  Recorder.Events.clear();
  List.Items()->Items(0)->Up();
  List.Items()->Items(2)->Down();
  EXPECT_TRUE(Recorder.Events.empty());
  List.Items()->Items(2)->Up();
  // The event is sent before the move, because the row still has index 2 in it. Afterwards the
  // order is 3, 2, 1.
  EXPECT_EQ(Recorder.Events, (std::vector<std::string>{"move:2:1"}));
  EXPECT_EQ(List.Items()->Items(1)->Values(0).AsInt64(), 2);

  auto order = [this] {
    std::vector<int> values;
    for (int i = 0; i < List.Count(); ++i) values.push_back(static_cast<int>(List.Items()->Items(i)->Values(0).AsInt64()));
    return values;
  };
  // Without OnCompare the sort leaves the order as it is.
  List.Sort();
  EXPECT_EQ(order(), (std::vector<int>{3, 2, 1}));
  // A negative result puts a before b, so the difference sorts upwards.
  List.OnCompare = [](TSmartListView*, TSmartListItem* a, TSmartListItem* b, int& result) {
    result = static_cast<int>(a->Values(0).AsInt64() - b->Values(0).AsInt64());
  };
  List.BeginUpdate();
  List.Sort();
  List.EndUpdate();
  EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(List.model()->index(0, 0).data().toString(), QStringLiteral("1"));
  for (int i = 0; i < List.Count(); ++i) EXPECT_EQ(List.Items()->Items(i)->Index(), i);
}

// Qt's own model checker follows the grid's model through added and deleted
// columns and rows, moves, sorts (also under an update) and a clear.
TEST_F(SmartListViewTest, ModelKeepsQtsModelRulesThroughEveryChange)
{
  // Attached to the empty model, so it follows the changes from the first column on. It collects
  // failures, which are read once at the end.
  TModelRulesWatch watch(List.model());
  AddColumn(List, dtInt);
  for (const int value : {3, 1, 2}) List.Items()->Add()->SetValues(0, value);
  AddColumn(List, dtStr);
  ShowList();
  List.Items()->Items(2)->Up();
  List.Sort();
  List.BeginUpdate();
  List.Items()->Add()->SetValues(0, 9);
  List.Items()->Items(0)->Delete();
  List.Sort();
  List.EndUpdate();
  List.Columns()->Columns(0)->Delete();
  List.Items()->Items(1)->Delete();
  // Three rows, plus the one added, minus the two deleted, leaves 2.
  EXPECT_EQ(List.model()->rowCount(), 2);
  List.Clear();
  EXPECT_EQ(List.model()->rowCount(), 0);
  EXPECT_EQ(watch.Failures(), QStringList());
}

TEST_F(SmartListViewTest, EveryAccessorByPositionIsBoundsChecked)
{
  AddColumn(List, dtStr);
  TSmartListItem* row = List.Items()->Add();
  EXPECT_THROW(List.Items()->Items(1), ERangeError);
  EXPECT_THROW(List.Items()->Items(-1), ERangeError);
  EXPECT_THROW(List.Columns()->Columns(1), ERangeError);
  EXPECT_THROW(row->Cells(1), ERangeError);
  EXPECT_THROW(row->Values(1), ERangeError);
  EXPECT_THROW(row->SetValues(-1, 5), ERangeError);
  EXPECT_THROW(List.UserActions()->Items(0), ERangeError);
  // The lookups of checked rows answer null and false instead of throwing, even in a grid without
  // a check column.
  EXPECT_EQ(List.Items()->CheckedItems(0), nullptr);
  EXPECT_FALSE(row->Checked());
}

TEST_F(SmartListViewTest, AColumnAddedLaterGivesEveryRowAnEmptyValueAndACell)
{
  AddColumn(List, dtStr);
  List.Items()->Add()->SetValues(0, QStringLiteral("a"));
  List.Items()->Add();
  AddColumn(List, dtStr);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(List.Items()->Items(i)->CellCount(), 2);
    EXPECT_TRUE(List.Items()->Items(i)->Values(1).IsEmpty());
  }
  EXPECT_EQ(List.Items()->Items(0)->Values(0).AsString(), QStringLiteral("a"));
  List.Columns()->Columns(0)->Delete();
  EXPECT_EQ(List.Items()->Items(0)->CellCount(), 1);
  EXPECT_EQ(List.model()->columnCount(), 1);
}

TEST_F(SmartListViewTest, EachTypeShowsItsText)
{
  TSmartListColumn* dictionary = AddColumn(List, dtInt);
  dictionary->Dictionary().Add(1, QStringLiteral("jeden"));
  TSmartListColumn* bits = AddColumn(List, dtBitSet);
  bits->Dictionary().Add(1, QStringLiteral("A"));
  bits->Dictionary().Add(4, QStringLiteral("C"));
  AddColumn(List, dtBool);
  AddColumn(List, dtFloat, 2);
  AddColumn(List, dtDateTime);
  AddColumn(List, dtDate);
  AddColumn(List, dtTime);
  AddColumn(List, dtStr);
  AddColumn(List, dtCurr, 2);
  AddColumn(List, dtInt);
  TSmartListItem* row = List.Items()->Add();
  const TDateTime moment = EncodeDateTime(2026, 3, 5, 14, 7, 0, 0);
  row->SetValues(0, 2);
  // 7 holds the bits 1, 2 and 4; 2 has no record and is left out. The value 2 in the column before
  // has no record in its dictionary at all and shows as empty text.
  row->SetValues(1, 7);
  row->SetValues(3, 1234567.891);
  row->SetValues(4, TMultiVar::FromDateTime(moment));
  row->SetValues(5, TMultiVar::FromDateTime(moment));
  row->SetValues(6, TMultiVar::FromDateTime(0.5));
  // Each line break becomes one space, so the empty line leaves two.
  row->SetValues(7, QStringLiteral("a\r\nb\r\n\r\nc"));
  // -12345678 ten-thousandths are -1234,5678, shown rounded as -1234,57 with a no-break space
  // between the thousands.
  row->SetValues(8, Currency::FromRaw(-12345678));
  row->SetValues(9, 42);
  const QString expected[] = {QString(),         QStringLiteral("A;C"),        QStringLiteral("NIE"),
                              QString::fromUtf16(u"1\u00A0234\u00A0567,89"), QStringLiteral("05.03.2026 14:07"),
                              QStringLiteral("05.03.2026"), QStringLiteral("12:00"), QStringLiteral("a b  c"),
                              QString::fromUtf16(u"-1\u00A0234,57"),  QStringLiteral("42")};
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(row->Cells(i)->BuildValueStr(), expected[i]);
  }
  row->SetValues(2, VarBool(true));
  EXPECT_EQ(row->Cells(2)->BuildValueStr(), QStringLiteral("TAK"));
  // Zero means no moment: both cells show empty text instead of midnight.
  row->SetValues(4, TMultiVar::FromDateTime(0));
  row->SetValues(6, TMultiVar::FromDateTime(0));
  EXPECT_EQ(row->Cells(4)->BuildValueStr(), QString());
  EXPECT_EQ(row->Cells(6)->BuildValueStr(), QString());

  // Grid mode shows as "true" the same boolean that read TAK before the switch, so the text
  // depends on the grid and not just on the value.
  List.NavigationMode = nmGrid;
  EXPECT_EQ(row->Cells(2)->BuildValueStr(), QStringLiteral("true"));
}

TEST_F(SmartListViewTest, DropDownsStoreTheChoiceAndShowTheValue)
{
  TSmartListColumn* yesNo = AddColumn(List, dtBool);
  yesNo->EditMode = emComboList;
  TSmartListColumn* kind = AddColumn(List, dtInt);
  kind->EditMode = emComboList;
  kind->Dictionary().Add(10, QStringLiteral("towar"));
  kind->Dictionary().Add(20, QStringLiteral("usługa"));
  TSmartListItem* row = List.Items()->Add();
  // The yes-no list holds yes at index 0 and no at index 1, so index 1 stores false.
  row->Cells(0)->OnComboSelected(1);
  EXPECT_EQ(row->Values(0).Kind(), mvkBoolean);
  EXPECT_FALSE(row->Values(0).AsBoolean());
  row->SetValues(0, VarBool(true));
  EXPECT_EQ(row->Cells(0)->EditorIndex(), 0);
  // The index selects a dictionary record and its id is stored: the second record gives 20. A
  // value without a record, such as 30, selects nothing: index -1 and empty text.
  row->Cells(1)->OnComboSelected(1);
  EXPECT_EQ(row->Values(1).AsInt64(), 20);
  row->SetValues(1, 30);
  EXPECT_EQ(row->Cells(1)->EditorIndex(), -1);
  EXPECT_EQ(row->Cells(1)->EditorText(), QString());
}

TEST_F(SmartListViewTest, DrawCellHandlerDecidesWhetherTextIsDrawn)
{
  TSmartListColumn* column = AddColumn(List, dtStr);
  column->Editable = false;
  List.Items()->Add()->SetValues(0, QStringLiteral("tekst"));
  std::vector<QString> texts;
  List.OnDrawCell = [&texts](TSmartListView* list, TSmartListItem* item, int, const QString& text, const QRect&, bool&) {
    EXPECT_NE(item->Canvas(), nullptr);
    EXPECT_EQ(list->Items()->Items(0), item);
    texts.push_back(text);
  };
  ShowList();
  // grab() forces a paint at once, so the handler has run before the checks. Canvas() is set while
  // the row is being drawn and is null again afterwards.
  List.viewport()->grab();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), QStringLiteral("tekst"));
  EXPECT_EQ(List.Items()->Items(0)->Canvas(), nullptr);
}

TEST_F(SmartListViewTest, RowHeightIsTheTallestCellOrItemHeight)
{
  TSmartListColumn* column = AddColumn(List, dtStr);
  column->Editable = false;
  TSmartListItem* row = List.Items()->Add();
  // One and a half font heights, cut to whole pixels: a font height of 17 gives 25.
  EXPECT_EQ(row->Height(), static_cast<int>(List.fontMetrics().height() * 1.5));
  EXPECT_EQ(List.ItemsPerPage(), List.viewport()->height() / row->Height());
  List.Clear();
  // Without a row there is no height to divide by, and the answer is -1.
  EXPECT_EQ(List.ItemsPerPage(), -1);
  List.ItemHeight = 60;
  EXPECT_EQ(List.Items()->Add()->Height(), 60);
}

TEST_F(SmartListViewTest, UserActionsAndRowButtonsAreDrawnInTheActionsCell)
{
  AddColumn(List, dtStr);
  TSmartListColumn* actions = AddColumn(List, dtActions);
  actions->SetWidth(160);
  actions->SetAlignment(Qt::AlignHCenter);
  TSmartListUserAction* action = List.UserActions()->Add();
  action->Caption = QStringLiteral("Edytuj");
  TSmartListItem* triggered = nullptr;
  action->OnTrigger = [&triggered](TSmartListView*, TSmartListItem* item, TSmartListUserAction*) { triggered = item; };
  for (int i = 0; i < 3; ++i) List.Items()->Add()->SetValues(0, QString::number(i));
  ShowList();
  // Centred in 160 pixels: the action first, as wide as its caption needs
  // (it has no glyph), then up, down and delete, one square each.
  const int side = List.Items()->Items(0)->Cells(1)->ButtonSize();
  // The caption's text with 4 pixels either side.
  const int actionWidth = std::max(side, List.fontMetrics().horizontalAdvance(action->Caption) + 8);
  const QRect cell = List.visualRect(List.model()->index(1, 1));
  // The buttons are centred as one group: with an action 60 wide and squares of 20 they take 120,
  // so they start (160 - 120) / 2 = 20 pixels into the cell.
  const int start = cell.left() + (160 - (actionWidth + 3 * side)) / 2;
  auto clickAt = [&](int x) { QTest::mouseClick(List.viewport(), Qt::LeftButton, {}, QPoint(x, cell.center().y())); };
  clickAt(start + actionWidth - 2);
  EXPECT_EQ(triggered, List.Items()->Items(1)) << "the caption's whole width is the action's";
  // The first square after the action is up. Row 1 takes the place of row 0, so the text "1" is
  // now at the top.
  clickAt(start + actionWidth + side / 2);
  EXPECT_EQ(List.Items()->Items(0)->Values(0).AsString(), QStringLiteral("1"));
  // Delete is the third square. The click hits position 1 again, where the former row 0 now lies,
  // and that row goes.
  clickAt(start + actionWidth + 2 * side + side / 2);
  EXPECT_EQ(List.Count(), 2);
  WindowKit::SaveScreenshot(List, QStringLiteral("SmartListView"));
}

}  // namespace
