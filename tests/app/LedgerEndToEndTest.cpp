// The program from an empty home to a month of entries and back: started as
// the program starts, a book made in the books list, a month opened in the
// book window, three sales entered through the entries frame and the entry
// editor with keys and clicks, the program closed and started again; the
// entries, their numbers and the month's sums are there.
#include "tests/app/ShellFixture.h"

#include "app/AppSaving.h"
#include "app/Program.h"
#include "app/ShellWindows.h"
#include "app/ZK630KRV19.h"
#include "foundation/FormatSettings.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "gui/framework/grid/SmartListView.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/framework/windows/FrameworkHooks.h"
#include "gui/framework/xdi/XDI.h"
#include "gui/ledger/BookItemsFrame.h"
#include "gui/ledger/BookMonthsFrame.h"
#include "gui/ledger/BookWnd.h"
#include "gui/ledger/BooksListWnd.h"
#include "gui/ledger/LedgerWindows.h"
#include "tests/foundation/TestSettings.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace ShellTest {
namespace {

struct TTypedEntry {
  const char* Number;
  const char* Description;
  const char* Amount;
};
constexpr TTypedEntry Typed[] = {
    {"FV 1/03/2019", "Remont kuchni", "1230,00"},
    {"FV 2/03/2019", "Farby i kleje", "99,50"},
    {"FV 3/03/2019", "Naprawa instalacji", "1000"},
};

class LedgerEndToEndTest : public TShellFixture {
protected:
  TScopedFormatSettings Polish{PolishSettings()};

  // The program's start as its entry makes it, with the ledger's windows.
  void StartProgram()
  {
    Start();
    FrameworkHooks().SaveDataFile = [] { SaveData(); };
    if (MainWindow == nullptr) CreateGlobalWindows([] {
      InstallShellWindows();
      InstallLedgerWindows();
    });
    VRT_UpdateAll();
    GetXDI().SetMode(0);
    MainWindow->show();
  }
  void ClickMainCommand(const char* name)
  {
    QAction* action = MainWindow->findChild<QAction*>(QLatin1String(name));
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
  }
  static void Click(QWidget* widget)
  {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
    QTest::mouseClick(widget, Qt::LeftButton);
  }
  template <class T>
  static T* Find(QWidget& form, const char* name)
  {
    return form.findChild<T*>(QLatin1String(name));
  }
  // The entry editor's turn: type the entry (keys of plain letters: the test
  // keyboard has no Polish ones) and save it.
  void QueueEntry(const TTypedEntry& entry)
  {
    Runs.Actions.push_back([entry](TBaseForm& editor) {
      auto* number = Find<QLineEdit>(editor, "EDocumentSeqno");
      auto* description = Find<QLineEdit>(editor, "EEventDescription");
      auto* amount = Find<QLineEdit>(editor, "EAmount");
      ASSERT_TRUE(number && description && amount);
      number->setFocus();
      QTest::keyClicks(number, QString::fromUtf8(entry.Number));
      QTest::keyClick(number, Qt::Key_Tab);
      QTest::keyClicks(description, QString::fromUtf8(entry.Description));
      amount->selectAll();
      QTest::keyClicks(amount, QString::fromUtf8(entry.Amount));
      Click(Find<QPushButton>(editor, "BSave"));
    });
  }
  // A new sale through the frame's menu, with keys.
  static void AddSale(TBookItemsFrame& frame)
  {
    Click(frame.BNewItem);
    ASSERT_TRUE(frame.NewItemMenu->isVisible());
    frame.NewItemMenu->setActiveAction(frame.AAddSales);
    QTest::keyClick(frame.NewItemMenu, Qt::Key_Return);
  }
  static QStringList Column(TBookItemsFrame& frame, int column)
  {
    QStringList texts;
    TSmartListItems* rows = frame.ListView()->Items();
    for (int i = 0; i < rows->Count(); ++i) texts << rows->Items(i)->GetValues(column).AsString();
    return texts;
  }
  void ExpectTheMonth(TBookItemsFrame& frame)
  {
    EXPECT_EQ(Column(frame, TBookItemsFrame::ColPos), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Column(frame, TBookItemsFrame::ColDocument),
              (QStringList{"FV 1/03/2019", "FV 2/03/2019", "FV 3/03/2019"}));
    // Thousands are set apart by a non-breaking space.
    const QString nbsp(QChar(0x00A0));
    EXPECT_EQ(Column(frame, TBookItemsFrame::ColSales), (QStringList{"1" + nbsp + "230,00", "99,50", "1" + nbsp + "000,00"}));
    EXPECT_EQ(frame.SumText(TBookItemsFrame::ColSales), "2" + nbsp + "329,50 ");
    EXPECT_EQ(frame.SumText(TBookItemsFrame::ColTotalRevenues), "2" + nbsp + "329,50 ");
  }
};

TEST_F(LedgerEndToEndTest, AMonthEnteredThroughTheWindowsIsThereAfterARestart)
{
  Boxes.DefaultAnswer = IDYES;
  StartProgram();
  int shownEntries = -1;
  // The books list: a new book.
  Runs.Actions.push_back([](TBaseForm& list) {
    Click(Find<QPushButton>(list, "BNew"));
    Click(Find<QPushButton>(list, "BClose"));
  });
  // The new book's properties as they come.
  Runs.Actions.push_back([](TBaseForm& properties) { Click(Find<QPushButton>(properties, "BOK")); });
  // The book window on today's month, March: open it, enter three sales.
  Runs.Actions.push_back([this, &shownEntries](TBaseForm& form) {
    auto& window = static_cast<TBookWnd&>(form);
    EXPECT_EQ(window.BookMonthsFrame->CBMonths->currentIndex(), 2);
    Click(window.BAddMonth);
    TBookItemsFrame& frame = *window.BookItemsFrame;
    for (const TTypedEntry& entry : Typed) {
      QueueEntry(entry);
      AddSale(frame);
    }
    shownEntries = frame.ListView()->Items()->Count();
    ExpectTheMonth(frame);
    Click(window.BClose);
  });
  ClickMainCommand("ABooks");
  EXPECT_EQ(shownEntries, 3);
  ASSERT_TRUE(Runs.Actions.empty());
  for (const TestSupport::TModalRunCall& call : Runs.Calls) EXPECT_FALSE(call.LeftOpen) << call.Window.toStdString();

  // Closing the program writes the data file, which the next start reads.
  ASSERT_TRUE(MainWindow->close());
  ASSERT_TRUE(QFileInfo::exists(DataFile()));

  Runs.Calls.clear();
  StartProgram();
  Runs.Actions.push_back([](TBaseForm& list) {
    auto& books = static_cast<TBooksListWnd&>(list);
    // The one book of the list.
    books.SelectResultFrame->SelectAll();
    books.UpdateActionStates();
    QWidget* open = books.ToolBar->widgetForAction(books.AOpen);
    Click(open);
    Click(books.BClose);
  });
  bool checked = false;
  Runs.Actions.push_back([this, &checked](TBaseForm& form) {
    auto& window = static_cast<TBookWnd&>(form);
    EXPECT_EQ(window.BookMonthsFrame->CBMonths->currentIndex(), 2);
    ExpectTheMonth(*window.BookItemsFrame);
    checked = true;
    Click(window.BClose);
  });
  ClickMainCommand("ABooks");
  EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace ShellTest
