#include "platform/QuickPdf.h"

#include "platform/Exception.h"
#include "tests/support/TempFolderOverride.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(QuickPdfKit, StartsWhenEverythingIsThere)
{
  EXPECT_TRUE(InitQuickPDF(QStringLiteral("/opt/zk/quickpdf.dll")));
  ASSERT_NE(QuickPDF(), nullptr);
  EXPECT_TRUE(QuickPDF()->LibraryLoaded());
}

TEST(QuickPdfKit, NoWritableTempFolderStopsTheStart)
{
  QTemporaryDir base;
  TTempFolderOverride temp(base.filePath(QStringLiteral("missing")));
  EXPECT_FALSE(TQuickPDFDLL0723(QStringLiteral("quickpdf.dll")).LibraryLoaded());
  EXPECT_THROW(InitQuickPDF(QStringLiteral("/opt/zk/quickpdf.dll")), Exception);
  EXPECT_EQ(QuickPDF(), nullptr);
}

} // namespace
