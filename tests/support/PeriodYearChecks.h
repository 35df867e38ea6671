#pragma once
// What every settlement-period picker does with a text typed in its year
// box that is no year of a book (2000 to 2100): 3000, "20a9", 1900 or
// nothing stays in the box as typed, and Enter in the box and the window's
// button each refuse it naming the field "Rok" and quoting the text, the
// window staying open on the year it had and the focus in the box. And
// what every year box does as it gets the focus other than by a click: its
// year is selected, so digits typed replace it rather than join it.
#include "gui/framework/dialogs/YearBox.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace PeriodYearChecks {

// Types the text over the box's own, as a user does.
inline void Type(TYearBox& box, const QString& text)
{
  box.setFocus();
  box.findChild<QLineEdit*>()->selectAll();
  QTest::keyClick(&box, Qt::Key_Backspace);
  QTest::keyClicks(&box, text);
}

// The box's year typed again right after the box gets the focus, by each
// way but a click, is the box's year still: the typing replaced the year
// selected. The window must be the active one.
inline void ExpectFocusSelectsTheYear(TYearBox& box)
{
  const QString year = box.text();
  for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::ShortcutFocusReason,
                                       Qt::ActiveWindowFocusReason, Qt::OtherFocusReason}) {
    SCOPED_TRACE(static_cast<int>(reason));
    box.clearFocus();
    box.setFocus(reason);
    ASSERT_TRUE(box.hasFocus());
    QTest::keyClicks(&box, year);
    EXPECT_EQ(box.text(), year);
  }
}

// Types each wrong year, presses Enter in the box and clicks the button.
inline void ExpectWrongYearsRefused(QWidget& window, TYearBox& box, QAbstractButton& button,
                                    TestSupport::TScriptedMessageBoxes& boxes)
{
  QApplication::setActiveWindow(&window);
  ExpectFocusSelectsTheYear(box);
  const int year = box.value();
  for (const char* wrong : {"3000", "20a9", "1900", ""}) {
    const QString typed = QString::fromLatin1(wrong);
    SCOPED_TRACE(wrong);
    boxes.Calls.clear();
    Type(box, typed);
    QTest::keyClick(&box, Qt::Key_Return);
    button.click();
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(boxes.Calls.size(), 2u) << "Enter and the button each said why";
    for (const auto& call : boxes.Calls)
      EXPECT_EQ(call.Text,
                QStringLiteral("Pole „Rok” nie zawiera roku od 2000 do 2100: „%1”. Wpisz rok od 2000 do 2100.")
                    .arg(typed));
    EXPECT_EQ(box.text(), typed);
    EXPECT_EQ(box.value(), year);
    EXPECT_EQ(QApplication::focusWidget(), &box);
  }
  boxes.Calls.clear();
}

}  // namespace PeriodYearChecks
