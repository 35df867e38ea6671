// The multi-value filters: the dictionary's tick keeping as one table, the
// column header filter over a result frame, the value picker (Cancel, the
// desktop's edges) and the panel window with its summary.
#include "gui/filters/ListMultifilterWnd.h"

#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"
#include "gui/framework/lists/ListHeaderMultifilterWnd.h"
#include "gui/framework/lists/ListMultifilterPickerWnd.h"
#include "gui/framework/lists/MultifilterDict.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/framework/windows/ModalRun.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/WindowKit.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The dictionary as "A+ B- C+": each value with its tick.
QString Ticks(const TMultifilterDict& dict)
{
  QStringList parts;
  // The caption, not the value, is joined, so an empty value reads "(pusty)"; two values A ticked
  // and B unticked give "A+ B-".
  for (const TMultifilterDict::TItem& item : dict.Items())
    parts << (item.Caption + (item.Checked ? u'+' : u'-'));
  return parts.join(u' ');
}

// Fills the dictionary with the values, then unticks those marked "-".
void Fill(TMultifilterDict& dict, const QString& state)
{
  QStringList values;
  // Cutting off the last character leaves the bare value. Spaces separate the parts, so a value in
  // a state string can't hold one.
  for (const QString& part : state.split(u' ', Qt::SkipEmptyParts)) values << part.chopped(1);
  dict.SetItems(values, true);
  const QStringList parts = state.split(u' ', Qt::SkipEmptyParts);
  // Ticks are paired with items by position, so the values must be distinct and the dictionary
  // must keep them in the order given. Any part that doesn't end in "+" is unticked.
  for (int i = 0; i < parts.size(); ++i) dict.Items()[static_cast<std::size_t>(i)].Checked = parts[i].endsWith(u'+');
  // The ticks were written straight into the items, so the views have to be built again before
  // anything reads them.
  dict.RebuildViews();
}

// One row of the table: Fill builds Before, Act changes the dictionary, and Ticks must then read
// exactly as After, order and letter case included.
struct TDictCase {
  const char* Name;
  const char* Before;  // empty: a new dictionary
  std::function<void(TMultifilterDict&)> Act;
  const char* After;
};

