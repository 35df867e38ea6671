// The program from an empty home to a month of entries and back: started as
// the program starts, a book made in the books list, a month opened in the
// book window, three sales entered through the entries frame and the entry
// editor with keys and clicks, the program closed and started again; the
// entries, their numbers and the month's sums are there.
#include "tests/app/ShellFixture.h"

#include "app/AppSaving.h"
#include "app/CompanyFiles.h"
#include "app/Program.h"
#include "app/SessionEnd.h"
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
#include "platform/AtomicFile.h"
#include "gui/ledger/BookItemsFrame.h"
#include "gui/ledger/BookMonthsFrame.h"
#include "gui/ledger/BookWnd.h"
#include "gui/ledger/BooksListWnd.h"
#include "gui/ledger/LedgerWindows.h"
#include "app/CompaniesFrame.h"
#include "app/MultiCompanyWnds.h"
#include "storage/MultiStorage.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLockFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <limits>
#include <memory>
#include <csignal>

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
  // The objects of a type in the data file as a fresh store reads it.
  static int StoredCount(const QString& path, std::uint32_t type)
  {
    Dbstorage::TZkDBStorage store;
    store.SetDataSignature(MyApp()->VersionSign().toLatin1());
    store.SetArchiveSignature(MyApp()->ArchiveVersionSign().toLatin1());
    store.LoadFromFile(path);
    return store.GetObjectCount(type);
  }
  // The books list makes a book and the book window opens on March.
  void QueueNewBook()
  {
    Runs.Actions.push_back([](TBaseForm& list) {
      Click(Find<QPushButton>(list, "BNew"));
      Click(Find<QPushButton>(list, "BClose"));
    });
    Runs.Actions.push_back([](TBaseForm& properties) { Click(Find<QPushButton>(properties, "BOK")); });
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

TEST(ProgramExceptionBoxTest, AnAmountBeyondTheMoneyRangeIsReportedInPolish)
{
  WindowTest::TBuiltinTexts texts;
  TestSupport::TScriptedMessageBoxes boxes;
  try {
    Currency sum = Currency::FromRaw(std::numeric_limits<std::int64_t>::max());
    sum += Currency::FromRaw(1);
    FAIL() << "no overflow";
  } catch (const std::exception& error) {
    ShowException(error);
  }
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Text, texts.GetText("NUMBEREDIT", "AmountOverflow"));
  EXPECT_TRUE(boxes.Calls[0].Text.startsWith(QString::fromUtf8("Kwota lub suma kwot")));
}

