// The page layout frame shows a layout within the bounds of its controls and
// writes it back; the defaults button touches only the controls.
#include "app/PageLayoutFrame.h"
#include "foundation/BaseForm.h"
#include "foundation/MySettingsLayouts.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/WindowKit.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Margins are passed in the order top, left, bottom, right, so the trailing 3, 4, 5 in the first
// test mean left 3, bottom 4, right 5.
void Set(TPageLayoutParams& layout, const QString& font, int size, int top, int left, int bottom, int right)
{
  layout.SetFontName(font);
  layout.SetFontSize(size);
  layout.SetMarginTop(top);
  layout.SetMarginLeft(left);
  layout.SetMarginBottom(bottom);
  layout.SetMarginRight(right);
}

TEST(PageLayoutFrame, KeepsAFontThatIsNotInstalledAndClampsValues)
{
  TPageLayoutFrame frame;
  TPageLayoutParams layout;
  Set(layout, QStringLiteral("No Such Font 123"), 25, 60, 3, 4, 5);
  frame.FLayout = &layout;
  frame.LoadControls();
  // With no matching entry the index is -1 and the name is kept as placeholder text; the
  // write-back below must still return it to the layout.
  EXPECT_EQ(frame.CBFontName->currentIndex(), -1);
  EXPECT_EQ(frame.CBFontName->placeholderText(), QStringLiteral("No Such Font 123"));
  // 25 and 60 lie above the upper bounds, so the controls hold 20 and 50.
  EXPECT_EQ(frame.UDFontSize->value(), 20);
  EXPECT_EQ(frame.UDMarginTop->value(), 50);
  frame.UDMarginLeft->setValue(12);
  ASSERT_TRUE(frame.ControlsToLayout());
  EXPECT_EQ(layout.FontName(), QStringLiteral("No Such Font 123"));
  // The write-back stores what the controls hold, so the clamped 20 and 50 replace 25 and 60
  // although only the left margin was edited.
  EXPECT_EQ(layout.FontSize(), 20);
  EXPECT_EQ(layout.MarginTop(), 50);
  EXPECT_EQ(layout.MarginLeft(), 12);
  EXPECT_EQ(layout.MarginRight(), 5);
  EXPECT_EQ(layout.MarginBottom(), 4);

  // The installed fonts depend on the machine and the list may be empty.
  if (frame.CBFontName->count() > 0) {
    const QString installed = frame.CBFontName->itemText(0);
    // The lookup must ignore case, and writing back restores the spelling used in the list.
    layout.SetFontName(installed.toUpper());
    frame.LoadControls();
    EXPECT_EQ(frame.CBFontName->currentIndex(), 0);
    frame.ControlsToLayout();
    EXPECT_EQ(layout.FontName(), installed);
  }
}

TEST(PageLayoutFrame, MaximumFontSizeOfTheLayoutBoundsTheSize)
{
  TPageLayoutFrame frame;
  TBookLayoutParams book;  // at most 10 points
  ASSERT_EQ(book.MaxFontSize(), 10);
  frame.FLayout = &book;
  frame.LoadControls();
  frame.UDFontSize->setValue(15);
  EXPECT_EQ(frame.UDFontSize->value(), 10);
  // Reusing the frame shows that loading another layout lifts the earlier limit of 10: 15 now
  // stays, while 0 is raised to 1.
  TPageLayoutParams plain;
  frame.FLayout = &plain;
  frame.LoadControls();
  frame.UDFontSize->setValue(15);
  EXPECT_EQ(frame.UDFontSize->value(), 15);
  frame.UDFontSize->setValue(0);
  EXPECT_EQ(frame.UDFontSize->value(), 1);
}

TEST(PageLayoutFrame, DefaultsChangeOnlyTheControls)
{
  WindowTest::TBuiltinTexts texts;
  TBaseForm host;  // stands in for the settings page that holds the frame's texts
  host.setObjectName(QStringLiteral("PAGELAYOUTFRAME"));
  // The host is the Qt parent and deletes the frame, so the test does not.
  auto* frame = new TPageLayoutFrame(&host);
  (new QVBoxLayout(&host))->addWidget(frame);
  TBookLayoutParams book;
  // Font size, top and left differ from the defaults expected below (9 against 7, 20 against 15,
  // 21 against 10), so a click without effect fails.
  Set(book, QStringLiteral("Courier"), 9, 20, 21, 22, 23);
  frame->FLayout = &book;
  frame->LoadControls();
  frame->BReset->click();
  EXPECT_EQ(frame->UDFontSize->value(), 7);
  EXPECT_EQ(frame->UDMarginTop->value(), 15);
  EXPECT_EQ(frame->UDMarginLeft->value(), 10);
  // ControlsToLayout has not been called, so the layout must keep its own values.
  EXPECT_EQ(book.FontSize(), 9);
  EXPECT_EQ(book.MarginTop(), 20);

  // The texts are set before the window is shown, so the check for cut text measures the
  // translated ones.
  ASSERT_TRUE(texts.Translate(&host));
  WindowTest::ExpectKeysNameComponents(host, "PAGELAYOUTFRAME");
  WindowKit::ShowForTest(host);
  WindowKit::ExpectNoCutText(host);
  WindowKit::SaveScreenshot(host, QStringLiteral("PageLayoutFrame"));
}

}  // namespace
