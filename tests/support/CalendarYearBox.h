#pragma once
// A year typed into a calendar's own year box as a user types it: the year
// button opens the box, its text is selected and deleted, the text is typed
// and Return pressed.
#include <QCalendarWidget>
#include <QLineEdit>
#include <QSpinBox>
#include <QString>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace CalendarYearBox {

// Types `typed` into the year box of `calendar` and presses Return; the box,
// or null (a failure of the test) when the calendar has none.
inline QSpinBox* TypeYear(QCalendarWidget& calendar, const QString& typed)
{
  auto* button = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
  auto* box = calendar.findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
  if (button == nullptr || box == nullptr) {
    ADD_FAILURE() << "the calendar has no year box";
    return nullptr;
  }
  button->click();
  box->setFocus();
  box->findChild<QLineEdit*>()->selectAll();
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, typed);
  QTest::keyClick(box, Qt::Key_Return);
  return box;
}

} // namespace CalendarYearBox
