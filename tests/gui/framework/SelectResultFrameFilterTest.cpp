// The result frame's column filters: the three combine modes, header filters
// with their value picker, the saved filter state, and the search panel.
#include "gui/framework/lists/SelectResultFrame.h"

#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"
#include "foundation/FormatSettings.h"
#include "gui/framework/lists/ListHeaderMultifilterWnd.h"
#include "gui/framework/lists/ListMultifilterPickerWnd.h"
#include "gui/framework/lists/ListSearch.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A panel filter window holding one value, switched on and off by the test.
class TValueFilterWnd : public TListFilterBaseFrame {
public:
  bool IsFilterOn() const override { return FOn; }
  void SetFilterOn(bool on) override { FOn = on; }
  int GetValueCount() const override { return 1; }
  QString GetValue(int index) const override { return index == 0 ? FValue : QString(); }
  int GetExcludedValueCount() const override { return 0; }
  QString GetExcludedValue(int) const override { return {}; }
  void SetReadOnly(bool readOnly) override { FReadOnly = readOnly; }
  QString GetDescription() const override { return FDescription; }
  void SetDescription(const QString& text) override { FDescription = text; }
  void LoadColumnValues(const TSelectResult&, std::int32_t) override {}
  void SetValue(const QString& text) override
  {
    FValue = text;
    DoChange();
  }
  void ClearValue() override { FValue.clear(); }

  bool FOn = false;
  QString FValue;
  QString FDescription;
};

class SelectResultFrameFilterTest : public testing::Test {
protected:
  SelectResultFrameFilterTest()
  {
    Query.SetOrderMode(0);
    Frame.FQuery = &Query;
    Frame.FIdColumn = 1;
    Frame.FHiddenColumns.Include(1);
    Frame.resize(600, 300);
    Frame.StopResizeTimer();
    TSelectResult& result = *Query.Result;
    result.InsertColumn(0, 1, 3, QStringLiteral("Id"));
    result.InsertColumn(1, 2, 6, QStringLiteral("Nazwa"));
    result.InsertColumn(2, 3, 6, QStringLiteral("Miasto"));
    result.InsertColumn(3, 4, 5, QStringLiteral("Kwota"));
    AddRow({"1", "Alfa", "Kraków", "10"});
    AddRow({"2", "Beta", "Gdańsk", "20"});
    AddRow({"3", "Gamma", "Kraków", "30"});
    AddRow({"4", "Delta", "Poznań", "40"});
  }
  void AddRow(std::initializer_list<const char*> values)
  {
    TSelectRecord* record = Query.Result->AddRecord();
    for (const char* value : values) record->AddField(QString::fromUtf8(value));
  }
  std::vector<std::int32_t> ShownIds() const
  {
    std::vector<std::int32_t> ids;
    for (int row = 0; row < Frame.GetRecordCount(); ++row) ids.push_back(Frame.RecordId(Frame.GetRecord(row)));
    return ids;
  }
  TListHeaderMultifilterWnd* HeaderWnd(std::int32_t column) const
  {
    TListFilter* filter = Frame.FindHeaderFilter(column);
    return filter != nullptr ? qobject_cast<TListHeaderMultifilterWnd*>(filter->FWnd) : nullptr;
  }

  TSelectQuery Query;
  TSelectResultFrame Frame;
};

