// The panel filter windows driven as the user drives them, attached to a
// result frame over a small result: the value list (reloads, letter case,
// the editable mode), the free text, yes/no, date-range and dictionary
// filters, what the pick-only filters show while off, the bulk operations of
// the list, and the search panel.
#include "gui/filters/ListAutoSearchFilterWnd.h"
#include "gui/filters/ListBoolFilterWnd.h"
#include "gui/filters/ListDateRangeFilterWnd.h"
#include "gui/filters/ListDictionaryFilterWnd.h"
#include "gui/filters/ListFilterWnd.h"
#include "gui/filters/ListMonthFilterWnd.h"
#include "gui/filters/ListPeriodFilterWnd.h"

#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"
#include "foundation/BaseForm.h"
#include "foundation/Clock.h"
#include "foundation/FormatSettings.h"
#include "gui/framework/frames/DictionaryComboFrm.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/framework/lists/ListSearch.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Drives the filter windows and the search panel through clicks, keys and emitted signals, and
// checks which rows a result frame still shows. Each test loads a small five-column result,
// attaches a window to a column by its id, and loads again so that the window meets the data as it
// would after a refresh. A change in the window reaches the frame through its change callback, and
// the frame then reports changed rows, which the fixture counts. Most windows are finally put on a
// host widget, where their texts are checked and a picture is saved.
constexpr std::int32_t ColId = 1;
constexpr std::int32_t ColName = 2;
constexpr std::int32_t ColCity = 3;
constexpr std::int32_t ColPaid = 4;
constexpr std::int32_t ColDate = 5;

// Sets the date order and both separators explicitly, so the tests do not depend on the settings
// of the machine they run on.
TFormatSettings PolishDates()
{
  TFormatSettings polish;
  polish.ShortDateFormat = QStringLiteral("dd.mm.yyyy");
  polish.DateSeparator = u'.';
  polish.DecimalSeparator = u',';
  return polish;
}

// One row without its id, which Load assigns. The texts are UTF-8, and an empty one stands for a
// missing value, as in the rows without a date.
struct TRow {
  const char* Name;
  const char* City;
  const char* Paid;
  const char* Date;
};

// Holds the query, the frame and the fixed surroundings shared by the tests. The frame works on
// the query by pointer, and the filter windows are made by the tests themselves.
class FilterWindowsTest : public testing::Test {
protected:
  FilterWindowsTest()
  {
    Query.SetOrderMode(0);
    Frame.FQuery = &Query;
    Frame.FIdColumn = ColId;
    Frame.FHiddenColumns.Include(ColId);
    Frame.resize(600, 300);
    Frame.StopResizeTimer();
    // Counts the frame's notices of changed rows, which lets a test tell one re-filter from
    // several that end in the same rows.
    Frame.FOnRowsChanged = [this](TSelectResultFrame*) { ++Refilters; };
  }
  // Replaces the whole result and has the frame read it again. Ids run from 1 in the order of the
  // rows, so the fourth row has id 4, which the search test relies on. Tests call it once before
  // attaching a window and again afterwards.
  void Load(std::initializer_list<TRow> rows)
  {
    TSelectResult& result = *Query.Result;
    result.Clear();
    result.InsertColumn(0, ColId, 3, QStringLiteral("Id"));
    result.InsertColumn(1, ColName, 6, QStringLiteral("Nazwa"));
    result.InsertColumn(2, ColCity, 6, QStringLiteral("Miasto"));
    result.InsertColumn(3, ColPaid, 1, QStringLiteral("Zapłacony"));
    result.InsertColumn(4, ColDate, 8, QStringLiteral("Data"));
    int id = 0;
    for (const TRow& row : rows) {
      TSelectRecord* record = result.AddRecord();
      record->AddField(QString::number(++id));
      // The fields are added by position, so this order has to stay that of columns 1 to 4
      // inserted above, after the id at position 0.
      for (const char* value : {row.Name, row.City, row.Paid, row.Date}) record->AddField(QString::fromUtf8(value));
    }
    Frame.LoadResult();
    // Reset last, so that notices sent during the load itself are not counted in a test's numbers.
    Refilters = 0;
  }
  // Gives the names of the rows that pass the filters, in the order shown. The 1 is the position
  // of the name in a record, not its column id, which is ColName, 2.
  QStringList ShownNames()
  {
    QStringList names;
    for (int row = 0; row < Frame.GetRecordCount(); ++row) names << Frame.GetRecord(row)->GetValue(1);
    return names;
  }
  static QStringList Items(const QComboBox& combo)
  {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
    return items;
  }

