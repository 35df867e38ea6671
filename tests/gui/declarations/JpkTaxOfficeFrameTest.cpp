// The tax-office picker: every office of the code list once, in code order,
// chosen and read back by its four-digit code.
#include "gui/declarations/JpkTaxOfficeFrame.h"
#include "tests/support/WindowKit.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

TEST(JpkTaxOfficeFrame, ListsEveryOfficeOnceInCodeOrder)
{
  TJpkTaxOfficeFrame frame;
  frame.FillItems();
  QComboBox& combo = *frame.CBDictionary;
  // Fatal on a mismatch, because the checks of item 399, the last of 400, depend on this count.
  ASSERT_EQ(combo.count(), 400);
  EXPECT_EQ(combo.itemText(0), QStringLiteral("0202 - URZĄD SKARBOWY W BOLESŁAWCU"));
  EXPECT_EQ(combo.itemText(399), QStringLiteral("3271 - ZACHODNIOPOMORSKI URZĄD SKARBOWY W SZCZECINIE"));
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_FALSE(combo.isEditable());
  EXPECT_EQ(combo.maxVisibleItems(), 36);
  // Strictly ascending four-character codes prove both the order and that no code occurs twice;
  // equal neighbours would fail too.
  for (int i = 1; i < combo.count(); ++i)
    ASSERT_LT(combo.itemText(i - 1).left(4), combo.itemText(i).left(4)) << i;
  frame.resize(462, frame.sizeHint().height());
  WindowKit::ShowForTest(frame);
  WindowKit::SaveScreenshot(frame);
}

TEST(JpkTaxOfficeFrame, ChoosesAndReadsBackByCode)
{
  TJpkTaxOfficeFrame frame;
  frame.FillItems();
  // FillItems leaves row 0 current, so picking the last code, at index 399, shows that SetValue
  // really moved the selection.
  frame.SetValue(TMultiVar(QStringLiteral("3271")));
  EXPECT_EQ(frame.CBDictionary->currentIndex(), 399);
  EXPECT_EQ(frame.GetValue().AsString(), QStringLiteral("3271"));
  for (const QString& code : {QStringLiteral("9999"), QString()}) {
    // A known office is chosen first, so the -1 below can only come from the unlisted or empty
    // code clearing it.
    frame.SetValue(TMultiVar(QStringLiteral("0202")));
    frame.SetValue(TMultiVar(code));
    EXPECT_EQ(frame.CBDictionary->currentIndex(), -1) << code.toStdString();
    EXPECT_EQ(frame.GetValue().AsString(), QString()) << code.toStdString();
  }
}

} // namespace
