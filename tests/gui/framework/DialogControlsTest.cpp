// The dialogs' button row: which button Return presses, from a field and
// from a focused button, for each way the row may take it; and the
// window check that finds a button of the row left without its caption.
#include "gui/framework/dialogs/DialogControls.h"

#include "foundation/BaseForm.h"
#include "tests/support/WindowKit.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <initializer_list>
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

// A window of the program with a field above the button row; Pressed names
// the button clicked last.
struct TRowWindow {
  explicit TRowWindow(TRowEnter enter)
  {
    Layout->addWidget(Field);
    Layout->addLayout(DialogControls::MakeButtonRow(&Dialog, Confirm, "BOK", Cancel, enter));
    for (QPushButton* button : {Confirm, Cancel}) Watch(button);
  }
  void Watch(QAbstractButton* button)
  {
    QObject::connect(button, &QAbstractButton::clicked, [this, button] { Pressed = button->objectName().toStdString(); });
  }

  TBaseForm Dialog;
  QLineEdit* Field = new QLineEdit(&Dialog);
  QVBoxLayout* Layout = new QVBoxLayout(&Dialog);
  QPushButton* Confirm = nullptr;
  QPushButton* Cancel = nullptr;
  std::string Pressed;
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
      TRowWindow w(row.Enter);
      ASSERT_EQ(w.Confirm->objectName(), QStringLiteral("BOK"));
      ASSERT_EQ(w.Cancel->objectName(), QStringLiteral("BCancel"));
      // A frame's picture buttons beside the field: a command (the
      // calendar) and a switch.
      auto* command = MakeComponent<QToolButton>(&w.Dialog, "BCommand");
      auto* toggle = MakeComponent<QToolButton>(&w.Dialog, "BToggle");
      toggle->setCheckable(true);
      w.Layout->insertWidget(1, command);
      w.Layout->insertWidget(2, toggle);
      w.Watch(command);
      w.Watch(toggle);
      WindowKit::ShowForTest(w.Dialog);
      const Qt::KeyboardModifiers keypad = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;

      for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{w.Cancel, w.Confirm, command}) {
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, key, keypad);
        EXPECT_EQ(w.Pressed, button->objectName().toStdString());
        w.Pressed.clear();
      }
      // Return on a switch is no click on it: it goes where Return in a
      // field goes.
      toggle->setFocus(Qt::TabFocusReason);
      QTest::keyClick(toggle, key, keypad);
      EXPECT_EQ(w.Pressed, row.FromField);
      EXPECT_FALSE(toggle->isChecked());
      w.Pressed.clear();
      w.Field->setFocus(Qt::TabFocusReason);
      QTest::keyClick(w.Field, key, keypad);
      EXPECT_EQ(w.Pressed, row.FromField);
      EXPECT_EQ(w.Confirm->isDefault(), row.Enter == TRowEnter::Standard);
      EXPECT_FALSE(w.Cancel->isDefault());
    }
  }
  // The row of a yes-or-no default.
  TBaseForm dialog;
  QPushButton* confirm = nullptr;
  QPushButton* cancel = nullptr;
  (new QVBoxLayout(&dialog))->addLayout(DialogControls::MakeButtonRow(&dialog, confirm, "BOK", cancel, true));
  EXPECT_TRUE(confirm->isDefault());
}

// In a window that has the focus, the button Return presses is the one
// drawn as the default: a focused button where the row has a default, the
// confirming one again once the focus is back in the field; in a row
// without a default none is ever drawn. So also where the window has set
// Anuluj not to be auto-default (as many windows do to keep Return in a
// field from pressing it). However the focus reaches Anuluj: by Tab, or as
// the window is activated with the focus left on it, the first time it is
// shown or when it is shown again.
TEST(DialogControlsTest, TheDefaultFrameFollowsTheFocusInAnActiveWindow)
{
  const struct {
    const char* Name;
    TRowEnter Enter;
    bool CancelAutoDefault;
  } rows[] = {
      {"Nothing", TRowEnter::Nothing, false},
      {"Standard", TRowEnter::Standard, true},
      {"Standard, Anuluj not auto-default", TRowEnter::Standard, false},
  };
  enum class TReach { Tab, FirstActivation, ShownAgain };
  for (const auto& row : rows) {
    for (const TReach reach : {TReach::Tab, TReach::FirstActivation, TReach::ShownAgain}) {
      SCOPED_TRACE(std::string(row.Name) + (reach == TReach::Tab               ? ", Tab"
                                            : reach == TReach::FirstActivation ? ", first activation"
                                                                               : ", shown again"));
      const bool standard = row.Enter == TRowEnter::Standard;
      TRowWindow w(row.Enter);
      w.Cancel->setAutoDefault(row.CancelAutoDefault);
      const auto activate = [&w] {
        WindowKit::ShowForTest(w.Dialog);
        w.Dialog.activateWindow();
        QApplication::setActiveWindow(&w.Dialog);
        ASSERT_TRUE(w.Dialog.isActiveWindow());
      };
      if (reach == TReach::FirstActivation) w.Cancel->setFocus(Qt::OtherFocusReason);
      if (reach == TReach::ShownAgain) {
        w.Field->setFocus(Qt::OtherFocusReason);
        activate();
        ASSERT_TRUE(w.Field->hasFocus());
        EXPECT_EQ(w.Confirm->isDefault(), standard);
        w.Dialog.hide();
        w.Cancel->setFocus(Qt::OtherFocusReason);
      }
      activate();
      if (reach == TReach::Tab) w.Cancel->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(w.Cancel->hasFocus());
      EXPECT_EQ(w.Cancel->isDefault(), standard);
      EXPECT_FALSE(w.Confirm->isDefault());
      w.Field->setFocus(Qt::TabFocusReason);
      EXPECT_EQ(w.Confirm->isDefault(), standard);
      EXPECT_FALSE(w.Cancel->isDefault());
      w.Cancel->setFocus(Qt::TabFocusReason);
      QTest::keyClick(w.Cancel, Qt::Key_Return);
      EXPECT_EQ(w.Pressed, "BCancel");
    }
  }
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
