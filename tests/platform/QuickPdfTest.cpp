#include "platform/QuickPdf.h"

#include "platform/Exception.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Points the temporary folder elsewhere for one test.
class TTempFolderOverride {
public:
  explicit TTempFolderOverride(const QByteArray& path)
      : FHad(qEnvironmentVariableIsSet("TMPDIR")), FOld(qgetenv("TMPDIR"))
  {
    qputenv("TMPDIR", path);
  }
  ~TTempFolderOverride()
  {
    if (FHad) qputenv("TMPDIR", FOld);
    else qunsetenv("TMPDIR");
  }

private:
  bool FHad;
  QByteArray FOld;
};

TEST(QuickPdfKit, StartsWhenEverythingIsThere)
{
  EXPECT_TRUE(InitQuickPDF(QStringLiteral("/opt/zk/quickpdf.dll")));
  ASSERT_NE(QuickPDF(), nullptr);
  EXPECT_TRUE(QuickPDF()->LibraryLoaded());
}

TEST(QuickPdfKit, NoWritableTempFolderStopsTheStart)
{
  QTemporaryDir base;
  TTempFolderOverride temp(QFile::encodeName(base.filePath(QStringLiteral("missing"))));
  EXPECT_FALSE(TQuickPDFDLL0723(QStringLiteral("quickpdf.dll")).LibraryLoaded());
  EXPECT_THROW(InitQuickPDF(QStringLiteral("/opt/zk/quickpdf.dll")), Exception);
  EXPECT_EQ(QuickPDF(), nullptr);
}

} // namespace
