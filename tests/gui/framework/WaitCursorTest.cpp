// The wait cursor: the hourglass while it lives, the earlier cursor after,
// however the block ends.
#include "gui/framework/windows/WaitCursor.h"

#include "foundation/ScreenCursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(WaitCursorTest, NestedWaitCursorsRestoreInReverseOrder)
{
  ASSERT_EQ(ScreenCursor(), Qt::ArrowCursor);
  {
    TWaitCursor outer;
    EXPECT_EQ(ScreenCursor(), Qt::WaitCursor);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    {
      TWaitCursor inner;
      SetScreenCursor(Qt::IBeamCursor);
      {
        TWaitCursor innermost;
        EXPECT_EQ(ScreenCursor(), Qt::WaitCursor);
      }
      EXPECT_EQ(ScreenCursor(), Qt::IBeamCursor);
    }
    EXPECT_EQ(ScreenCursor(), Qt::WaitCursor);
  }
  EXPECT_EQ(ScreenCursor(), Qt::ArrowCursor);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(WaitCursorTest, AnExceptionStillRestoresTheCursor)
{
  SetScreenCursor(Qt::CrossCursor);
  try {
    TWaitCursor wait;
    throw std::runtime_error("operation failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(ScreenCursor(), Qt::CrossCursor);
  SetScreenCursor(Qt::ArrowCursor);
}

} // namespace