TEST_F(SelectResultFrameFilterTest, ModesCombineAsRequiredAlternativeAndExclusive)
{
  struct TPanel {
    std::int32_t Column;
    const char* Value;
    std::int32_t Mode;
    bool On;
  };
  struct TCase {
    const char* Name;
    std::vector<TPanel> Panels;
    std::vector<std::int32_t> Ids;
  };
  const TCase cases[] = {
      {"nothing on", {{2, "alfa", 0, false}, {3, "kraków", 1, false}}, {1, 2, 3, 4}},
      {"mode 1, either passes", {{2, "beta", 1, true}, {3, "poznań", 1, true}}, {2, 4}},
      {"mode 1, one of them off", {{2, "beta", 1, true}, {3, "poznań", 1, false}}, {2}},
      // Gamma is in Kraków: it passes both and so is hidden.
      {"mode 2, exactly one", {{3, "kraków", 2, true}, {2, "gamma", 2, true}}, {1}},
      {"mode 2, none passing", {{2, "zeta", 2, true}, {3, "łódź", 2, true}}, {}},
      {"mode 0 fails, others pass", {{2, "alfa", 0, true}, {3, "kraków", 1, true}, {3, "kraków", 2, true}}, {1}},
      {"mode 0 against mode 1", {{3, "gdańsk", 0, true}, {2, "alfa", 1, true}}, {}},
      {"column not in the result", {{99, "x", 0, true}}, {1, 2, 3, 4}},
  };
  for (const TCase& c : cases) {
    TSelectResultFrame frame;
    frame.FQuery = &Query;
    frame.FIdColumn = 1;
    std::vector<std::unique_ptr<TValueFilterWnd>> windows;
    for (const TPanel& panel : c.Panels) {
      auto window = std::make_unique<TValueFilterWnd>();
      window->FOn = panel.On;
      window->FValue = QString::fromUtf8(panel.Value);
      frame.AddFilter(panel.Column, 0, window.get(), panel.Mode);
      windows.push_back(std::move(window));
    }
    frame.LoadResult();
    std::vector<std::int32_t> ids;
    for (int row = 0; row < frame.GetRecordCount(); ++row) ids.push_back(frame.RecordId(frame.GetRecord(row)));
    EXPECT_EQ(ids, c.Ids) << c.Name;
    EXPECT_EQ(frame.List->model()->rowCount(), static_cast<int>(c.Ids.size())) << c.Name;
  }
}

TEST_F(SelectResultFrameFilterTest, WindowChangesRefilterAndColumnOperationsReachEveryWindow)
{
  TValueFilterWnd panel;
  Frame.AddFilter(3, 0, &panel, 0);
  Frame.FLocalSort = true;
  Frame.LoadResult();
  Frame.SetSort(2, false);
  EXPECT_EQ(panel.FDescription, QStringLiteral("Miasto:"));
  int rowsChanged = 0;
  Frame.FOnRowsChanged = [&rowsChanged](TSelectResultFrame*) { ++rowsChanged; };
  // Switching on with a value fires the window's change: rows in sort order.
  Frame.SetColumnFilter(3, QStringLiteral("Kraków"), true);
  EXPECT_EQ(ShownIds(), (std::vector<std::int32_t>{3, 1}));
  EXPECT_EQ(rowsChanged, 1);
  Frame.SetColumnFilterReadOnly(3, true);
  EXPECT_TRUE(panel.FReadOnly);
  Frame.ClearFilters();
  EXPECT_FALSE(panel.FOn);
  // Removing leaves the owner's window alive and unbound.
  Frame.RemoveFilter(3);
  EXPECT_EQ(panel.FFilter, nullptr);
  EXPECT_FALSE(panel.FOnChange);
  EXPECT_EQ(Frame.FindFilterByColumn(3), nullptr);
  Frame.RemoveFilter(3);  // nothing left: nothing happens
}

// A frame with one or several header filters (and panel windows that go
// before it or stay after it) is torn down without any handler reaching a
// filter already freed; the sanitizer build reports such a read, and the
// windows that stay are left unbound.
TEST_F(SelectResultFrameFilterTest, FrameWithHeaderFiltersTearsDownCleanly)
{
  struct TCase {
    const char* Name;
    std::vector<std::int32_t> NoHeaderFilter;
    int HeaderFilters;
  };
  const TCase cases[] = {{"one header filter", {3, 4}, 1}, {"several header filters", {}, 3}};
  for (const TCase& c : cases) {
    auto staying = std::make_unique<TValueFilterWnd>();
    std::vector<QPointer<TListFilterBaseFrame>> headerWindows;
    {
      auto frame = std::make_unique<TSelectResultFrame>();
      frame->FQuery = &Query;
      frame->FIdColumn = 1;
      frame->FHiddenColumns.Include(1);
      frame->FHeaderFilters = true;
      for (std::int32_t column : c.NoHeaderFilter) frame->FNoHeaderFilterColumns.Include(static_cast<unsigned>(column));
      auto going = std::make_unique<TValueFilterWnd>();
      frame->AddFilter(2, 0, going.get(), 0);
      frame->AddFilter(3, 0, staying.get(), 0);
      frame->show();
      frame->LoadResult();
      ASSERT_EQ(frame->GetHeaderFilterCount(), c.HeaderFilters) << c.Name;
      for (int i = 0; i < c.HeaderFilters; ++i) headerWindows.emplace_back(frame->GetHeaderFilter(i)->FWnd);
      // A panel window its owner destroys first is passed over from then on.
      going->SetFilterOn(true);
      going.reset();
      EXPECT_EQ(frame->FindFilterByColumn(2)->FWnd, nullptr) << c.Name;
      frame->FiltersChanged();
      EXPECT_EQ(frame->GetRecordCount(), 4) << c.Name;
    }
    for (const QPointer<TListFilterBaseFrame>& window : headerWindows) EXPECT_TRUE(window.isNull()) << c.Name;
    EXPECT_EQ(staying->FFilter, nullptr) << c.Name;
    EXPECT_FALSE(staying->FOnChange) << c.Name;
    staying->SetValue(QStringLiteral("Kraków"));  // nobody listens any more
  }
}

