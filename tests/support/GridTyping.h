#pragma once
// Typing into a cell of an editable grid as a user does: the cell's editor
// opened, its text replaced key by key, then the cell left by a key.
#include "gui/framework/grid/SmartListView.h"

#include <QLineEdit>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

namespace TestSupport {

// Types `text` into the cell, checks that the editor holds it as typed and
// leaves the cell by `leave`.
inline void TypeIntoCell(TSmartListItem* row, int column, const QString& text, Qt::Key leave)
{
  row->Cells(column)->SetFocus();
  auto* edit = qobject_cast<QLineEdit*>(row->Cells(column)->Control());
  ASSERT_NE(edit, nullptr);
  edit->setFocus(Qt::MouseFocusReason);
  edit->selectAll();
  QTest::keyClicks(edit, text);
  EXPECT_EQ(edit->text(), text);
  QTest::keyClick(edit, leave);
}

}  // namespace TestSupport