  WindowTest::TBuiltinTexts Texts;
  TScopedFormatSettings Format{PolishDates()};
  // Today is fixed at 7 March 2024, the date a new date-range filter starts with.
  TPinnedClock Clock{EncodeDateTime(2024, 3, 7, 10, 30, 0, 0)};
  // Declared before the frame that points to it, so it is destroyed after the frame.
  TSelectQuery Query;
  TSelectResultFrame Frame;
  int Refilters = 0;
};

// A stand-in list window whose section holds the texts of every filter
// window placed on it, as the list windows' sections do.
void Picture(TListFilterBaseFrame& window, const char* section)
{
  QWidget host;
  // The host takes the section's name, under which the window's texts are looked up in the check
  // of the keys below.
  host.setObjectName(QString::fromLatin1(section));
  auto* layout = new QGridLayout(&host);
  window.setParent(&host);
  layout->addWidget(&window);
  WindowKit::ShowForTest(host);
  WindowKit::ExpectNoCutText(host);
  WindowKit::SaveScreenshot(host, window.objectName());
  WindowTest::ExpectKeysNameComponents(window, section);
  // The host is a local widget and would delete its children when it goes out of scope. The window
  // belongs to the calling test, so it has to be released first.
  window.setParent(nullptr);
}

// Follows one filter through picking, reloading, setting by code, switching off and typing. The
// steps build on each other: the value left by one is the starting point of the next.
TEST_F(FilterWindowsTest, ValueListShowsAValueOnlyWhileOnAndKeepsItAcrossReloads)
{
  Load({{"Alfa", "Kraków", "1", ""}, {"Beta", "Gdańsk", "0", ""}, {"beta", "Łódź", "1", ""}});
  TListFilterFrame holder;
  TListFilterWnd& filter = *holder.GetFilterWnd();
  EXPECT_EQ(filter.LDescription->text(), Texts.GetText("LISTFILTERWND", "LDescription"));
  Frame.AddFilter(ColName, 0, &filter, 0);
  Load({{"Alfa", "Kraków", "1", ""}, {"Beta", "Gdańsk", "0", ""}, {"Gamma", "Łódź", "1", ""}});
  EXPECT_EQ(filter.GetDescription(), QStringLiteral("Nazwa:"));

  // Off: no value shows, every row shows.
  EXPECT_EQ(filter.CBDictionary->currentIndex(), -1);
  EXPECT_EQ(filter.CBDictionary->currentText(), QString());
  EXPECT_EQ(Frame.GetRecordCount(), 3);
  // Picking a value switches the filter on.
  filter.CBDictionary->setCurrentIndex(1);
  // Setting the index in code does not emit activated, which Qt keeps for a choice made by the
  // user, so the test emits it to complete the pick.
  emit filter.CBDictionary->activated(1);
  EXPECT_TRUE(filter.SBCheck->isChecked());
  EXPECT_EQ(Refilters, 1);
  EXPECT_EQ(ShownNames(), QStringList{QStringLiteral("Beta")});
  EXPECT_EQ(filter.GetValue(0), QStringLiteral("Beta"));
  // A single value is chosen, so the next index answers an empty text.
  EXPECT_TRUE(filter.GetValue(1).isEmpty());

  // A reload whose values lack Beta keeps it, appended, and sends no notice
  // of its own.
  int notices = 0;
  // The handler in place after attaching is kept and called from the counter. Replacing it
  // outright would cut the frame off, and the rows would no longer follow the filter.
  const auto frameChange = filter.FOnChange;
  filter.FOnChange = [&notices, frameChange](QObject* sender) {
    ++notices;
    frameChange(sender);
  };
  Load({{"Alfa", "Kraków", "1", ""}, {"Gamma", "Łódź", "1", ""}});
  EXPECT_EQ(Items(*filter.CBDictionary), (QStringList{"Alfa", "Gamma", "Beta"}));
  EXPECT_EQ(filter.CBDictionary->currentText(), QStringLiteral("Beta"));
  EXPECT_EQ(notices, 0);
  EXPECT_EQ(Frame.GetRecordCount(), 0);  // no row holds Beta any more

  // Letter case counts for the items, not for the rows.
  Load({{"Alfa", "Kraków", "1", ""}, {"Beta", "Gdańsk", "0", ""}, {"BETA", "Łódź", "1", ""}});
  // The load gives the items Alfa and Beta, since BETA differs from Beta just by case. The value
  // "beta" equals neither item exactly and is appended, while the row comparison ignores case and
  // lets both Beta and BETA through.
  filter.SetValue(QStringLiteral("beta"));
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(Items(*filter.CBDictionary), (QStringList{"Alfa", "Beta", "beta"}));
  EXPECT_EQ(ShownNames(), (QStringList{"Beta", "BETA"}));

  // Switched off by the user: every row again, and no value shows.
  filter.SBCheck->click();
  EXPECT_EQ(Frame.GetRecordCount(), 3);
  EXPECT_EQ(filter.CBDictionary->currentText(), QString());
  // Switched on with nothing chosen: the first value.
  filter.SBCheck->click();
  EXPECT_EQ(filter.CBDictionary->currentText(), QStringLiteral("Alfa"));
  EXPECT_EQ(ShownNames(), QStringList{QStringLiteral("Alfa")});
  filter.SBCheck->click();
  // Typing the first letters of a value picks it and filters by it.
  filter.CBDictionary->setFocus();
  QTest::keyClicks(filter.CBDictionary, QStringLiteral("b"));
  EXPECT_TRUE(filter.SBCheck->isChecked());
  EXPECT_EQ(filter.CBDictionary->currentText(), QStringLiteral("Beta"));
  EXPECT_EQ(ShownNames(), (QStringList{"Beta", "BETA"}));
  // The counting handler refers to a local variable, so the frame's own handler goes back before
  // that variable ends.
  filter.FOnChange = frameChange;
}

