// The save-as dialogs of the book exports: the CSV options and their
// getters, the save button, and options kept between uses.
#include "app/SaveBookWnds.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/WindowKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

TEST(SaveCsvBookWnd, SeparatorByTheChosenButton)
{
  WindowTest::TBuiltinTexts texts;
  TSaveCsvBookWnd window;
  EXPECT_EQ(window.GetSeparator(), ',');
  EXPECT_EQ(window.GetDecimalSeparator(), ',');
  EXPECT_FALSE(window.GetIncludeHeadingRow());
  EXPECT_EQ(window.GetDateFormat(), QByteArray("DD-MM-YYYY"));
  const struct {
    QRadioButton* Button;
    QString Other;
    char Separator;
  } cases[] = {
      {window.RBTabulator, {}, '\t'},
      {window.RBSemicolon, {}, ';'},
      {window.RBOther, QStringLiteral("|"), '|'},
      {window.RBOther, QString(), ','},
      {window.RBComma, QStringLiteral("|"), ','},
  };
  for (const auto& c : cases) {
    c.Button->setChecked(true);
    window.EOther->setText(c.Other);
    EXPECT_EQ(window.GetSeparator(), c.Separator) << c.Button->objectName().toStdString();
  }
  window.CBDecimalSeparator->setCurrentIndex(1);
  EXPECT_EQ(window.GetDecimalSeparator(), '.');
}

TEST(SaveCsvBookWnd, SaveNeedsAPathAndOptionsStay)
{
  WindowTest::TBuiltinTexts texts;
  TSaveCsvBookWnd window;
  ASSERT_TRUE(texts.Translate(&window));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Zapisz jako CSV"));
  EXPECT_EQ(window.CBDecimalSeparator->itemText(0), QStringLiteral("przecinek"));
  WindowKit::ShowForTest(window);
  EXPECT_FALSE(window.BSave->isEnabled());
  window.EPath->setText(QStringLiteral("   "));
  EXPECT_FALSE(window.BSave->isEnabled());
  window.EPath->setText(QStringLiteral(" /tmp/ksiega.csv "));
  EXPECT_TRUE(window.BSave->isEnabled());
  EXPECT_EQ(window.GetFileName(), QStringLiteral("/tmp/ksiega.csv"));
  window.RBSemicolon->setChecked(true);
  WindowKit::ExpectNoCutText(window);
  WindowKit::ExpectFitsSmallScreen(window);
  WindowKit::SaveScreenshot(window);
  window.hide();
  WindowKit::ShowForTest(window);  // a second export offers the first one's choices
  EXPECT_EQ(window.GetFileName(), QStringLiteral("/tmp/ksiega.csv"));
  EXPECT_EQ(window.GetSeparator(), ';');
}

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

}  // namespace
