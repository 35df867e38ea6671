// The save-as dialogs of the book exports: their captions, the save button
// and the path kept between uses.
#include "app/SaveBookWnds.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/WindowKit.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

TEST(SaveBookWnds, CaptionsOfTheHtmlAndXlsDialogs)
{
  WindowTest::TBuiltinTexts texts;
  TSaveHtmlBookWnd html;
  TSaveXlsBookWnd xls;
  ASSERT_TRUE(texts.Translate(&html));
  ASSERT_TRUE(texts.Translate(&xls));
  EXPECT_EQ(html.windowTitle(), QStringLiteral("Zapisz jako HTML"));
  EXPECT_EQ(xls.windowTitle(), QStringLiteral("Zapisz jako XLS"));
  EXPECT_EQ(html.GetFileName(), QString());
}

TEST(SaveBookWnds, SaveNeedsAPathAndThePathStays)
{
  WindowTest::TBuiltinTexts texts;
  TSaveXlsBookWnd window;
  ASSERT_TRUE(texts.Translate(&window));
  WindowKit::ShowForTest(window);
  EXPECT_FALSE(window.BSave->isEnabled());
  window.EPath->setText(QStringLiteral("   "));
  EXPECT_FALSE(window.BSave->isEnabled());
  window.EPath->setText(QStringLiteral(" /tmp/ksiega.xls "));
  EXPECT_TRUE(window.BSave->isEnabled());
  EXPECT_EQ(window.GetFileName(), QStringLiteral("/tmp/ksiega.xls"));
  WindowKit::ExpectNoCutText(window);
  WindowKit::ExpectFitsSmallScreen(window);
  WindowKit::SaveScreenshot(window);
  window.hide();
  WindowKit::ShowForTest(window);  // a second export offers the first one's path
  EXPECT_EQ(window.GetFileName(), QStringLiteral("/tmp/ksiega.xls"));
}

}  // namespace