// Where a case starts with ticks and brings in new values, the flag passed to SetItems is the
// opposite of the tick expected, which proves that the earlier ticks decide and not the flag: with
// 2 of 3 ticked, D comes ticked despite false. Only the cases with a new dictionary follow the
// flag. In the restore cases the third argument tells whether the listed values are the ticked
// ones (true) or the unticked ones (false).
const TDictCase DictCases[] = {
    {"MajorityTickedKeepsUntickedNewTicked", "A+ B- C+", [](auto& d) { d.SetItems({"A", "B", "D"}, false); },
     "A+ B- D+"},
    {"MinorityTickedNewUnticked", "A+ B- C- D-", [](auto& d) { d.SetItems({"A", "E"}, true); }, "A+ E-"},
    // As many ticked as unticked: only the values chosen, as the rows are
    // filtered then.
    {"TieKeepsOnlyTheChosen", "A+ B-", [](auto& d) { d.SetItems({"A", "B", "C"}, true); }, "A+ B- C-"},
    // A choice outlives a result that lacks its values.
    {"ChosenComeBackChosen", "A+ B- C- D+",
     [](auto& d) {
       // Neither E nor F was in the list before, so for a moment no chosen value is in view. The
       // second call brings A and D back ticked, while G follows the 2 of 4 tie and stays
       // unticked.
       d.SetItems({"E", "F"}, true);
       d.SetItems({"A", "B", "C", "D", "G"}, true);
     },
     "A+ B- C- D+ G-"},
    {"ExcludedComeBackExcluded", "A+ B- C+ D+",
     [](auto& d) {
       // B, the only unticked value, leaves the list here. It returns below as "b", still unticked
       // and with the new spelling, while E and F are ticked because 3 of 4 were.
       d.SetItems({"E"}, false);
       d.SetItems({"b", "E", "F"}, false);
     },
     "b- E+ F+"},
    // Ticking every value drops the choice, also for values out of view.
    {"AllTickedDropsTheChoice", "A+ B- C+ D+",
     [](auto& d) {
       d.SetItems({"A", "C"}, false);
       // B is out of view at this moment. Had its exclusion been kept, the next call would bring
       // it back unticked.
       d.CheckAll();
       d.SetItems({"A", "B"}, false);
     },
     "A+ B+"},
    // A change that turns the meaning: unseen values follow the new one.
    {"TurnedMeaningLeadsNewValues", "A+ B- C-",
     [](auto& d) {
       // This turns 1 of 3 ticked into 2 of 3, so the new D is expected ticked. With the starting
       // ticks it would have come unticked.
       d.Items()[1].Checked = true;
       d.RebuildViews();
       d.SetItems({"A", "D"}, false);
     },
     "A+ D+"},
    {"AllUntickedStayUnticked", "A- B-", [](auto& d) { d.SetItems({"A", "C"}, true); }, "A- C-"},
    {"AllTickedStayTicked", "A+ B+", [](auto& d) { d.SetItems({"b", "C"}, false); }, "b+ C+"},
    {"KeptTickIgnoresCase", "Alfa- Beta+ Gamma+", [](auto& d) { d.SetItems({"ALFA", "beta"}, true); },
     "ALFA- beta+"},
    {"NewUnticked", "", [](auto& d) { d.SetItems({"A", "B"}, false); }, "A- B-"},
    {"NewTicked", "", [](auto& d) { d.SetItems({"A", "B"}, true); }, "A+ B+"},
    {"EmptyValueCaption", "", [](auto& d) { d.SetItems({"", "A"}, true); }, "(pusty)+ A+"},
    {"CheckValueOtherCaseAddsNothing", "Alfa- Beta-", [](auto& d) { d.CheckValue("alfa"); }, "Alfa+ Beta-"},
    {"CheckValueAbsentAppendsTicked", "Alfa- Beta-", [](auto& d) { d.CheckValue("Gamma"); }, "Alfa- Beta- Gamma+"},
    {"CheckValueEmpty", "Alfa-", [](auto& d) { d.CheckValue(""); }, "Alfa- (pusty)+"},
    {"RestoreNotPositive", "X+ Y+ A- B- C-",
     [](auto& d) { d.RestoreState({"x", "Y"}, 5, false, true); }, "X- Y- A+ B+ C+"},
    {"RestorePositiveFew", "X- Y- A+ B+ C+", [](auto& d) { d.RestoreState({"X"}, 5, true, true); },
     "X+ Y- A- B- C-"},
    {"RestoreMoreValuesThanRows", "X+ Y+", [](auto& d) { d.RestoreState({"X", "Y", "Z"}, 2, false, true); },
     "X+ Y+"},
    {"UncheckAllThenCheckAll", "A+ B-", [](auto& d) { d.UncheckAll(); }, "A- B-"},
    {"CheckAll", "A- B-", [](auto& d) { d.CheckAll(); }, "A+ B+"},
};

class MultifilterDictTest : public testing::TestWithParam<TDictCase> {
protected:
  WindowTest::TBuiltinTexts Texts;
};

TEST_P(MultifilterDictTest, KeepsTicksByTheTable)
{
  const TDictCase& c = GetParam();
  TMultifilterDict dict;
  // An empty Before skips Fill altogether, so that Act meets a dictionary on which SetItems was
  // never called, not one filled with an empty list.
  if (*c.Before != '\0') Fill(dict, QString::fromLatin1(c.Before));
  c.Act(dict);
  // Some cases may leave the views behind the ticks; building them again makes the counts below
  // comparable for every row of the table.
  dict.RebuildViews();
  EXPECT_EQ(Ticks(dict), QString::fromLatin1(c.After));
  // The views follow the ticks in list order.
  int checked = 0;
  for (const auto& item : dict.Items()) checked += item.Checked ? 1 : 0;
  EXPECT_EQ(dict.GetCheckedCount(), checked);
  EXPECT_EQ(dict.GetUncheckedCount(), static_cast<int>(dict.Items().size()) - checked);
  // With nothing ticked the pointer is null, and GetChecked(0) must then answer with an empty
  // string instead of failing.
  const TMultifilterDict::TItem* first = dict.GetFirstChecked();
  EXPECT_EQ(first != nullptr ? first->Value : QString(), dict.GetChecked(0));
}