TEST_F(FilterWindowsTest, EditableValueListFiltersAtEachKeystroke)
{
  Load({{"Kowalski", "Kraków", "1", ""}, {"KOWAL", "Gdańsk", "0", ""}, {"Nowak", "Łódź", "1", ""}});
  TListFilterWnd filter;
  // Typed text is usually a piece of a value, so the editable mode also turns on partial matching
  // and rules out the test by excluded values, as the next checks show.
  filter.SetEditable(true);
  EXPECT_TRUE(filter.IsEditable());
  EXPECT_TRUE(filter.FPartialMatch);
  EXPECT_FALSE(filter.FAllowExclusionTest);
  Frame.AddFilter(ColName, 0, &filter, 0);
  Load({{"Kowalski", "Kraków", "1", ""}, {"KOWAL", "Gdańsk", "0", ""}, {"Nowak", "Łódź", "1", ""}});
  // Starts from an empty field. The count of 2 below shows that clearing here adds no re-filter.
  filter.ClearValue();

  filter.CBDictionary->setFocus();
  // Typing switches the filter on and filters at once.
  QTest::keyClicks(filter.CBDictionary, QStringLiteral("ko"));
  EXPECT_TRUE(filter.SBCheck->isChecked());
  // One for "k", which also switches the filter on, and one for "o".
  EXPECT_EQ(Refilters, 2);
  EXPECT_TRUE(filter.HasMatchingItem());
  EXPECT_EQ(ShownNames(), (QStringList{"Kowalski", "KOWAL"}));
  Refilters = 0;
  QTest::keyClicks(filter.CBDictionary, QStringLiteral("wals"));
  EXPECT_EQ(Refilters, 4);  // one re-filter a keystroke
  // The field now holds "kowals", which is part of Kowalski but longer than KOWAL.
  EXPECT_EQ(ShownNames(), QStringList{QStringLiteral("Kowalski")});
  QTest::keyClicks(filter.CBDictionary, QStringLiteral("x"));
  EXPECT_FALSE(filter.HasMatchingItem());
  EXPECT_EQ(Frame.GetRecordCount(), 0);
  // A reload keeps what was typed.
  Load({{"Kowalski", "Kraków", "1", ""}, {"Kowalsx", "Gdańsk", "0", ""}});
  EXPECT_EQ(filter.CBDictionary->currentText(), QStringLiteral("kowalsx"));
  // The typed "kowalsx" matches the new row Kowalsx, as letter case is ignored here too.
  EXPECT_EQ(ShownNames(), QStringList{QStringLiteral("Kowalsx")});
  // An emptied field switches the filter off.
  filter.CBDictionary->lineEdit()->clear();
  EXPECT_FALSE(filter.SBCheck->isChecked());
  EXPECT_EQ(Frame.GetRecordCount(), 2);

  // The window's enabling and its read-only state reach every control.
  filter.setEnabled(false);
  EXPECT_FALSE(filter.CBDictionary->isEnabled());
  EXPECT_FALSE(filter.SBCheck->isEnabled());
  filter.setEnabled(true);
  filter.SetReadOnly(true);
  EXPECT_FALSE(filter.CBDictionary->isEnabled());
  EXPECT_FALSE(filter.SBCheck->isEnabled());
  EXPECT_FALSE(filter.LDescription->isEnabled());
  filter.SetReadOnly(false);
  EXPECT_TRUE(filter.CBDictionary->isEnabled());
  Frame.RemoveFilter(ColName);
  Picture(filter, "LISTFILTERWND");
}