TEST_F(SelectResultFrameFilterTest, HeaderFiltersFollowColumnsAndKeepChoices)
{
  Frame.FHeaderFilters = true;
  Frame.FNoHeaderFilterColumns.Include(4);
  Frame.show();
  Frame.LoadResult();
  // The id column is hidden and column 4 excluded: names and cities only.
  ASSERT_EQ(Frame.GetHeaderFilterCount(), 2);
  EXPECT_EQ(Frame.GetHeaderFilter(0)->FColumn, 2);
  EXPECT_EQ(Frame.GetHeaderFilter(1)->FColumn, 3);
  EXPECT_EQ(Frame.GetHeaderFilter(2), nullptr);
  TListHeaderMultifilterWnd* cities = HeaderWnd(3);
  ASSERT_NE(cities, nullptr);
  EXPECT_FALSE(cities->IsFilterOn());
  EXPECT_EQ(cities->GetValueCount(), 3);  // Gdańsk, Kraków, Poznań
  // The caption's text starts right of the filter's button, which grows
  // with the screen's dpi.
  const QString caption = Frame.ColumnCaption(1);
  const QString indent = caption.left(caption.size() - QString(caption).trimmed().size());
  EXPECT_EQ(cities->width(), 13 * cities->logicalDpiX() / 96);
  EXPECT_GT(QFontMetrics(Frame.List->horizontalHeader()->font()).horizontalAdvance(indent), cities->width());
  EXPECT_TRUE(cities->isVisible());
  EXPECT_EQ(cities->parentWidget(), Frame.List->horizontalHeader()->viewport());

  // The picker: untick Kraków and confirm.
  TestSupport::TScriptedModalRuns runs;
  runs.Actions.push_back([](TBaseForm& form) {
    auto& picker = dynamic_cast<TListMultifilterPickerWnd&>(form);
    ASSERT_EQ(picker.List->count(), 3);
    picker.List->item(1)->setCheckState(Qt::Unchecked);
    picker.BOK->click();
  });
  cities->SpeedButton->click();
  EXPECT_TRUE(cities->IsFilterOn());
  EXPECT_EQ(ShownIds(), (std::vector<std::int32_t>{2, 4}));

  // Cancelling the picker changes nothing.
  runs.Actions.push_back([](TBaseForm& form) {
    auto& picker = dynamic_cast<TListMultifilterPickerWnd&>(form);
    picker.BAll->click();
    picker.BCancel->click();
  });
  cities->SpeedButton->click();
  EXPECT_EQ(ShownIds(), (std::vector<std::int32_t>{2, 4}));

  // A reload keeps the window and its choice; a new city is ticked (two of
  // three were ticked).
  AddRow({"5", "Epsilon", "Łódź", "50"});
  Frame.LoadResult();
  EXPECT_EQ(HeaderWnd(3), cities);
  EXPECT_EQ(ShownIds(), (std::vector<std::int32_t>{2, 4, 5}));

  // A column hidden later loses its header filter at the next load.
  Frame.FHiddenColumns.Include(2);
  Frame.LoadResult();
  EXPECT_EQ(Frame.GetHeaderFilterCount(), 1);
  EXPECT_EQ(Frame.FindHeaderFilter(2), nullptr);
}

