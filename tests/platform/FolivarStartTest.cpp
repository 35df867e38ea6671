// Start-up of the document renderer without a GUI application: it needs the
// fonts of one, so it refuses to start with the library error.
#include "platform/Exception.h"
#include "platform/Folivar.h"

#include <gtest/gtest.h>

namespace {

TEST(FolivarStart, NeedsTheGuiApplication)
{
  try {
    InitFolivar(QStringLiteral("/opt/zk/folivar.dll"));
    FAIL() << "the renderer started without a GUI application";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Cannot initialize folivar.dll"));
  }
}

}  // namespace