// The typed text may stand anywhere in the name, so "Ko" leaves KOWALSKI, Kowal and kolej, while
// "ŁÓDŹ" finds the end of Hurtownia Łódź.
TEST_F(FilterWindowsTest, FreeTextNarrowsByAnyCaseAndSetValueRefiltersOnce)
{
  Load({{"KOWALSKI", "", "1", ""}, {"Kowal", "", "0", ""}, {"nowak", "", "1", ""}, {"kolej", "", "1", ""}, {"Hurtownia Łódź", "", "1", ""}});
  TListAutoSearchFilterFrame holder;
  TListAutoSearchFilterWnd& filter = *holder.GetFilterWnd();
  Frame.AddFilter(ColName, 0, &filter, 0);
  Load({{"KOWALSKI", "", "1", ""}, {"Kowal", "", "0", ""}, {"nowak", "", "1", ""}, {"kolej", "", "1", ""}, {"Hurtownia Łódź", "", "1", ""}});
  EXPECT_EQ(filter.GetDescription(), QStringLiteral("Nazwa:"));
  EXPECT_FALSE(filter.IsFilterOn());  // on, but nothing typed

  filter.EValue->setFocus();
  QTest::keyClicks(filter.EValue, QStringLiteral("Ko"));
  EXPECT_EQ(ShownNames(), (QStringList{"KOWALSKI", "Kowal", "kolej"}));
  // The filter answers its text in lower case while the field keeps what was typed.
  EXPECT_EQ(filter.GetValue(0), QStringLiteral("ko"));
  filter.EValue->clear();
  EXPECT_EQ(Frame.GetRecordCount(), 5);

  filter.EValue->insert(QStringLiteral("ŁÓDŹ"));  // typed at once, as pasted
  EXPECT_EQ(ShownNames(), QStringList{QStringLiteral("Hurtownia Łódź")});

  Refilters = 0;
  filter.SetValue(QStringLiteral("Hurtownia"));
  // The whole text is set in one step, so nine letters cost one re-filter and not nine.
  EXPECT_EQ(Refilters, 1);
  EXPECT_EQ(filter.EValue->text(), QStringLiteral("Hurtownia"));
  EXPECT_EQ(filter.GetValue(0), QStringLiteral("hurtownia"));
  EXPECT_EQ(ShownNames(), QStringList{QStringLiteral("Hurtownia Łódź")});

  // Switched off by the list: every row passes whatever is typed.
  Frame.ClearFilters();
  // Both tests that call ClearFilters let the frame re-filter through this call before they count
  // the rows.
  Frame.FiltersChanged();
  EXPECT_EQ(Frame.GetRecordCount(), 5);
  Frame.RemoveFilter(ColName);
  // A longer caption than the column's own gives the check for cut texts more to measure.
  filter.SetDescription(QStringLiteral("Imię/nazwisko/nazwa:"));
  Picture(filter, "LISTAUTOSEARCHFILTERWND");
}