// With the company's folder and files made read-only, the save of an entry
// in the editor is told at once, in Polish, with the reason and the file;
// the book window says it no more (once per opening); the program's end
// asks about the settings and the data file, also in Polish. No text of the
// file writer in English reaches the user anywhere.
TEST_F(LedgerEndToEndTest, AReadOnlyDataFolderIsToldAtTheSaveInPolish)
{
  Boxes.DefaultAnswer = IDYES;
  StartProgram();
  QueueNewBook();
  const QFile::Permissions readOnlyFolder = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
  const QFile::Permissions readOnlyFile = QFileDevice::ReadOwner;
  std::size_t first = 0;
  QStringList atEntry;
  QStringList inBook;
  int toldOnClose = -1;
  Runs.Actions.push_back([&](TBaseForm& form) {
    auto& window = static_cast<TBookWnd&>(form);
    Click(window.BAddMonth);
    ASSERT_TRUE(QFileInfo::exists(DataFile()));
    ASSERT_TRUE(QFile::setPermissions(DataFile(), readOnlyFile));
    if (QFileInfo::exists(Root() + QStringLiteral("zk.ini"))) {
      ASSERT_TRUE(QFile::setPermissions(Root() + QStringLiteral("zk.ini"), readOnlyFile));
    }
    ASSERT_TRUE(QFile::setPermissions(Root(), readOnlyFolder));
    first = Boxes.Calls.size();
    QueueEntry(Typed[0]);
    AddSale(*window.BookItemsFrame);
    for (std::size_t i = first; i < Boxes.Calls.size(); ++i) atEntry << Boxes.Calls[i].Text;
    QueueEntry(Typed[1]);
    AddSale(*window.BookItemsFrame);
    for (std::size_t i = first; i < Boxes.Calls.size(); ++i) inBook << Boxes.Calls[i].Text;
    const std::size_t beforeClose = Boxes.Calls.size();
    Click(window.BClose);
    toldOnClose = static_cast<int>(Boxes.Calls.size() - beforeClose);
  });
  ClickMainCommand("ABooks");
  // The entries have no customer: the editor asks about that too.
  const QString reason = VRT_LngStrW("GENERAL", "SaveFailedReadOnly", DataFile());
  const QString told = VRT_LngStrW("GENERAL", "DataFileNotWritten", reason);
  EXPECT_EQ(atEntry.count(told), 1) << atEntry.join(u'\n').toStdString();
  EXPECT_EQ(inBook.count(told), 1) << "the second entry says nothing more";
  EXPECT_EQ(toldOnClose, 0) << "nor does the close";

  Settings()->SetDoAutobackup(false);
  const std::size_t beforeEnd = Boxes.Calls.size();
  ASSERT_TRUE(MainWindow->close()) << "the user chose to end anyway";
  QStringList atEnd;
  for (std::size_t i = beforeEnd; i < Boxes.Calls.size(); ++i) atEnd << Boxes.Calls[i].Text;
  ASSERT_EQ(atEnd.size(), 2) << atEnd.join(u'\n').toStdString();
  EXPECT_TRUE(atEnd[0].contains(VRT_LngStrW("GENERAL", "SaveFailedReadOnly", Root() + QStringLiteral("zk.ini"))))
      << atEnd[0].toStdString();
  EXPECT_TRUE(atEnd[1].contains(reason)) << atEnd[1].toStdString();
  for (const TestSupport::TMessageBoxCall& call : Boxes.Calls)
    for (const char* english : {"Cannot", "read-only", "Permission denied", "folder of"})
      EXPECT_FALSE(call.Text.contains(QLatin1String(english))) << call.Text.toStdString();
  QFile::setPermissions(Root(), readOnlyFolder | QFileDevice::WriteOwner);
  QFile::setPermissions(DataFile(), readOnlyFile | QFileDevice::WriteOwner);
}

// Each saved entry is in the data file at once, while the book window is
// still open; the end-of-session signal then saves what the store holds,
// asking nothing, and ends the program.
TEST_F(LedgerEndToEndTest, SavedEntriesAreOnDiskAtOnceAndTheEndSignalSavesWithoutAsking)
{
  Boxes.DefaultAnswer = IDYES;
  StartProgram();
  InstallSessionEnd(*qApp);
  int ends = 0;
  const TSessionEndAction previous = SetSessionEndAction([&ends] { ++ends; });
  QueueNewBook();
  QList<int> onDisk;
  std::size_t asked = 0;
  int customers = -1;
  Runs.Actions.push_back([&](TBaseForm& form) {
    auto& window = static_cast<TBookWnd&>(form);
    Click(window.BAddMonth);
    TBookItemsFrame& frame = *window.BookItemsFrame;
    for (const TTypedEntry& entry : Typed) {
      QueueEntry(entry);
      AddSale(frame);
      onDisk << StoredCount(DataFile(), Zkdataspace::ZkType::BookItem);
    }
    // Something the store holds that no window wrote yet.
    customers = StoredCount(DataFile(), Zkdataspace::ZkType::Customer);
    AddCustomer(QStringLiteral("Hurtownia Farb"));
    asked = Boxes.Calls.size();
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(QTest::qWaitFor([&ends] { return ends > 0; }, 5000));
    // The window is left open: the program ends under it.
  });
  ClickMainCommand("ABooks");
  SetSessionEndAction(previous);
  EXPECT_EQ(onDisk, (QList<int>{1, 2, 3}));
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(Boxes.Calls.size(), asked) << "nothing was asked";
  EXPECT_EQ(StoredCount(DataFile(), Zkdataspace::ZkType::BookItem), 3);
  EXPECT_EQ(StoredCount(DataFile(), Zkdataspace::ZkType::Customer), customers + 1);
  EXPECT_TRUE(QFileInfo::exists(Root() + QStringLiteral("zk.ini")));
  bool leftOpen = false;
  for (const TestSupport::TModalRunCall& call : Runs.Calls)
    if (call.Window == QStringLiteral("BookWnd")) leftOpen = call.LeftOpen;
  EXPECT_TRUE(leftOpen);
}

