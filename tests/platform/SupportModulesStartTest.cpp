// Start-up of the built-in support modules in a process without a GUI
// application: the modules that draw or write PDF refuse to start, so the
// start-up routine stops with its library error instead of failing later.
#include "platform/Exception.h"
#include "platform/Pictavo.h"
#include "platform/Plandor.h"
#include "platform/QuickPdf.h"
#include "platform/RyStorage.h"

#include <gtest/gtest.h>

namespace {

TEST(SupportModulesStart, PdfKitHasNoInstanceBeforeSuccess)
{
  EXPECT_EQ(QuickPDF(), nullptr);
  EXPECT_TRUE(CanRunQuickPDF());
  try {
    InitQuickPDF(QStringLiteral("/opt/zk/quickpdf.dll"));
    FAIL() << "the PDF kit started without a GUI application";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().isEmpty());
  }
  EXPECT_EQ(QuickPDF(), nullptr);
}

TEST(SupportModulesStart, ImageModuleNeedsTheGuiApplication)
{
  try {
    InitPictavo(QStringLiteral("/opt/zk/pictavo.dll"));
    FAIL() << "the image module started without a GUI application";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Cannot initialize pictavo.dll"));
  }
}

TEST(SupportModulesStart, GeometryAndSiblingStorageNeedNothing)
{
  EXPECT_NO_THROW(InitPlandorLib(QStringLiteral("/opt/zk/plandor.dll")));
  EXPECT_NO_THROW(InitRyStorageLib(QStringLiteral("/opt/zk/rystoragelib.dll")));
}

TEST(SupportModulesStart, SystemColourWithoutGuiApplicationIsStillAColour)
{
  // No system palette exists here; the conversion still answers, never fails.
  EXPECT_EQ(ColorToRGBQUAD(TColor(0xFF000005)).Reserved, 0);
}

} // namespace