// Checks how any text becomes yes or no, then how the rows follow. The value and the excluded
// value are always the two opposite answers in the cases listed.
TEST_F(FilterWindowsTest, YesNoFilterValuesAndExcludedValues)
{
  Load({{"Alfa", "", "1", ""}, {"Beta", "", "0", ""}, {"Gamma", "", "2", ""}, {"Delta", "", "", ""}});
  TListBoolFilterWnd filter;
  EXPECT_EQ(Items(*filter.CBOptions), (QStringList{"NIE", "TAK"}));
  EXPECT_EQ(filter.CBOptions->currentIndex(), -1) << "off: no answer shows";
  Frame.AddFilter(ColPaid, 3, &filter, 0);
  Load({{"Alfa", "", "1", ""}, {"Beta", "", "0", ""}, {"Gamma", "", "2", ""}, {"Delta", "", "", ""}});

  struct TCase {
    const char* Value;
    const char* Shown;
    const char* Got;
    const char* Excluded;
  };
  // The text is read as a number: "-3" is not zero and gives TAK with the value 1, while "abc" is
  // no number and gives NIE with the value 0.
  for (const TCase& c : {TCase{"1", "TAK", "1", "0"}, TCase{"0", "NIE", "0", "1"}, TCase{"abc", "NIE", "0", "1"},
                         TCase{"-3", "TAK", "1", "0"}}) {
    SCOPED_TRACE(c.Value);
    filter.SetValue(QString::fromLatin1(c.Value));
    EXPECT_EQ(filter.CBOptions->currentText(), QString::fromLatin1(c.Shown));
    EXPECT_EQ(filter.GetValue(0), QString::fromLatin1(c.Got));
    EXPECT_EQ(filter.GetExcludedValue(0), QString::fromLatin1(c.Excluded));
    EXPECT_TRUE(filter.GetExcludedValue(1).isEmpty());
  }
  // Setting a value chose an answer four times without switching the filter on, so all four rows
  // are still shown.
  EXPECT_EQ(Frame.GetRecordCount(), 4);  // off
  filter.SBCheck->click();
  // The last case left TAK chosen. Alfa holds 1 and Gamma 2, and both count as yes.
  EXPECT_EQ(ShownNames(), (QStringList{"Alfa", "Gamma"}));
  filter.CBOptions->setCurrentIndex(0);
  emit filter.CBOptions->activated(0);
  // NIE takes the 0 of Beta and also the empty field of Delta.
  EXPECT_EQ(ShownNames(), (QStringList{"Beta", "Delta"}));
  Frame.RemoveFilter(ColPaid);
  Picture(filter, "LISTBOOLFILTERWND");
}