// A copy of the program whose company another running copy took over saves
// the entries typed in the book window aside. What holds them is told each
// time it changes, through the book window's own writer: kept aside, then
// only in memory (the file aside cannot be written), then kept aside again,
// and at last in the data file once the other copy ended; never again while
// it stays the same. The main window's status line tells every save as it
// is, the failure included, and goes quiet once the data file holds them.
TEST_F(LedgerEndToEndTest, ABookWindowBesideAnotherCopyTellsEachChangeOfWhereItsEntriesAre)
{
  Boxes.DefaultAnswer = IDYES;
  StartProgram();
  FrameworkHooks().SaveDataFile = [] { SaveDataAfterCommit(); };
  QueueNewBook();
  // What is told and what the status line says, by a phrase of each text.
  const char* const kept = "zapisano w osobnym pliku";
  const char* const lost = "Są tylko w pamięci tej kopii programu";
  struct TStep {
    const char* Name;
    bool AsideFails;
    bool OtherCopyEnded;
    const char* Told;    // null: nothing
    const char* Status;  // null: an empty status line
  };
  const TStep steps[] = {
      {"FirstEntryGoesAside", false, false, kept, kept},
      {"SecondEntryGoesAsideToo", false, false, nullptr, kept},
      {"TheFileAsideCannotBeWritten", true, false, lost, lost},
      {"StillOnlyInMemory", true, false, nullptr, lost},
      {"KeptAsideAgain", false, false, kept, kept},
      {"StillKeptAside", false, false, nullptr, kept},
      {"TheOtherCopyEnded", false, true, "zakończyła pracę", nullptr},
  };
  std::unique_ptr<QLockFile> other;
  QString aside;
  Runs.Actions.push_back([&](TBaseForm& form) {
    auto& window = static_cast<TBookWnd&>(form);
    Click(window.BAddMonth);
    // Another copy starts and owns the company's files from now on.
    StartCompanyFilesAfresh();
    other = std::make_unique<QLockFile>(InstanceLockPath());
    other->setStaleLockTime(0);
    ASSERT_TRUE(other->tryLock(0));
    for (const TStep& step : steps) {
      SCOPED_TRACE(step.Name);
      if (step.OtherCopyEnded) other->unlock();
      if (step.AsideFails)
        Platform::TAtomicFile::SetFaultHook(
            [](Platform::TAtomicStep atomic, qint64) { return atomic != Platform::TAtomicStep::Rename; });
      const std::size_t before = Boxes.Calls.size();
      MainWindow->StatusBar->clearMessage();
      const QByteArray number = "FV " + QByteArray::number(static_cast<int>(&step - steps) + 1) + "/03/2019";
      QueueEntry({number.constData(), "Remont kuchni", "100"});
      AddSale(*window.BookItemsFrame);
      Platform::TAtomicFile::SetFaultHook({});
      if (aside.isEmpty()) aside = CompanyFiles().FileAside(DataFile());
      // The entries name no customer: the editor's question about that is
      // not the writer's.
      QStringList told;
      for (std::size_t i = before; i < Boxes.Calls.size(); ++i)
        if (!Boxes.Calls[i].Text.contains(QStringLiteral("kontrahent"))) told << Boxes.Calls[i].Text;
      if (step.Told == nullptr) {
        EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();
      } else {
        ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
        EXPECT_TRUE(told[0].contains(QString::fromUtf8(step.Told))) << told[0].toStdString();
        if (step.Told == kept) {
          EXPECT_TRUE(told[0].contains(aside)) << told[0].toStdString();
        }
      }
      const QString status = MainWindow->StatusBar->currentMessage();
      if (step.Status == nullptr) {
        EXPECT_TRUE(status.isEmpty()) << status.toStdString();
      } else {
        EXPECT_TRUE(status.contains(QString::fromUtf8(step.Status))) << status.toStdString();
        EXPECT_EQ(status.contains(aside), step.Status == kept) << status.toStdString();
      }
    }
    Click(window.BClose);
  });
  ClickMainCommand("ABooks");
  ASSERT_TRUE(Runs.Actions.empty());
  ASSERT_FALSE(aside.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(aside)) << "the data file holds what went aside";
  EXPECT_EQ(StoredCount(DataFile(), Zkdataspace::ZkType::BookItem), static_cast<int>(std::size(steps)));
}

