// The message-style window sizes itself to its message.
#include "foundation/CustomMessageWndBase.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The expected layout counts the gap above the message panel twice, once above it and once below,
// then adds the button strip. With a top of 10, a panel of 32 and buttons of 40 the height is 92.
int ExpectedClientHeight(const TCustomMessageWndBase& window)
{
  return 2 * window.MessagePanel->y() + window.MessagePanel->height() + window.ButtonsPanel->height();
}

TEST(CustomMessageWndTest, AnEmptyMessageMakesThePanelAsHighAsTheIcon)
{
  TCustomMessageWndBase window;
  window.SetMessage(QString());
  EXPECT_EQ(window.MessagePanel->height(), window.IconImage->height());
  EXPECT_EQ(window.height(), ExpectedClientHeight(window));
  // The icon's left margin serves three times: left of the icon, between icon and message, and
  // right of the message panel.
  const QRect icon = window.IconImage->geometry();
  EXPECT_EQ(window.MessagePanel->x(), 2 * icon.left() + icon.width());
  EXPECT_EQ(window.MessagePanel->width(), window.width() - window.MessagePanel->x() - icon.left());
}

TEST(CustomMessageWndTest, ALongMessageGrowsTheWindowAndANarrowerWindowGrowsItMore)
{
  TCustomMessageWndBase window;
  window.SetIconResID(IDI_WARNING);
  EXPECT_EQ(window.IconResID(), IDI_WARNING);
  EXPECT_FALSE(window.IconImage->pixmap().isNull());
  const QString message = QStringLiteral("Długi komunikat, który nie mieści się w jednym wierszu. ").repeated(12);
  window.SetMessage(message);
  EXPECT_EQ(window.MessageLabel->text(), message);
  const int wideHeight = window.MessagePanel->height();
  EXPECT_GT(wideHeight, window.IconImage->height());
  EXPECT_EQ(window.height(), ExpectedClientHeight(window));

  // Qt holds back resize events for a hidden widget, so the window must be visible before the
  // narrower width can wrap the text again.
  window.show();
  window.resize(window.width() / 2, window.height());
  EXPECT_GT(window.MessagePanel->height(), wideHeight);
  EXPECT_EQ(window.height(), ExpectedClientHeight(window));
  // QRect::bottom() is top + height - 1, so a strip flush with the lower edge ends at height() -
  // 1.
  EXPECT_EQ(window.ButtonsPanel->geometry().bottom(), window.height() - 1);
}

} // namespace