// Works first on a window of its own with a counter, then attaches it to the date column. The
// bounds are answered in ascending order whichever of the two dates is the later one.
TEST_F(FilterWindowsTest, DateRangeFilterGivesAscendingBoundsAndSetsBothDatesOnce)
{
  Load({{"Alfa", "", "1", "2024-01-01"}, {"Beta", "", "0", "2024-01-31"}, {"Gamma", "", "1", "2024-02-01"},
        {"Delta", "", "1", ""}, {"Epsilon", "", "1", "2024-03-07"}});
  TListDateRangeFilterWnd filter;
  int notices = 0;
  filter.FOnChange = [&notices](QObject*) { ++notices; };
  // New: today alone.
  EXPECT_EQ(filter.GetValue(0), QStringLiteral("2024-03-07"));
  EXPECT_EQ(filter.GetValue(1), QStringLiteral("2024-03-07"));
  EXPECT_TRUE(filter.GetValue(2).isEmpty());

  // Two dates separated by a semicolon are set together, so the listener hears of one change and
  // never sees a new start beside an old end.
  filter.SetValue(QStringLiteral("2024-01-01;2024-01-31"));
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(filter.StartDate->GetDate(), EncodeDate(2024, 1, 1));
  EXPECT_EQ(filter.EndDate->GetDate(), EncodeDate(2024, 1, 31));
  filter.SetValue(QStringLiteral("2024-05-01"));  // no ";": nothing
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(filter.StartDate->GetDate(), EncodeDate(2024, 1, 1));

  // The start is now 1 February and the end 1 January; the two answers below come back swapped
  // into order.
  filter.StartDate->SetDate(EncodeDate(2024, 2, 1));
  filter.EndDate->SetDate(EncodeDate(2024, 1, 1));
  EXPECT_EQ(filter.GetValue(0), QStringLiteral("2024-01-01"));
  EXPECT_EQ(filter.GetValue(1), QStringLiteral("2024-02-01"));

  filter.FOnChange = nullptr;
  Frame.AddFilter(ColDate, 23, &filter, 0);
  filter.SBCheck->click();
  // Both bounds belong to the range: Alfa lies on the first day and Gamma on the last. Delta has
  // no date and Epsilon, in March, comes after the end.
  EXPECT_EQ(ShownNames(), (QStringList{"Alfa", "Beta", "Gamma"}));
  // A date changed through its frame re-filters while the filter is on.
  filter.EndDate->SetDate(EncodeDate(2024, 1, 15));
  // The date was set in code, so the test calls the window's handler itself to have the rows
  // filtered again.
  filter.DateChanged();
  EXPECT_EQ(ShownNames(), (QStringList{"Beta", "Gamma"}));
  Frame.RemoveFilter(ColDate);
  filter.SetDescription(QStringLiteral("Data:"));
  Picture(filter, "LISTDATERANGEFILTERWND");
}

// The same choice is answered as its key or as its text, depending on FByText, and SetValue reads
// its argument in the same way.
TEST_F(FilterWindowsTest, DictionaryFilterAnswersTheKeyOrTheText)
{
  TListDictionaryFilterWnd filter;
  TDictionaryComboFrm& combo = *filter.DictionaryComboFrame;
  combo.AddKeyedEntry(4, QStringLiteral("Gotówka"));
  combo.AddKeyedEntry(9, QStringLiteral("Karta"));
  int notices = 0;
  filter.FOnChange = [&notices](QObject*) { ++notices; };

  filter.SetValue(QStringLiteral("9"));
  EXPECT_EQ(filter.GetValue(0), QStringLiteral("9"));
  // The index plays no part in the answer here: 5 gives the same value as 0.
  EXPECT_EQ(filter.GetValue(5), filter.GetValue(0));
  filter.FByText = true;
  EXPECT_EQ(filter.GetValue(0), QStringLiteral("Karta"));
  filter.SetValue(QStringLiteral("Gotówka"));
  EXPECT_EQ(filter.GetValue(5), QStringLiteral("Gotówka"));
  EXPECT_EQ(notices, 0);  // chosen in code: the combo frame tells nobody

  // The user's choice switches the filter on and re-filters.
  const int karta = combo.CBDictionary->findText(QStringLiteral("Karta"));
  combo.CBDictionary->setCurrentIndex(karta);
  emit combo.CBDictionary->activated(karta);
  EXPECT_TRUE(filter.IsFilterOn());
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(filter.GetValue(0), QStringLiteral("Karta"));
  filter.SBCheck->click();
  // Switching off is a change as well and sends the second notice; the list then shows no entry.
  EXPECT_EQ(notices, 2);
  EXPECT_EQ(filter.GetItemIndex(), -1);

  filter.SetDescription(QString());
  // The window has not been shown yet, so isVisible would be false in any case. isVisibleTo tells
  // whether the label would appear together with its window.
  EXPECT_FALSE(filter.LDescription->isVisibleTo(&filter));
  filter.SetDescription(QStringLiteral("Forma płatności:"));
  filter.FOnChange = nullptr;
  Picture(filter, "LISTDICTIONARYFILTERWND");
}

// The pick-only filters beside the value list: made, attached to their
// column, and how they show when switched on with nothing chosen.
struct TPickOnlyCase {
  const char* Name;
  // Called once for each case, so that each starts with a new window that has never been switched
  // on.
  std::function<std::unique_ptr<TListFilterBaseFrame>()> Make;
  std::int32_t Column;
  std::int32_t Kind;
  const char* Combo;  // the list the value is picked from
  // The text expected both after switching on with nothing chosen and after picking it by hand.
  const char* OnText;
  QStringList OnRows;
};