// The Name of each row becomes part of the test's name, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Multifilter, MultifilterDictTest, testing::ValuesIn(DictCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(MultifilterDictItemsTest, FindItemIgnoresCaseAndAnEmptyValueIsAValue)
{
  TMultifilterDict dict;
  dict.SetItems({"", "Łódź"}, true);
  // Letter case is ignored beyond ASCII too. The assertion comes first because the next line reads
  // through the pointer.
  ASSERT_NE(dict.FindItem(QStringLiteral("ŁÓDŹ")), nullptr);
  EXPECT_EQ(dict.FindItem(QStringLiteral("łódź"))->Value, QStringLiteral("Łódź"));
  ASSERT_NE(dict.FindItem(QString()), nullptr);
  // The item keeps the empty value itself; "(pusty)" is only its caption.
  EXPECT_EQ(dict.FindItem(QString())->Value, QString());
  // Only case is folded, not diacritics: "Lodz" is a different value from "Łódź".
  EXPECT_EQ(dict.FindItem(QStringLiteral("Lodz")), nullptr);
}

// ---- Windows over a result --------------------------------------------------------

class MultifilterWindowsTest : public testing::Test {
protected:
  MultifilterWindowsTest()
  {
    Query.SetOrderMode(0);
    Frame.FQuery = &Query;
    // Columns are known here by number, 1 for Id and 2 for Nazwa, while the fields of a record are
    // read by position from 0. The Id column is hidden and gets no header filter, which leaves
    // Nazwa as the one to filter by.
    Frame.FIdColumn = 1;
    Frame.FHiddenColumns.Include(1);
    Frame.FNoHeaderFilterColumns.Include(1);
    Frame.resize(600, 300);
    Frame.StopResizeTimer();
  }
  // Replaces the whole result and hands it to the frame. It can be called again and again in one
  // test; the filters' ticks live outside the result and are expected to survive.
  void Load(const QStringList& names)
  {
    TSelectResult& result = *Query.Result;
    result.Clear();
    result.InsertColumn(0, 1, 3, QStringLiteral("Id"));
    result.InsertColumn(1, 2, 6, QStringLiteral("Nazwa"));
    int id = 0;
    for (const QString& name : names) {
      TSelectRecord* record = result.AddRecord();
      // Fields are added in column order: the id, counted from 1, then the name.
      record->AddField(QString::number(++id));
      record->AddField(name);
    }
    Frame.LoadResult();
  }
  // Reads the rows from the frame and not from the query's result, so it sees what the filters
  // left, in display order. Field 1 is Nazwa.
  QStringList Shown()
  {
    QStringList names;
    for (int row = 0; row < Frame.GetRecordCount(); ++row) names << Frame.GetRecord(row)->GetValue(1);
    return names;
  }
  // Unticks the picker's rows of the values, then presses OK.
  static TestSupport::TScriptedModalRuns::TAction Untick(QStringList values)
  {
    // The values are captured by copy because the action runs later, when the picker opens, after
    // the caller's list is gone.
    return [values](TBaseForm& form) {
      auto& picker = static_cast<TListMultifilterPickerWnd&>(form);
      // Rows are matched by their exact text, so the empty value would have to be given by its
      // caption. Values that aren't in the list are passed over.
      for (int i = 0; i < picker.List->count(); ++i)
        if (values.contains(picker.List->item(i)->text())) picker.List->item(i)->setCheckState(Qt::Unchecked);
      picker.BOK->click();
    };
  }

  // Members are destroyed in reverse order, so Query has to stay above Frame, which holds a
  // pointer to it.
  WindowTest::TBuiltinTexts Texts;
  TestSupport::TScriptedModalRuns Runs;
  TSelectQuery Query;
  TSelectResultFrame Frame;
};