TEST_F(SelectResultFrameFilterTest, EveryValueUntickedHidesEveryRow)
{
  Frame.FHeaderFilters = true;
  Frame.LoadResult();
  HeaderWnd(2)->ClearValue();
  Frame.FiltersChanged();
  EXPECT_TRUE(ShownIds().empty());
  // Setting a value ticks it and fires the change.
  HeaderWnd(2)->SetValue(QStringLiteral("Beta"));
  EXPECT_EQ(ShownIds(), (std::vector<std::int32_t>{2}));
}

TEST_F(SelectResultFrameFilterTest, HeaderValuesAreDisplayTextsOfEveryRecordPaintedOrNot)
{
  TScopedFormatSettings polish{[] {
    TFormatSettings settings;
    settings.DecimalSeparator = u',';
    settings.ThousandSeparator = u' ';
    return settings;
  }()};
  AddRow({"5", "Epsilon", "Kraków", "1234.5"});
  Frame.FHeaderFilters = true;
  Frame.FillColumnDecimals(2, 3);
  Frame.LoadResult();  // never shown: no cell was painted
  TListHeaderMultifilterWnd* amounts = HeaderWnd(4);
  ASSERT_EQ(amounts->GetValueCount(), 5);
  EXPECT_TRUE(amounts->GetValue(0).contains(u','));
  amounts->RestoreState({QStringLiteral("1 234,50"), QStringLiteral("20,00")}, 5, false);
  Frame.FiltersChanged();
  EXPECT_EQ(ShownIds(), (std::vector<std::int32_t>{1, 3, 4}));
}

TEST(ListFilterTest, ValueKindsAndTextMatchModes)
{
  struct TCase {
    std::int32_t Kind;
    bool Partial;
    std::int32_t Mode;
    QStringList Values;
    const char* Row;
    bool Passes;
  };
  const TCase cases[] = {
      {0, false, 0, {"Kowalski"}, "KOWALSKI", true},
      {0, false, 0, {"Kowalski"}, "Kowalski Jan", false},
      {0, true, 0, {"ab"}, "xxABx", true},
      {0, true, 0, {""}, "anything", false},
      {0, true, 1, {"ab"}, "abc", true},
      {0, true, 2, {"ab"}, "abc", false},
      {0, true, 3, {"drugi"}, "pierwszy\r\nDrugi", true},
      {1, false, 0, {"12"}, "0012", true},
      {2, false, 0, {"1.50"}, "1.5", true},
      {3, false, 0, {"1"}, "-1", true},
      {3, false, 0, {"1"}, "", false},
      {4, false, 0, {"2024-03-01"}, "2024-03-01", true},
      {23, false, 0, {"2024-03-31", "2024-03-01"}, "2024-03-15 10:00:00", true},
      {23, false, 0, {"2024-03-31", "2024-03-01"}, "2024-04-01", false},
      {23, false, 0, {"2024-03-31", "2024-03-01"}, "", false},
      {0, false, 0, {}, "x", false},  // on without values: nothing passes
      {7, false, 0, {"x"}, "x", false},
  };
  for (const TCase& c : cases) {
    struct TWindow : TListFilterBaseFrame {
      QStringList Values;
      bool IsFilterOn() const override { return true; }
      void SetFilterOn(bool) override {}
      int GetValueCount() const override { return static_cast<int>(Values.size()); }
      QString GetValue(int i) const override { return Values.value(i); }
      int GetExcludedValueCount() const override { return 0; }
      QString GetExcludedValue(int) const override { return {}; }
      void SetReadOnly(bool) override {}
      QString GetDescription() const override { return {}; }
      void SetDescription(const QString&) override {}
      void LoadColumnValues(const TSelectResult&, std::int32_t) override {}
      void SetValue(const QString&) override {}
      void ClearValue() override {}
    } window;
    window.Values = c.Values;
    window.FPartialMatch = c.Partial;
    window.FTextMatchMode = c.Mode;
    TListFilter filter;
    filter.FWnd = &window;
    filter.FKind = c.Kind;
    filter.FColumnIndex = 0;
    EXPECT_EQ(filter.MatchesText(QString::fromUtf8(c.Row)), c.Passes) << c.Kind << " " << c.Row;
    filter.Prepare();  // the looked-up values answer alike
    EXPECT_EQ(filter.MatchesText(QString::fromUtf8(c.Row)), c.Passes) << c.Kind << " " << c.Row << " prepared";
  }
}

// ---- Saved state -------------------------------------------------------------