// A company made with an empty database keeps its books like any other:
// a second company made in the companies window gets a book and an entry,
// the program switches to the first company and back, and starts again;
// the entry opens each time.
TEST_F(LedgerEndToEndTest, ACompanyMadeEmptyKeepsItsBookAcrossSwitchesAndARestart)
{
  Boxes.DefaultAnswer = IDYES;
  StartProgram();
  const auto name = [](TBaseForm& form, const char* text) {
    Find<QLineEdit>(form, "EName")->setText(QString::fromUtf8(text));
    Click(Find<QPushButton>(form, "BOK"));
  };
  const auto openCompany = [](const char* company) {
    return [company](TBaseForm& form) {
      auto& window = static_cast<TMultipleCompaniesWnd&>(form);
      QComboBox* companies = window.CompaniesFrame->CBCompanies;
      const int index = companies->findText(QString::fromUtf8(company));
      ASSERT_GE(index, 0) << company;
      companies->setCurrentIndex(index);
      Click(Find<QPushButton>(form, "BOpen"));
    };
  };
  // Several companies, the first one new and empty.
  Runs.Actions.push_back([](TBaseForm& form) { Click(Find<QPushButton>(form, "BSwitch")); });
  Runs.Actions.push_back([](TBaseForm& form) {
    Find<QRadioButton>(form, "RBCreateEmpty")->setChecked(true);
    Click(Find<QPushButton>(form, "BNext"));
  });
  Runs.Actions.push_back([&](TBaseForm& form) { name(form, "Alfa"); });
  ClickMainCommand("ACompanies");
  ASSERT_EQ(Multistorage::MultiStorage().GetMode(), Multistorage::TMultiStorage::ModeMultiple);
  // A second one, empty too, opened at once.
  Runs.Actions.push_back([&](TBaseForm& form) {
    Click(Find<QPushButton>(form, "BNew"));
    openCompany("Beta")(form);
  });
  Runs.Actions.push_back([&](TBaseForm& form) {
    EXPECT_TRUE(Find<QRadioButton>(form, "RBCreateEmpty")->isChecked());
    name(form, "Beta");
  });
  ClickMainCommand("ACompanies");
  ASSERT_EQ(Multistorage::MultiStorage().GetSelectedItem()->GetDescription(), QStringLiteral("Beta"));

  // A book and an entry in it.
  QueueNewBook();
  Runs.Actions.push_back([this](TBaseForm& form) {
    auto& window = static_cast<TBookWnd&>(form);
    Click(window.BAddMonth);
    QueueEntry(Typed[0]);
    AddSale(*window.BookItemsFrame);
    Click(window.BClose);
  });
  ClickMainCommand("ABooks");

  int opened = 0;
  const auto openTheBook = [&] {
    Runs.Actions.push_back([](TBaseForm& list) {
      auto& books = static_cast<TBooksListWnd&>(list);
      ASSERT_EQ(books.SelectResultFrame->GetRecordCount(), 1);
      books.SelectResultFrame->SelectAll();
      books.UpdateActionStates();
      Click(books.ToolBar->widgetForAction(books.AOpen));
      Click(books.BClose);
    });
    Runs.Actions.push_back([&](TBaseForm& form) {
      auto& window = static_cast<TBookWnd&>(form);
      EXPECT_EQ(Column(*window.BookItemsFrame, TBookItemsFrame::ColDocument), QStringList{"FV 1/03/2019"});
      ++opened;
      Click(window.BClose);
    });
    ClickMainCommand("ABooks");
  };
  // Away to the first company and back.
  Runs.Actions.push_back(openCompany("Alfa"));
  ClickMainCommand("ACompanies");
  ASSERT_EQ(Multistorage::MultiStorage().GetSelectedItem()->GetDescription(), QStringLiteral("Alfa"));
  Runs.Actions.push_back(openCompany("Beta"));
  ClickMainCommand("ACompanies");
  openTheBook();
  EXPECT_EQ(opened, 1);

  // And after a restart.
  ASSERT_TRUE(MainWindow->close());
  Runs.Calls.clear();
  StartProgram();
  ASSERT_EQ(Multistorage::MultiStorage().GetSelectedItem()->GetDescription(), QStringLiteral("Beta"));
  openTheBook();
  EXPECT_EQ(opened, 2);
  for (const TestSupport::TMessageBoxCall& call : Boxes.Calls)
    EXPECT_NE(call.Flags & MB_ICONMASK, MB_ICONERROR) << call.Text.toStdString();
  Multistorage::MultiStorage().SetSingleMode();
}

}  // namespace
}  // namespace ShellTest