TEST_F(MultifilterWindowsTest, HeaderFilterHidesUntickedValuesAndKeepsTicksAcrossReloads)
{
  Frame.FHeaderFilters = true;
  const QStringList five{"A", "B", "C", "D", "E"};
  Load(five);
  auto* header = qobject_cast<TListHeaderMultifilterWnd*>(Frame.FindHeaderFilter(2)->FWnd);
  ASSERT_NE(header, nullptr);
  EXPECT_FALSE(header->IsFilterOn());

  // The action has to be queued before the click, since the click itself opens the picker and the
  // script then plays the user's part.
  Runs.Actions.push_back(Untick({"C"}));
  header->SpeedButton->click();
  EXPECT_TRUE(header->IsFilterOn());
  EXPECT_EQ(Shown(), (QStringList{"A", "B", "D", "E"}));
  // A value new to the column: ticked, four of five were.
  Load(five + QStringList{"F"});
  EXPECT_EQ(Shown(), (QStringList{"A", "B", "D", "E", "F"}));

  Load(five);
  Runs.Actions.push_back(Untick({"A", "B", "D", "E"}));
  header->SpeedButton->click();
  EXPECT_TRUE(Shown().isEmpty());  // C was unticked already: nothing left
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& picker = static_cast<TListMultifilterPickerWnd&>(form);
    picker.List->item(0)->setCheckState(Qt::Checked);  // A
    picker.BOK->click();
  });
  header->SpeedButton->click();
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("A")});
  // Four of five unticked: the new value comes unticked.
  Load(five + QStringList{"F"});
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("A")});

  // SetValue of an absent value adds it ticked and re-filters once.
  int changes = 0;
  // The frame's own handler is kept and called from the wrapper; without it the change would be
  // counted but the rows wouldn't be filtered again.
  const auto frameChange = header->FOnChange;
  header->FOnChange = [&changes, frameChange](QObject* sender) {
    ++changes;
    frameChange(sender);
  };
  header->SetValue(QStringLiteral("Z"));
  EXPECT_EQ(changes, 1);
  // Only ticked values are counted: A and the added Z, not the unticked ones in the list. No row
  // holds Z, so the rows shown stay the same.
  EXPECT_EQ(header->GetValueCount(), 2);
  EXPECT_EQ(header->GetValue(1), QStringLiteral("Z"));
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("A")});
  // The wrapper refers to the local counter, which is gone before the fixture's frame is, so the
  // handler must be put back.
  header->FOnChange = frameChange;
}

