// The whole program (offscreen, over a scratch home and a small company) walked
// at random through its windows (tests/app/RandomWalk.h), and the list
// windows of the advanced view closed with their header filters. Run in the
// sanitizer build (scripts/check-sanitizers.sh) a read of freed memory or
// undefined behaviour anywhere on the way fails the walk with its report.
//
// One walk a process: the walk ends the program. ZK_WALK_SEED and
// ZK_WALK_STEPS choose the walk (seed 1 and 150 steps unless set); the seed,
// the steps and the command that replays the walk are printed first.
#include "app/AppSaving.h"
#include "app/Program.h"
#include "app/ProgramWiring.h"
#include "app/StartUp.h"
#include "app/ZK630KRV19.h"
#include "foundation/Calculators.h"
#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "foundation/Mnemonics.h"
#include "foundation/MySettings.h"
#include "foundation/MyApplication.h"
#include "gui/framework/lists/ListFilter.h"
#include "gui/framework/lists/ObjectListBaseWnd.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/framework/xdi/XDI.h"
#include "ledger/Book.h"
#include "ledger/Company.h"
#include "ledger/Customer.h"
#include "ledger/ZkDBStorage.h"
#include "storage/MultiStorage.h"
#include "tests/app/RandomWalk.h"
#include "tests/gui/ledger/YearBookFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

// A program of the scratch folder that does nothing and ends at once: the
// calculators, and the desktop's opener of saved files and addresses.
void WriteIdleProgram(const QString& path)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("#!/bin/sh\nexit 0\n");
  file.close();
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The small company: two customers, the books of 2018 and 2019 with entries
// in their first three months, and the taxpayer's data and tax office the
// declarations and JPK files ask for. It is the first of two companies (the
// second is still empty), so a switch has another to open.
void AddSmallCompany()
{
  Multistorage::TMultiStorage& companies = Multistorage::MultiStorage();
  for (const char* name : {"Usługi Remontowe", "Druga firma"}) {
    Multistorage::TMultiStorageItem* item = companies.AddItem();
    item->SetDescription(QString::fromUtf8(name));
    ASSERT_TRUE(item->WriteInfo());
  }
  companies.SetMode(Multistorage::TMultiStorage::ModeMultiple);
  companies.SelectItem(companies.ItemAt(0));
  ASSERT_TRUE(companies.SaveIndex(true));
  MainWindow->ReloadCompany();
  TMySettings& settings = *Settings();
  settings.SetCompanyFirstName(QStringLiteral("Jan"));
  settings.SetCompanyLastName(QStringLiteral("Nowak"));
  settings.SetCompanyFullName(QStringLiteral("Usługi Remontowe Jan Nowak"));
  settings.SetCompanyVatid(QStringLiteral("5260250274"));
  settings.SetVat7TaxOffice(QStringLiteral("Urząd Skarbowy Łódź-Bałuty"));
  settings.SetJpkPkpirTaxOffice(QStringLiteral("1008"));
  settings.SetVat7FirstName(QStringLiteral("Jan"));
  settings.SetVat7LastName(QStringLiteral("Nowak"));
  settings.SetVat7Phone(QStringLiteral("42 111 22 33"));
  settings.SetVat7Email(QStringLiteral("jan@example.pl"));
  SaveSettings(true);
  Dbstorage::TZkDBStorage& store = Dbstorage::ZkDBStorage();
  for (const char* name : {"Alfa sp. z o.o.", "Beta Jan Kowalski"}) {
    Zkdataspace::TCustomer customer;
    customer.Name = QString::fromUtf8(name);
    customer.VatId = QStringLiteral("5260001246");
    store.AddObject(&customer);
    const std::uint32_t dictionary = 1;
    store.StoreLinkedObject(&customer, &dictionary);
  }
  for (int year : {2018, 2019}) {
    Zkdataspace::TBook book;
    book.Year = year;
    book.VatTaxable = true;
    book.Company->FullName = QStringLiteral("Usługi Remontowe Jan Nowak");
    YearBook::AddTrade(book);
    store.SaveObjectTree(&book);
  }
  SaveData();
}

// A copy of the company's data in the walk's scratch folder, the archive a
// restore on the walk chooses.
void WriteArchive(const QString& scratch)
{
  ASSERT_TRUE(QDir().mkpath(scratch + QStringLiteral("/files")));
  const QString archive = scratch + QStringLiteral("/files/kopia.bck");
  QFile::remove(archive);
  ASSERT_TRUE(QFile::copy(CurrentDataFilePath(), archive));
}

std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback)
{
  bool ok = false;
  const std::uint64_t value = qEnvironmentVariable(name).toULongLong(&ok);
  return ok ? value : fallback;
}

