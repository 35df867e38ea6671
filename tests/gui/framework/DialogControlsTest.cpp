// The dialogs' button row: which button Return presses, from a field and
// from a focused button, for each way the row may take it; and the
// window check that finds a button of the row left without its caption.
#include "gui/framework/dialogs/DialogControls.h"

#include "foundation/BaseForm.h"
#include "tests/support/WindowKit.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>

namespace {

using DialogControls::TRowEnter;

struct TEnterCase {
  const char* Name;
  TRowEnter Enter;
  const char* FromField;  // the button Return in the field presses ("" none)
};

const TEnterCase EnterCases[] = {
    {"Nothing", TRowEnter::Nothing, ""},
    {"Standard", TRowEnter::Standard, "BOK"},
};

// In a window of the program, as every dialog's row stands: Return and the
// keypad's Enter in a field press what the row says, on a focused button
// that button, whichever the row; no button is drawn as the default in a
// row without one, even after the focus has passed over it.
TEST(DialogControlsTest, ReturnPressesTheFocusedButtonOrWhatTheRowSays)
{
  for (const TEnterCase& row : EnterCases) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      SCOPED_TRACE(std::string(row.Name) + (key == Qt::Key_Enter ? " Enter" : " Return"));
      TBaseForm dialog;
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
      WindowKit::ShowForTest(dialog);
      const Qt::KeyboardModifiers keypad = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;

      for (QPushButton* button : {cancel, confirm}) {
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, key, keypad);
        EXPECT_EQ(pressed, button->objectName());
        pressed.clear();
      }
      field->setFocus(Qt::TabFocusReason);
      QTest::keyClick(field, key, keypad);
      EXPECT_EQ(pressed, QLatin1String(row.FromField));
      EXPECT_EQ(confirm->isDefault(), row.Enter == TRowEnter::Standard);
      EXPECT_FALSE(cancel->isDefault());
    }
  }
  // The row of a yes-or-no default.
  TBaseForm dialog;
  QPushButton* confirm = nullptr;
  QPushButton* cancel = nullptr;
  (new QVBoxLayout(&dialog))->addLayout(DialogControls::MakeButtonRow(&dialog, confirm, "BOK", cancel, true));
  EXPECT_TRUE(confirm->isDefault());
}

// A row whose language section lacks BCancel shows the placeholder caption;
// a button with no text at all shows nothing: both are found, on any page of
// a tab control; a picture button, a hidden button and a captioned one are not.
TEST(DialogControlsTest, AButtonWithoutItsCaptionIsFound)
{
  QDialog dialog;
  dialog.setObjectName(QStringLiteral("TestWnd"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* tabs = new QTabWidget(&dialog);
  auto* first = new QWidget;
  auto* second = new QWidget;
  tabs->addTab(first, QStringLiteral("Pierwsza"));
  tabs->addTab(second, QStringLiteral("Druga"));
  auto* blank = new QPushButton(second);
  blank->setObjectName(QStringLiteral("BBlank"));
  auto* picture = new QToolButton(first);
  picture->setObjectName(QStringLiteral("BPicture"));
  picture->setIcon(dialog.style()->standardIcon(QStyle::SP_DialogResetButton));
  auto* hidden = new QPushButton(first);
  hidden->setObjectName(QStringLiteral("BHidden"));
  hidden->hide();
  layout->addWidget(tabs);
  QPushButton* confirm = nullptr;
  QPushButton* cancel = nullptr;
  layout->addLayout(DialogControls::MakeButtonRow(&dialog, confirm, "BOK", cancel));
  confirm->setText(QStringLiteral("OK"));
  QStringList found = WindowKit::UncaptionedButtons(dialog);
  found.sort();
  EXPECT_EQ(found, QStringList({QStringLiteral("BBlank: \"\""), QStringLiteral("BCancel: \"BCancel\"")}));
  cancel->setText(QStringLiteral("Anuluj"));
  blank->setText(QStringLiteral("Dalej"));
  EXPECT_TRUE(WindowKit::UncaptionedButtons(dialog).isEmpty());
}

}  // namespace
