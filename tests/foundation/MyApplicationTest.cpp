// The application identity: version values from the build, fixed names,
// folders.
#include "foundation/MyApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(MyApplication, CarriesTheBuildsVersionAndTheProgramsNames)
{
  // The argument is the program's own path. The names and version signs below are compared
  // literally, so changing one of them means changing this test too.
  const TMyApplication app(QStringLiteral("/opt/zk/zk"));
  EXPECT_EQ(app.FileVersion(), "6.3.0.20030");
  EXPECT_EQ(app.ProductVersion(), "6.3");
  EXPECT_FALSE(app.ProductName().isEmpty());
  EXPECT_FALSE(app.Copyright().isEmpty());
  EXPECT_EQ(app.Title(), "Korvane Zorbika");
  EXPECT_EQ(app.ShortName(), "Korvane Zorbika 6.3");
  EXPECT_EQ(app.VersionSign(), "ZK630KRV19");
  // The length is checked apart from the text, as is that of the archive sign.
  EXPECT_EQ(app.VersionSign().size(), 10);
  EXPECT_EQ(app.ArchiveVersionSign(), "ZK120KRV13_BCK");
  EXPECT_EQ(app.ArchiveVersionSign().size(), 14);
  EXPECT_EQ(app.IniFile(), "zk.ini");
  EXPECT_EQ(app.DataFile(), "zk.dat");
  EXPECT_EQ(app.LegacyDataFile(), QByteArray("legacy.dat"));
  EXPECT_EQ(app.HelpFile(), "zk.chm");
  EXPECT_EQ(app.Mutex(), "zazuzuvivoduri");
  EXPECT_TRUE(app.VersionSuffix().isEmpty());
  EXPECT_TRUE(app.PublisherEmail().contains(u'@'));
  EXPECT_TRUE(app.PublisherWebSite().startsWith("https://"));
}

TEST(MyApplication, ProgramFolderHoldsWhatShipsAndTheDataRootIsTheUsers)
{
  // The program folder is the path up to and including its last slash: "/opt/zk/zk" gives
  // "/opt/zk/".
  TMyApplication app(QStringLiteral("/opt/zk/zk"));
  EXPECT_EQ(app.Directory(), "/opt/zk/");
  EXPECT_EQ(app.HintsDirectory(), "/opt/zk/Hints/");
  EXPECT_TRUE(app.DataDirectory().endsWith("/Korvane Zorbika/"));
  EXPECT_FALSE(app.DataDirectory().startsWith("/opt/zk"));
  // The folder is given without a final slash and must come back with one, since file names are
  // appended directly to such paths.
  app.SetDataDirectory(QStringLiteral("/tmp/zk-test-root"));
  EXPECT_EQ(app.DataDirectory(), "/tmp/zk-test-root/");
  // An empty string is no folder of its own: it removes the override and brings back the default
  // root.
  app.SetDataDirectory(QString());
  EXPECT_TRUE(app.DataDirectory().endsWith("/Korvane Zorbika/"));
}

TEST(MyApplication, MyAppIsOneObjectOfTheRunningProgram)
{
  TMyApplication* app = MyApp();
  EXPECT_EQ(MyApp(), app);
  // The shared object takes its folder from the running executable, here the test program.
  EXPECT_EQ(app->Directory(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
}

} // namespace