// The program is started once for the test program, as main starts it.
class RandomWalkTest : public testing::Test {
protected:
  static void SetUpTestSuite()
  {
    Home = std::make_unique<QTemporaryDir>();
    const QString bin = Home->filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    WriteIdleProgram(bin + QStringLiteral("/calculator"));
    WriteIdleProgram(bin + QStringLiteral("/xdg-open"));
    // Nothing the walk does reaches the desktop or the network.
    qputenv("PATH", QFile::encodeName(bin) + ':' + qgetenv("PATH"));
    for (const char* proxy : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
      qputenv(proxy, "http://127.0.0.1:9");
    qputenv("no_proxy", "");
    MyApp()->SetDataDirectory(Home->filePath(QStringLiteral("Korvane Zorbika")));
    SetProgramFolder(QStringLiteral(ZK_TALVERO_FOLDER));
    TestSupport::TScriptedMessageBoxes boxes;
    StartProgram(&InstallProgramWindows);
    for (int code = cvtLSalary; code <= cvtAbroadAllowance; ++code)
      SetCalcProgram(static_cast<TCalcType>(code), bin + QStringLiteral("/calculator"));
    MainWindow->UpdateActions();
    AddSmallCompany();
    MainWindow->show();
  }
  static void TearDownTestSuite()
  {
    RemoveMnemonicAssigner();
    SetProgramFolder(QString());
  }

  static inline std::unique_ptr<QTemporaryDir> Home;
  TPinnedClock Clock{EncodeDateTime(2019, 3, 5, 14, 7, 30, 0)};
};

// The list windows of the advanced view, each with its header filters over
// the columns, close by Escape and by the close box and are gone, their
// filters with them.
TEST_F(RandomWalkTest, AdvancedListWindowsCloseWithTheirHeaderFilters)
{
  TestSupport::TScriptedMessageBoxes boxes;
  boxes.DefaultAnswer = IDYES;
  TestSupport::TScriptedModalRuns runs;
  MainWindow->AAdvancedView->trigger();
  ASSERT_EQ(GetXDI().FMode, 1);
  QMdiArea* area = GetXDI().MdiArea();
  ASSERT_NE(area, nullptr);
  for (const char* command : {"ABooks", "ABookItemTemplates", "ACustomers"}) {
    for (bool byEscape : {true, false}) {
      SCOPED_TRACE(std::string(command) + (byEscape ? " Escape" : " close box"));
      MainWindow->findChild<QAction*>(QLatin1String(command))->trigger();
      ASSERT_EQ(GetXDI().FormCount(), 1);
      TObjectListBaseWnd* list = GetXDI().FForms.back()->Form;
      auto* sub = qobject_cast<QMdiSubWindow*>(list->parentWidget());
      ASSERT_NE(sub, nullptr);
      TSelectResultFrame& frame = *list->SelectResultFrame;
      EXPECT_GE(frame.GetHeaderFilterCount(), 1);
      std::vector<QPointer<QWidget>> filters;
      for (int i = 0; i < frame.GetHeaderFilterCount(); ++i) filters.emplace_back(frame.GetHeaderFilter(i)->FWnd);
      const QPointer<QWidget> window(list);
      if (byEscape)
        QTest::keyClick(list->SelectResultFrame->List, Qt::Key_Escape);
      else
        sub->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_TRUE(window.isNull());
      for (const QPointer<QWidget>& filter : filters) EXPECT_TRUE(filter.isNull());
      EXPECT_EQ(GetXDI().FormCount(), 0);
    }
  }
  EXPECT_TRUE(boxes.Calls.size() == 1) << "only the question before the switch";
  MainWindow->ASimpleView->trigger();
  EXPECT_EQ(GetXDI().FMode, 0);
}

// The walk, then the end of the program by Koniec: the company's data file
// is then whole and reads again.
TEST_F(RandomWalkTest, Walk)
{
  const std::uint64_t seed = EnvironmentNumber("ZK_WALK_SEED", 1);
  const int steps = static_cast<int>(EnvironmentNumber("ZK_WALK_STEPS", 150));
  std::fprintf(stderr, "walk: seed %llu, %d steps; replay: ZK_WALK_SEED=%llu ZK_WALK_STEPS=%d %s "
                       "--gtest_filter=RandomWalkTest.Walk\n",
               static_cast<unsigned long long>(seed), steps, static_cast<unsigned long long>(seed), steps,
               QCoreApplication::applicationFilePath().toLocal8Bit().constData());
  QElapsedTimer elapsed;
  elapsed.start();
  WriteArchive(Home->filePath(QStringLiteral("walk")));
  Walk::TRandomWalk walk(seed, steps, Home->filePath(QStringLiteral("walk")));
  walk.Run();
  EXPECT_GE(walk.StepsTaken(), steps);
  EXPECT_TRUE(walk.EndProgram()) << "the program did not end";
  std::fprintf(stderr,
               "walk: seed %llu: %d steps, %d windows, %d questions, %d file choosers, %d VAT-7 forms, "
               "%d JPK files, %d restores, %d companies opened in %.1f s\n",
               static_cast<unsigned long long>(seed), walk.StepsTaken(), walk.WindowsDriven(), walk.Questions(),
               walk.FilesChosen(), walk.Vat7Forms(), walk.JpkFilesSaved(), walk.Restores(), walk.CompaniesOpened(),
               static_cast<double>(elapsed.elapsed()) / 1000.0);

  Dbstorage::TZkDBStorage store;
  store.SetDataSignature(MyApp()->VersionSign().toLatin1());
  store.SetArchiveSignature(MyApp()->ArchiveVersionSign().toLatin1());
  EXPECT_NO_THROW(store.LoadFromFile(CurrentDataFilePath())) << CurrentDataFilePath().toStdString();
}

}  // namespace