class SelectResultFrameStateTest : public SelectResultFrameFilterTest {
protected:
  SelectResultFrameStateTest()
  {
    // Thirteen distinct names; markup characters and a line break in some.
    Query.Result->Clear();
    TSelectResult& result = *Query.Result;
    result.InsertColumn(0, 1, 3, QStringLiteral("Id"));
    result.InsertColumn(1, 2, 6, QStringLiteral("Nazwa"));
    result.InsertColumn(2, 3, 6, QStringLiteral("Miasto"));
    const char* names[] = {"a&b", "<tag>", "\"q\"", "l1\nl2", "e", "f", "g", "h", "i", "j", "k", "l", "m"};
    int id = 1;
    for (const char* name : names) AddRow({QByteArray::number(id++).constData(), name, id % 2 ? "X" : "Y"});
    Frame.FHeaderFilters = true;
    Frame.LoadResult();
  }
  // Ticks exactly the values at the given positions of the column's window.
  void Tick(std::int32_t column, std::initializer_list<int> ticked)
  {
    TListHeaderMultifilterWnd* window = HeaderWnd(column);
    window->ClearValue();
    QStringList values;
    for (int i = 0; i < window->GetExcludedValueCount(); ++i) values << window->GetExcludedValue(i);
    for (int i : ticked) window->SetValue(values[i]);
  }
  static QStringList Values(const TListFilterBaseFrame* window, bool excluded)
  {
    QStringList values;
    const int count = excluded ? window->GetExcludedValueCount() : window->GetValueCount();
    for (int i = 0; i < count; ++i) values << (excluded ? window->GetExcludedValue(i) : window->GetValue(i));
    return values;
  }
};

TEST_F(SelectResultFrameStateTest, WrittenStateHoldsTheShorterListAndReadsBack)
{
  Tick(2, {0, 1, 2});                       // 3 accepted, 10 excluded
  Tick(3, {0});                             // X accepted, Y excluded: as many
  const QByteArray written = Frame.WriteFilterState();
  const QList<QByteArray> lines = written.split('\n');
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines[0], "<filters>\r");
  EXPECT_EQ(lines[1], "<filter column=\"2\" rows=\"13\" positive=\"1\" >\r");
  EXPECT_EQ(lines.count("<value>m</value>\r"), 0);
  EXPECT_TRUE(written.endsWith("</filter>\r\n</filters>"));

  // Well-formed for an independent reader.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("state.xml"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(written);
  file.close();
  QProcess lint;
  lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
  ASSERT_TRUE(lint.waitForFinished(10000));
  EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();

  // A fresh frame over the same result restores the same choices.
  TSelectResultFrame other;
  other.FQuery = &Query;
  other.FIdColumn = 1;
  other.FHiddenColumns.Include(1);
  other.FHeaderFilters = true;
  other.LoadResult();
  other.ReadFilterState(written);
  for (std::int32_t column : {2, 3}) {
    const TListFilterBaseFrame* mine = Frame.FindHeaderFilter(column)->FWnd;
    const TListFilterBaseFrame* theirs = other.FindHeaderFilter(column)->FWnd;
    EXPECT_EQ(Values(theirs, false), Values(mine, false)) << column;
    EXPECT_EQ(Values(theirs, true), Values(mine, true)) << column;
  }
  EXPECT_EQ(other.GetRecordCount(), Frame.GetRecordCount());

  // 10 accepted and 3 excluded: the excluded ones are written.
  Tick(2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  // The line break is written as a character reference.
  const QByteArray negative = Frame.WriteFilterState();
  EXPECT_TRUE(negative.contains("<filter column=\"2\" rows=\"13\" positive=\"0\" >\r\n<value>l</value>\r\n"
                                "<value>l1&#10;l2</value>\r\n<value>m</value>\r\n</filter>"))
      << negative.toStdString();
}

TEST_F(SelectResultFrameStateTest, UnreadableOrOversizedEntriesChangeNothing)
{
  Tick(2, {0, 1});
  const QStringList before = Values(HeaderWnd(2), false);
  const QByteArray texts[] = {
      "<filters><filter column=\"2\" rows=\"13\" positive=\"1\" ><value>e</value>",  // unterminated
      "not xml",
      // More values than rows: ignored.
      "<filters>\r\n<filter column=\"2\" rows=\"1\" positive=\"1\" >\r\n<value>e</value>\r\n<value>f</value>\r\n"
      "</filter>\r\n</filters>",
      // Attributes missing or another column: ignored.
      "<filters><filter column=\"2\" rows=\"13\"><value>e</value></filter>"
      "<filter column=\"77\" rows=\"1\" positive=\"1\"><value>e</value></filter></filters>",
  };
  for (const QByteArray& text : texts) {
    Frame.ReadFilterState(text);
    EXPECT_EQ(Values(HeaderWnd(2), false), before) << text.toStdString();
  }
}