TEST_F(MultifilterWindowsTest, PickerCancelKeepsTheTicksAndThePickerStaysOnTheDesktop)
{
  TMultifilterDict dict;
  dict.SetItems({"Alfa", "", "Beta"}, false);
  // Just one of the three is ticked, so any tick leaking out of a cancelled picker would show in
  // the final comparison.
  dict.Items()[2].Checked = true;
  dict.RebuildViews();
  const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();

  TListMultifilterPickerWnd picker;
  Texts.Translate(&picker);
  struct TAnchor {
    const char* Name;
    QPoint At;
  };
  // The anchor is 22 by 22 pixels. At the right edge it ends 8 pixels short of the desktop's
  // width, and at the bottom edge it reaches 12 pixels past the height, so the picker can't simply
  // open beside or below it.
  const TAnchor anchors[] = {{"RightEdge", {desktop.width() - 30, 100}},
                             {"BottomEdge", {100, desktop.height() - 10}},
                             {"Corner", {desktop.width() - 5, desktop.height() - 5}}};
  for (const TAnchor& anchor : anchors) {
    SCOPED_TRACE(anchor.Name);
    // Loaded anew on each pass, because the pass before ticked every row of this same picker
    // before cancelling.
    picker.LoadItems(dict);
    ASSERT_EQ(picker.List->count(), 3);
    EXPECT_EQ(picker.List->item(1)->text(), QStringLiteral("(pusty)"));
    picker.FAnchorX = anchor.At.x();
    picker.FAnchorY = anchor.At.y();
    picker.FAnchorWidth = 22;
    picker.FAnchorHeight = 22;
    Runs.Actions.push_back([&](TBaseForm& form) {
      auto& shown = static_cast<TListMultifilterPickerWnd&>(form);
      // The frame geometry is measured, so the title bar and borders have to fit as well as the
      // contents.
      const QRect frame = shown.frameGeometry();
      EXPECT_GE(frame.left(), 0);
      EXPECT_GE(frame.top(), 0);
      // Left plus width is compared because QRect::right() is one pixel less than the true edge.
      EXPECT_LE(frame.left() + frame.width(), desktop.width());
      EXPECT_LE(frame.top() + frame.height(), desktop.height());
      EXPECT_EQ(shown.FAnchorX, 0);  // each showing uses its anchor once
      // All rows are ticked first so that Cancel has something to throw away. The dictionary must
      // still read "Alfa- (pusty)- Beta+" after three such rounds.
      shown.BAll->click();
      shown.BCancel->click();
    });
    EXPECT_EQ(RunModal(picker), mrCancel);
  }
  EXPECT_EQ(Ticks(dict), QStringLiteral("Alfa- (pusty)- Beta+"));

  // The only column follows the window's width.
  picker.LoadItems(dict);
  picker.resize(400, 300);
  WindowKit::ShowForTest(picker);
  EXPECT_EQ(picker.List->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_GE(picker.List->visualItemRect(picker.List->item(0)).width(), picker.List->viewport()->width() - 2);
  WindowKit::ExpectNoCutText(picker);
  picker.hide();
}

TEST_F(MultifilterWindowsTest, PanelWindowSummarisesTheTicksAndFiltersWhileOn)
{
  Load({"Alfa", "Beta", "Gamma", "beta"});
  TListMultifilterFrame holder;
  TListMultifilterWnd& filter = *holder.GetFilterWnd();
  Frame.AddFilter(2, 0, &filter, 0);
  Load({"Alfa", "Beta", "Gamma", "beta"});
  EXPECT_EQ(filter.GetDescription(), QStringLiteral("Nazwa:"));
  // A fresh window: every value unticked, the summary empty.
  EXPECT_EQ(filter.GetValueCount(), 0);
  EXPECT_TRUE(filter.EValues->text().isEmpty());

  Runs.Actions.push_back([](TBaseForm& form) {
    auto& picker = static_cast<TListMultifilterPickerWnd&>(form);
    // Four rows make three values: "Beta" and "beta" are one. A failed assertion here leaves only
    // this action, not the whole test.
    ASSERT_EQ(picker.List->count(), 3);
    picker.List->item(1)->setCheckState(Qt::Checked);  // Beta
    picker.BOK->click();
  });
  // A click on the summary opens the picker as its button does; what is
  // chosen is filtered by at once.
  EXPECT_EQ(filter.EValues->focusPolicy(), Qt::NoFocus);
  QTest::mouseClick(filter.EValues, Qt::LeftButton);
  ASSERT_EQ(Runs.Calls.size(), 1u);
  // Picking a value has switched the filter on without a click on the on/off button.
  EXPECT_TRUE(filter.SBCheck->isChecked());
  EXPECT_EQ(filter.EValues->text(), QStringLiteral("Beta ..."));
  // One ticked value lets through both spellings, since rows are compared without regard to case.
  EXPECT_EQ(Shown(), (QStringList{"Beta", "beta"}));
  // Off: every row and no value shown; on again: the ticks come back.
  filter.SBCheck->click();
  EXPECT_EQ(Frame.GetRecordCount(), 4);
  EXPECT_TRUE(filter.EValues->text().isEmpty());
  filter.SBCheck->click();
  EXPECT_EQ(filter.EValues->text(), QStringLiteral("Beta ..."));
  EXPECT_EQ(Shown(), (QStringList{"Beta", "beta"}));
  // Switched off again, so that SetFilterOn below really has a change to make.
  filter.SBCheck->click();

  filter.SetFilterOn(true);
  filter.ClearValue();
  EXPECT_TRUE(filter.EValues->text().isEmpty());
  // Given in lower case, the value is found as the listed "Gamma", and the summary shows the
  // spelling of the list.
  filter.SetValue(QStringLiteral("gamma"));
  EXPECT_EQ(filter.EValues->text(), QStringLiteral("Gamma ..."));
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("Gamma")});

  // The on/off button shows the state by its picture as well, in any style.
  const QIcon glyph = filter.SBCheck->icon();
  // Compared as images, since QPixmap has no comparison of its contents.
  EXPECT_NE(glyph.pixmap(16, QIcon::Normal, QIcon::On).toImage(), glyph.pixmap(16, QIcon::Normal, QIcon::Off).toImage());

  filter.SetReadOnly(true);
  EXPECT_FALSE(filter.SBSelect->isEnabled());
  EXPECT_FALSE(filter.SBCheck->isEnabled());
  filter.SetReadOnly(false);
  // The filter is a local inside the holder while the frame belongs to the fixture and lives
  // longer, so the frame has to let go of it first.
  Frame.RemoveFilter(2);

  QWidget host;
  host.setObjectName(QStringLiteral("LISTMULTIFILTERWND"));
  auto* layout = new QVBoxLayout(&host);
  // The holder is lent to a parent window only for the layout checks and the screenshot.
  holder.setParent(&host);
  layout->addWidget(&holder);
  WindowKit::ShowForTest(host);
  WindowKit::ExpectNoCutText(host);
  WindowKit::SaveScreenshot(host, QStringLiteral("ListMultifilterWnd"));
  WindowTest::ExpectKeysNameComponents(filter, "LISTMULTIFILTERWND");
  // The host is declared after the holder and so destroyed first, and a QWidget deletes its
  // children. Without this line it would delete the holder, which lives on the stack.
  holder.setParent(nullptr);
}

}  // namespace
