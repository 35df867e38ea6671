// The dialogs' button row: which button Enter presses, from a field and from
// the focused cancelling button, for each way the row may take Enter.
#include "gui/framework/dialogs/DialogControls.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using DialogControls::TRowEnter;

struct TEnterCase {
  const char* Name;
  TRowEnter Enter;
  const char* FromField;   // the button Enter in the field presses ("" none)
  const char* FromCancel;  // the button Enter on the focused Anuluj presses
};

const TEnterCase EnterCases[] = {
    {"Nothing", TRowEnter::Nothing, "", ""},
    {"Confirm", TRowEnter::Confirm, "BOK", "BOK"},
    {"Standard", TRowEnter::Standard, "BOK", "BCancel"},
};

TEST(DialogControlsTest, EnterPressesTheButtonTheRowSays)
{
  for (const TEnterCase& row : EnterCases) {
    SCOPED_TRACE(row.Name);
    QDialog dialog;
    auto* field = new QLineEdit(&dialog);
    QPushButton* confirm = nullptr;
    QPushButton* cancel = nullptr;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(field);
    layout->addLayout(DialogControls::MakeButtonRow(&dialog, confirm, "BOK", cancel, row.Enter));
    ASSERT_EQ(confirm->objectName(), QStringLiteral("BOK"));
    ASSERT_EQ(cancel->objectName(), QStringLiteral("BCancel"));
    QString pressed;
    for (QPushButton* button : {confirm, cancel})
      QObject::connect(button, &QPushButton::clicked, [&pressed, button] { pressed = button->objectName(); });
    dialog.show();

    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(pressed, QLatin1String(row.FromField));
    pressed.clear();
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_EQ(pressed, QLatin1String(row.FromCancel));
  }
}

}  // namespace
