#pragma once
// The program's shell over a scratch home: the per-user data root in a
// temporary folder, the translation library from the build, scripted
// message boxes and modal runs, and a pinned clock. LoadApplication runs
// against all of it as at a real start.
#include "app/StartUp.h"
#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "foundation/MyApplication.h"
#include "foundation/SplashWnd.h"
#include "gui/framework/windows/DataFileSave.h"
#include "ledger/Customer.h"
#include "ledger/ZkDBStorage.h"
#include "ledger/ZkObjectTypes.h"
#include "platform/AtomicFile.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ShellTest {

class TShellFixture : public testing::Test {
protected:
  TShellFixture() : Clock(EncodeDateTime(2019, 3, 5, 14, 7, 30, 0))
  {
    MyApp()->SetDataDirectory(Home.filePath(QStringLiteral("Korvane Zorbika")));
    SetProgramFolder(QStringLiteral(ZK_TALVERO_FOLDER));
  }
  ~TShellFixture() override
  {
    Platform::TAtomicFile::SetFaultHook(nullptr);
    delete SplashWnd;
    SplashWnd = nullptr;
    SetProgramFolder(QString());
    MyApp()->SetDataDirectory(QString());
  }

  // A first start as the program makes it; the splash window goes.
  void Start()
  {
    LoadApplication(true);
    delete SplashWnd;
    SplashWnd = nullptr;
  }

  QString Root() const { return MyApp()->DataDirectory(); }
  QString DataFile() const { return Root() + QStringLiteral("zk.dat"); }

  static void AddCustomer(const QString& name)
  {
    Zkdataspace::TCustomer customer;
    customer.Name = name;
    Dbstorage::ZkDBStorage().AddObject(&customer);
  }
  static int CustomerCount() { return Dbstorage::ZkDBStorage().GetObjectCount(Zkdataspace::ZkType::Customer); }

  static QByteArray ReadFile(const QString& path)
  {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  static void WriteFile(const QString& path, const QByteArray& bytes)
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  QTemporaryDir Home;
  TPinnedClock Clock;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
};

}  // namespace ShellTest