// ---- Search and pictures -----------------------------------------------------

TEST_F(SelectResultFrameFilterTest, SearchPanelFindsInTextColumnsAndPicturesOfTheFilterUi)
{
  WindowTest::TBuiltinTexts texts;
  TestSupport::TScriptedMessageBoxes boxes;
  // A list window's form: its section takes the search panel's texts in.
  TBaseForm window;
  window.setObjectName(QStringLiteral("BaseObjectListWnd"));
  window.resize(640, 320);
  auto* layout = new QVBoxLayout(&window);
  TListSearchFrame search;
  layout->addWidget(&search);
  // The fixture's frame leaves the window before the window goes.
  const std::unique_ptr<QWidget, void (*)(QWidget*)> unparent(&Frame, [](QWidget* w) { w->setParent(nullptr); });
  Frame.setParent(&window);
  layout->addWidget(&Frame);
  Frame.FHeaderFilters = true;
  Frame.FShowSums = true;
  Frame.FAutoAlign = true;
  Frame.SetSearchFrame(&search, true);
  window.show();
  Frame.LoadResult();
  ASSERT_TRUE(texts.Translate(&window));
  QCoreApplication::sendPostedEvents();
  WindowKit::ShowForTest(window);
  EXPECT_EQ(search.LColumn->text(), texts.GetText("LISTSEARCHFRAME", "LColumn"));

  // Only text columns that are shown: names and cities.
  ASSERT_EQ(search.CBColumn->count(), 2);
  EXPECT_EQ(search.GetColumnId(), 2);
  search.CBColumn->setCurrentIndex(1);
  search.EPhrase->setText(QStringLiteral("KRAK"));
  QTest::keyClick(search.EPhrase, Qt::Key_Return);
  EXPECT_EQ(Frame.GetSelectedId(0), 1);
  EXPECT_TRUE(search.BNext->isEnabled());
  search.BNext->click();
  EXPECT_EQ(Frame.GetSelectedId(0), 3);
  search.BNext->click();  // never wraps around
  EXPECT_EQ(Frame.GetSelectedId(0), 3);
  EXPECT_FALSE(search.BNext->isEnabled());
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Text, texts.GetText("LISTSEARCHFRAME", "ErrorNoMoreRecords"));
  search.EPhrase->clear();
  search.BFind->click();  // an empty phrase finds nothing
  ASSERT_EQ(boxes.Calls.size(), 2u);
  EXPECT_EQ(boxes.Calls[1].Text, texts.GetText("LISTSEARCHFRAME", "ErrorNoRecordsFound"));

  // A reload keeps the chosen column and disables find next.
  search.EPhrase->setText(QStringLiteral("a"));
  search.BFind->click();
  Frame.LoadResult();
  EXPECT_EQ(search.GetColumnId(), 3);
  EXPECT_FALSE(search.BNext->isEnabled());

  Frame.SelectRow(0);
  Frame.AddRowToSelection(2);
  HeaderWnd(3)->RestoreState({QStringLiteral("Poznań")}, 3, false);
  Frame.FiltersChanged();
  Frame.SelectRow(0);
  Frame.AddRowToSelection(1);
  WindowKit::ExpectNoCutText(search);
  WindowKit::SaveScreenshot(window, QStringLiteral("SelectResultFrameFilters"));

  TestSupport::TScriptedModalRuns runs;
  runs.Actions.push_back([&texts](TBaseForm& form) {
    texts.Translate(&form);
    WindowKit::ExpectNoCutText(form);
    WindowKit::ExpectFitsSmallScreen(form);
    WindowKit::SaveScreenshot(form, QStringLiteral("ListMultifilterPickerWnd"));
    form.reject();
  });
  HeaderWnd(3)->SpeedButton->click();
  EXPECT_EQ(runs.Calls.size(), 1u);
}

}  // namespace
