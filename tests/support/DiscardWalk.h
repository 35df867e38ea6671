#pragma once
// Leaving a dialog that takes typing, walked the same way in every one:
// shown and left unchanged, Escape, the cancel button and the close box
// close it without a word; after typing into a field each of them asks "Na
// pewno odrzucić zmiany?" with No the default, No keeps the window and what
// was typed, Yes closes it (mrCancel). Closing by the window's own OK button
// never asks. A picture of each window with the typing is saved.
#include "foundation/BaseForm.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace DiscardWalk {

struct TDialogCase {
  const char* Name;
  // Shows the window as its caller does, without a modal run.
  std::function<TBaseForm&()> Open;
  // The control typed into: a line edit, spin box, combo box or check box.
  const char* Field;
  // What is typed over a text; a combo box steps one down, a check box turns.
  const char* Text = "";
  const char* Cancel = "BCancel";
  // The button that closes with what was typed; none: not walked.
  const char* Ok = nullptr;
  // For a control the walk cannot type into (a grid's ticks): how the user
  // changes it and what it shows.
  std::function<void(TBaseForm&)> Change = {};
  std::function<QString(TBaseForm&)> Value = {};
};

// What the control shows, for comparing before and after.
inline QString Shown(const QWidget* field)
{
  if (const auto* edit = qobject_cast<const QLineEdit*>(field)) return edit->text();
  if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(field)) return spin->text();
  if (const auto* combo = qobject_cast<const QComboBox*>(field)) return combo->currentText();
  if (const auto* button = qobject_cast<const QAbstractButton*>(field)) return QString::number(button->isChecked());
  return {};
}

// Key presses of the text's characters, Polish letters too.
inline void KeyClicks(QWidget* field, const QString& text)
{
  for (const QChar c : text) {
    if (c.unicode() < 0x80)
      QTest::keyClick(field, c.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// Types into the control by keyboard, as the user does.
inline void Type(QWidget* field, const QString& text)
{
  field->setFocus();
  if (auto* edit = qobject_cast<QLineEdit*>(field)) {
    edit->selectAll();
    KeyClicks(edit, text);
  } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) {
    spin->selectAll();
    KeyClicks(spin, text);
  } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
    QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
  } else {
    QTest::keyClick(field, Qt::Key_Space);
  }
}

// The window's own button of that name, not one of a popup it owns.
inline QPushButton* ButtonOf(TBaseForm& window, const char* name)
{
  for (QPushButton* button : window.findChildren<QPushButton*>(QString::fromLatin1(name)))
    if (button->window() == &window) return button;
  return nullptr;
}

enum class TWay { Escape, CancelButton, CloseBox };

inline const char* WayName(TWay way)
{
  switch (way) {
    case TWay::Escape: return "Escape";
    case TWay::CancelButton: return "cancel button";
    case TWay::CloseBox: break;
  }
  return "close box";
}

// Leaves the window as the user does: Escape where the typing is, a click on
// the cancel button, or the close box.
inline void Leave(TBaseForm& window, QWidget* field, const TDialogCase& c, TWay way)
{
  switch (way) {
    case TWay::Escape: QTest::keyClick(field, Qt::Key_Escape); return;
    case TWay::CancelButton: {
      QPushButton* button = ButtonOf(window, c.Cancel);
      ASSERT_NE(button, nullptr) << c.Cancel;
      button->click();
      return;
    }
    case TWay::CloseBox: window.close(); return;
  }
}

// The control, with the page it stands on brought up.
inline QWidget* FieldOf(TBaseForm& window, const TDialogCase& c)
{
  auto* field = window.findChild<QWidget*>(QString::fromLatin1(c.Field));
  EXPECT_NE(field, nullptr) << c.Field;
  for (QWidget* page = field; page != nullptr && page != &window; page = page->parentWidget())
    if (auto* pages = qobject_cast<QStackedWidget*>(page->parentWidget())) pages->setCurrentWidget(page);
  EXPECT_TRUE(field == nullptr || (field->isVisibleTo(&window) && field->isEnabled())) << c.Field;
  return field;
}

inline bool AskedToDrop(const TestSupport::TScriptedMessageBoxes& boxes)
{
  const QString question = VRT_LngStrW("EDITORMESSAGES", "DiscardPrompt");
  for (const auto& call : boxes.Calls)
    if (call.Text == question) return true;
  return false;
}

inline void ExpectAsksBeforeDropping(TestSupport::TScriptedMessageBoxes& boxes, const TDialogCase& c)
{
  const QString question = VRT_LngStrW("EDITORMESSAGES", "DiscardPrompt");
  ASSERT_EQ(question, QStringLiteral("Na pewno odrzucić zmiany?"));
  for (const TWay way : {TWay::Escape, TWay::CancelButton, TWay::CloseBox}) {
    SCOPED_TRACE(std::string(c.Name) + ", " + WayName(way));

    // Nothing typed: it closes without a word.
    boxes.Calls.clear();
    TBaseForm& unchanged = c.Open();
    WindowKit::ShowForTest(unchanged);
    QWidget* field = FieldOf(unchanged, c);
    ASSERT_NE(field, nullptr);
    Leave(unchanged, field, c, way);
    EXPECT_TRUE(boxes.Calls.empty());
    EXPECT_FALSE(unchanged.isVisible());

    // Typed into: the question, No (as Enter answers it) keeps the window
    // and the typing.
    TBaseForm& window = c.Open();
    WindowKit::ShowForTest(window);
    field = FieldOf(window, c);
    ASSERT_NE(field, nullptr);
    const auto shown = [&] { return c.Value ? c.Value(window) : Shown(field); };
    const QString before = shown();
    if (c.Change)
      c.Change(window);
    else
      Type(field, QString::fromUtf8(c.Text));
    const QString typed = shown();
    ASSERT_NE(typed, before) << "the typing changed nothing";
    boxes.Calls.clear();
    boxes.Answers.clear();
    boxes.PressReturn = true;
    Leave(window, field, c, way);
    boxes.PressReturn = false;
    ASSERT_EQ(boxes.Calls.size(), 1u);
    EXPECT_EQ(boxes.Calls[0].Text, question);
    EXPECT_EQ(boxes.Calls[0].Flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(boxes.Calls[0].Flags), IDNO);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(shown(), typed);
    if (way == TWay::Escape) WindowKit::SaveScreenshot(window, window.objectName() + QStringLiteral("-typed"));

    // Yes closes it, as Cancel.
    boxes.Answers = {IDYES};
    Leave(window, field, c, way);
    EXPECT_EQ(boxes.Calls.size(), 2u);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), mrCancel);
  }
  if (c.Ok == nullptr) return;

  // Closing by its own OK button never asks.
  SCOPED_TRACE(std::string(c.Name) + ", OK");
  TBaseForm& window = c.Open();
  WindowKit::ShowForTest(window);
  QWidget* field = FieldOf(window, c);
  ASSERT_NE(field, nullptr);
  if (c.Change)
    c.Change(window);
  else
    Type(field, QString::fromUtf8(c.Text));
  boxes.Calls.clear();
  boxes.Answers.clear();
  QPushButton* ok = ButtonOf(window, c.Ok);
  ASSERT_NE(ok, nullptr) << c.Ok;
  EXPECT_TRUE(ok->isEnabled()) << c.Ok;
  ok->click();
  EXPECT_FALSE(AskedToDrop(boxes));
  QStringList told;
  for (const auto& call : boxes.Calls) told << call.Text;
  EXPECT_FALSE(window.isVisible()) << told.join(u'\n').toStdString();
  EXPECT_EQ(window.result(), mrOk);
}

}  // namespace DiscardWalk