// Takes each filter through the same path: new, on, reloaded, off, reloaded again and picked.
// While off it must show no value and hide no row; while on it must keep its value across the
// reload.
TEST_F(FilterWindowsTest, PickOnlyFiltersShowAValueOnlyWhileOn)
{
  // For yes/no the starting answer is TAK, although NIE is the first item of its list.
  const std::vector<TPickOnlyCase> cases = {
      {"YesNo", [] { return std::make_unique<TListBoolFilterWnd>(); }, ColPaid, 3, "CBOptions", "TAK",
       {"Alfa", "Gamma"}},
      {"Dictionary",
       [] {
         auto filter = std::make_unique<TListDictionaryFilterWnd>();
         // The column holds city names, so the filter has to answer the text; the keys 7 and 3
         // would match no row.
         filter->FByText = true;
         filter->DictionaryComboFrame->AddKeyedEntry(7, QStringLiteral("Gdańsk"));
         filter->DictionaryComboFrame->AddKeyedEntry(3, QStringLiteral("Kraków"));
         return filter;
       },
       ColCity, 0, "CBDictionary", "Gdańsk", {"Beta"}},
      {"Month", [] { return std::make_unique<TListMonthFilterWnd>(); }, ColDate, 23, "CBMonths", "Styczeń 2024",
       {"Alfa"}},
      {"PeriodAfterAllDates",
       [] {
         auto filter = std::make_unique<TListPeriodFilterWnd>();
         // Even with this entry added, switching on with nothing chosen is expected to give
         // January 2024.
         filter->SetAddAllEntry(true);
         return filter;
       },
       ColDate, 23, "CBMonths", "Styczeń 2024", {"Alfa"}},
  };
  const auto load = [this] {
    // Alfa alone has a date in January 2024, so it is the one row the two month cases leave. Gamma
    // has no date and passes neither.
    Load({{"Alfa", "Kraków", "1", "2024-01-05"}, {"Beta", "Gdańsk", "0", "2024-03-02"},
          {"Gamma", "Kraków", "1", ""}});
  };
  for (const TPickOnlyCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::unique_ptr<TListFilterBaseFrame> filter = c.Make();
    Frame.AddFilter(c.Column, c.Kind, filter.get(), 0);
    load();
    // The base class gives no access to the list or the button, so they are found by their object
    // names.
    auto* combo = filter->findChild<QComboBox*>(QString::fromLatin1(c.Combo));
    auto* check = filter->findChild<QToolButton*>(QStringLiteral("SBCheck"));
    // These two end the test on failure, because the pointers are used without a further check
    // below.
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(check, nullptr);
    const auto expectOff = [&](const char* when) {
      SCOPED_TRACE(when);
      EXPECT_FALSE(filter->IsFilterOn());
      EXPECT_EQ(combo->currentIndex(), -1);
      EXPECT_EQ(combo->currentText(), QString());
      EXPECT_EQ(Frame.GetRecordCount(), 3);
    };
    const auto expectOn = [&](const char* when) {
      SCOPED_TRACE(when);
      EXPECT_TRUE(filter->IsFilterOn());
      EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.OnText));
      EXPECT_EQ(ShownNames(), c.OnRows);
    };
    expectOff("new");
    check->click();
    expectOn("switched on with nothing chosen");
    load();
    expectOn("reloaded while on");
    check->click();
    expectOff("switched off");
    load();
    expectOff("reloaded while off");

    // The filter is off here, yet its entry can be found: switching off empties the choice and
    // leaves the items in the list.
    const int index = combo->findText(QString::fromUtf8(c.OnText));
    ASSERT_GE(index, 0);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    expectOn("picked");
    // The window is destroyed at the end of this pass, so the frame has to let go of it first. The
    // month and period cases also use the same column.
    Frame.RemoveFilter(c.Column);
  }
}

// Reaches the windows through the frame, by column id, with two filters attached at once.
TEST_F(FilterWindowsTest, BulkOperationsReachEveryWindowOfTheColumn)
{
  Load({{"Alfa", "Kraków", "1", ""}, {"Beta", "Gdańsk", "0", ""}, {"Gamma", "Kraków", "1", ""}});
  TListFilterWnd city;
  TListAutoSearchFilterWnd name;
  Frame.AddFilter(ColCity, 0, &city, 0);
  Frame.AddFilter(ColName, 0, &name, 0);
  Load({{"Alfa", "Kraków", "1", ""}, {"Beta", "Gdańsk", "0", ""}, {"Gamma", "Kraków", "1", ""}});

  // Sets the value and switches the filter on in one call, and the rows follow without a separate
  // FiltersChanged.
  Frame.SetColumnFilter(ColCity, QStringLiteral("Kraków"), true);
  EXPECT_TRUE(city.IsFilterOn());
  EXPECT_EQ(ShownNames(), (QStringList{"Alfa", "Gamma"}));
  Frame.SetColumnFilter(ColName, QStringLiteral("gam"), true);
  // A row has to pass both filters: Kraków leaves Alfa and Gamma, and "gam" then leaves Gamma.
  EXPECT_EQ(ShownNames(), QStringList{QStringLiteral("Gamma")});

  Frame.SetColumnFilterReadOnly(ColCity, true);
  EXPECT_FALSE(city.CBDictionary->isEnabled());
  Frame.SetColumnFilterReadOnly(ColCity, false);
  EXPECT_TRUE(city.CBDictionary->isEnabled());

  Frame.ResetFilters();  // nothing chosen in the value list
  EXPECT_TRUE(city.GetValue(0).isEmpty());
  Frame.ClearFilters();  // every window off
  EXPECT_FALSE(city.IsFilterOn());
  EXPECT_FALSE(name.IsFilterOn());
  Frame.FiltersChanged();
  EXPECT_EQ(Frame.GetRecordCount(), 3);
}

TEST_F(FilterWindowsTest, SearchFindsDownwardsFromTheFirstSelectedRowAndNeverWraps)
{
  // Records the messages the search shows, so their number and text can be checked without a user
  // to close them.
  TestSupport::TScriptedMessageBoxes boxes;
  Load({{"ABC", "", "1", ""}, {"xAbCx", "", "1", ""}, {"ab c", "", "1", ""}, {"abcd", "", "1", ""}});
  TListSearchFrame search;
  Frame.SetSearchFrame(&search, true);
  Load({{"ABC", "", "1", ""}, {"xAbCx", "", "1", ""}, {"ab c", "", "1", ""}, {"abcd", "", "1", ""}});
  ASSERT_EQ(search.GetColumnId(), ColName);  // the first text column
  search.EPhrase->setText(QStringLiteral("abc"));
  QTest::keyClick(search.EPhrase, Qt::Key_Return);
  EXPECT_EQ(Frame.GetSelectedId(0), 1);

  // Several rows selected: find next goes on after the first of them.
  Frame.SelectRow(1);
  Frame.AddRowToSelection(3);
  search.BNext->click();
  EXPECT_EQ(Frame.GetSelectedId(0), 4);  // "ab c" is no match
  EXPECT_TRUE(search.BNext->isEnabled());
  // Id 4 is the last row. The search does not return to ABC at the top: it keeps the selection,
  // shows one message and disables the button.
  search.BNext->click();
  EXPECT_EQ(Frame.GetSelectedId(0), 4);
  EXPECT_FALSE(search.BNext->isEnabled());
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Text, QStringLiteral("Nie znaleziono więcej pasujących rekordów."));

  search.EPhrase->setText(QStringLiteral("zzz"));
  // A new search that finds nothing has a message different from that of a continued one.
  search.BFind->click();
  ASSERT_EQ(boxes.Calls.size(), 2u);
  EXPECT_EQ(boxes.Calls[1].Text, QStringLiteral("Nie znaleziono pasującego rekordu."));
  EXPECT_EQ(Frame.GetSelectedId(0), 4);  // the selection stays
  // The search panel is local to the test while the frame outlives it, so the frame is detached
  // before the panel is destroyed.
  Frame.SetSearchFrame(nullptr, false);
}

}  // namespace
