#pragma once
// Leaving a dialog that takes typing, walked the same way in every one:
// shown (and made the active window) and left unchanged, Escape, the cancel
// button and the close box close it without a word; after typing into a
// field each of them asks "Na pewno odrzucić zmiany?" with No the default,
// No (as Enter answers it) keeps the window and what was typed, Yes closes
// it (mrCancel) with not a word more and the window's object as it was;
// Escape asks from every control the Tab key reaches, not only from the
// field typed into. The question takes the focus from the control as a real
// box does. Closing by the window's own OK button never asks. A picture
// of each window with the typing is saved. Return on a focused button
// presses that button: OK stores, the cancel button asks, a middle button
// does its own job and stores nothing. The test programs of the window
// folders run their dialogs through here, one case or a table of them.
#include "foundation/BaseForm.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace DiscardWalk {

struct TDialogCase {
  const char* Name;
  // Makes the window ready as its caller does; it may show it already.
  std::function<TBaseForm&()> Open;
  // The control typed into, by name: a line or text edit, spin box, combo
  // box, check or radio button; with Change, the control (or the group) the
  // change is made in.
  const char* Field;
  // What is typed over a text; none: " zmiana" is added at its end and a
  // spin box steps up. A combo box steps one on, a button turns, either way.
  const char* Text = nullptr;
  // The button that closes without confirming.
  const char* Cancel = "BCancel";
  // The button that closes with what was typed; none: not walked (confirming
  // does more than close).
  const char* Ok = nullptr;
  // For a control the walk cannot type into (a grid's ticks, a list's
  // boxes): how the user changes it and what it shows.
  std::function<void(TBaseForm&)> Change = {};
  std::function<QString(TBaseForm&)> Value = {};
  // The question of a window that words it its own way (section, key);
  // none: EDITORMESSAGES "DiscardPrompt".
  const char* QuestionSection = nullptr;
  const char* QuestionKey = nullptr;
  // For the Return walk: a button beside OK and the cancel button that does
  // a job of its own and closes nothing ("Jak do księgi", "Dodaj"), with
  // what shows its job done.
  const char* Middle = nullptr;
  std::function<bool(TBaseForm&)> MiddleDone = {};
  // What the window's object holds of the field typed into, which OK alone
  // stores: every way out that drops the typing leaves it as it was.
  std::function<QString()> Stored = {};
};

inline QString DropQuestionOf(const TDialogCase& c)
{
  if (c.QuestionSection != nullptr) return VRT_LngStrW(c.QuestionSection, c.QuestionKey);
  return VRT_LngStrW("EDITORMESSAGES", "DiscardPrompt");
}

// The window's controls the Tab key reaches, in its order: shown, enabled
// and taking the focus from the keyboard.
inline std::vector<QWidget*> TabControls(TBaseForm& window)
{
  std::vector<QWidget*> controls;
  QWidget* control = window.nextInFocusChain();
  for (int guard = 0; control != &window && control != nullptr && guard < 2000; ++guard) {
    if (control->window() == &window && control->isVisibleTo(&window) && control->isEnabled() &&
        (control->focusPolicy() & Qt::TabFocus) != 0 && control->focusProxy() == nullptr)
      controls.push_back(control);
    control = control->nextInFocusChain();
  }
  return controls;
}

// What the control shows, for comparing before and after.
inline QString Shown(const QWidget* field)
{
  if (const auto* edit = qobject_cast<const QLineEdit*>(field)) return edit->text();
  if (const auto* memo = qobject_cast<const QPlainTextEdit*>(field)) return memo->toPlainText();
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

// Types over what the control shows by keyboard, as the user does.
inline void Type(QWidget* field, const QString& text)
{
  field->setFocus();
  if (auto* edit = qobject_cast<QLineEdit*>(field)) {
    edit->selectAll();
    KeyClicks(edit, text);
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) {
    memo->selectAll();
    KeyClicks(memo, text);
  } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) {
    spin->selectAll();
    KeyClicks(spin, text);
  } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
    QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
  } else {
    QTest::keyClick(field, Qt::Key_Space);
  }
}

// Changes what the control shows by keyboard without a text of the case's
// own: " zmiana" at the end of a text, a spin box one up; a combo box and a
// button as Type.
inline void TypeChange(QWidget* field)
{
  field->setFocus();
  if (qobject_cast<QLineEdit*>(field) != nullptr || qobject_cast<QPlainTextEdit*>(field) != nullptr) {
    QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral(" zmiana"));
  } else if (qobject_cast<QAbstractSpinBox*>(field) != nullptr) {
    QTest::keyClick(field, Qt::Key_Up);
  } else {
    Type(field, QString());
  }
}

// The window's own button of that name, not one of a popup it owns.
inline QPushButton* ButtonOf(TBaseForm& window, const char* name)
{
  for (QPushButton* button : window.findChildren<QPushButton*>(QString::fromLatin1(name)))
    if (button->window() == &window) return button;
  return nullptr;
}

// The page a control stands on brought up, in page or tab controls.
inline void BringUpPageOf(TBaseForm& window, QWidget* control)
{
  for (QWidget* page = control; page != nullptr && page != &window; page = page->parentWidget())
    if (auto* pages = qobject_cast<QStackedWidget*>(page->parentWidget())) pages->setCurrentWidget(page);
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

// Leaves the window as the user does: Escape where the user is (the control
// with the focus, which passes it on; the field when no control of the
// window has it), a click on the cancel button, or the close box.
inline void Leave(TBaseForm& window, QWidget* field, const TDialogCase& c, TWay way)
{
  switch (way) {
    case TWay::Escape: {
      QWidget* focused = window.focusWidget();
      const bool here = focused != nullptr && focused->window() == &window && focused->isVisible();
      QTest::keyClick(here ? focused : field, Qt::Key_Escape);
      return;
    }
    case TWay::CancelButton: {
      QPushButton* button = ButtonOf(window, c.Cancel);
      ASSERT_NE(button, nullptr) << c.Cancel;
      button->click();
      return;
    }
    case TWay::CloseBox: window.close(); return;
  }
}

// Opens the window as its caller does, shown and the active window.
inline TBaseForm& ShownWindow(const TDialogCase& c)
{
  TBaseForm& window = c.Open();
  WindowKit::ShowForTest(window);
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  return window;
}

// The control, with the page it stands on brought up.
inline QWidget* FieldOf(TBaseForm& window, const TDialogCase& c)
{
  auto* field = window.findChild<QWidget*>(QString::fromLatin1(c.Field));
  EXPECT_NE(field, nullptr) << c.Field;
  BringUpPageOf(window, field);
  EXPECT_TRUE(field == nullptr || (field->isVisibleTo(&window) && field->isEnabled())) << c.Field;
  return field;
}

inline void MakeChange(TBaseForm& window, QWidget* field, const TDialogCase& c)
{
  if (c.Change)
    c.Change(window);
  else if (c.Text != nullptr)
    Type(field, QString::fromUtf8(c.Text));
  else
    TypeChange(field);
}

inline bool AskedToDrop(const TestSupport::TScriptedMessageBoxes& boxes, const TDialogCase& c)
{
  const QString question = DropQuestionOf(c);
  for (const auto& call : boxes.Calls)
    if (call.Text == question) return true;
  return false;
}

// The picture's name: the case's where it names the window's variant, else
// the window's.
inline QString PictureName(const TBaseForm& window, const TDialogCase& c)
{
  QString name = QString::fromUtf8(c.Name);
  if (!name.startsWith(window.objectName())) name = window.objectName();
  return name.replace(QLatin1String(", "), QLatin1String("-")).replace(u' ', u'-') + QStringLiteral("-typed");
}

// After typing, Escape from each control the Tab key reaches asks, and No
// (as Enter answers it) keeps the window and the typing.
inline void ExpectEscapeAsksFromEveryControl(TestSupport::TScriptedMessageBoxes& boxes, const TDialogCase& c)
{
  const QString question = DropQuestionOf(c);
  TBaseForm& window = ShownWindow(c);
  QWidget* field = FieldOf(window, c);
  ASSERT_NE(field, nullptr);
  const auto shown = [&] { return c.Value ? c.Value(window) : Shown(field); };
  MakeChange(window, field, c);
  const QString typed = shown();
  for (QWidget* control : TabControls(window)) {
    if (!control->isVisible() || !control->isEnabled()) continue;
    control->setFocus(Qt::TabFocusReason);
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || focused->window() != &window) continue;
    SCOPED_TRACE(std::string(c.Name) + ", Escape from " + focused->objectName().toStdString() + " (" +
                 focused->metaObject()->className() + ")");
    boxes.Calls.clear();
    boxes.Answers.clear();
    boxes.PressReturn = true;
    boxes.TakeFocus = true;
    QTest::keyClick(focused, Qt::Key_Escape);
    boxes.PressReturn = false;
    boxes.TakeFocus = false;
    ASSERT_EQ(boxes.Calls.size(), 1u);
    EXPECT_EQ(boxes.Calls[0].Text, question);
    EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(boxes.Calls[0].Flags), IDNO);
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(shown(), typed);
  }
  boxes.Answers = {IDYES};
  window.close();
  EXPECT_FALSE(window.isVisible());
}

// Typing into the window, then leaving it the way given: after No first
// (sayingNoFirst, the question taking the focus from the control as a real
// box does) the window and the typing stay; Yes closes it as Cancel with
// not a word more, what was typed dropped and the window's object as it was.
inline void ExpectYesDropsEverything(TestSupport::TScriptedMessageBoxes& boxes, const TDialogCase& c, TWay way,
                                     bool sayingNoFirst)
{
  SCOPED_TRACE(sayingNoFirst ? "No, then Yes" : "Yes at once");
  const QString question = DropQuestionOf(c);
  TBaseForm& window = ShownWindow(c);
  QWidget* field = FieldOf(window, c);
  ASSERT_NE(field, nullptr);
  const auto shown = [&] { return c.Value ? c.Value(window) : Shown(field); };
  const QString before = shown();
  const QString stored = c.Stored ? c.Stored() : QString();
  MakeChange(window, field, c);
  const QString typed = shown();
  ASSERT_NE(typed, before) << "the typing changed nothing";
  const auto told = [&boxes] {
    QStringList texts;
    for (const auto& call : boxes.Calls) texts << call.Text;
    return texts.join(u'\n').toStdString();
  };
  boxes.Calls.clear();
  boxes.Answers.clear();
  if (sayingNoFirst) {
    boxes.PressReturn = true;
    boxes.TakeFocus = true;
    Leave(window, field, c, way);
    boxes.PressReturn = false;
    boxes.TakeFocus = false;
    ASSERT_EQ(boxes.Calls.size(), 1u) << told();
    EXPECT_EQ(boxes.Calls[0].Text, question);
    EXPECT_EQ(boxes.Calls[0].Flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(boxes.Calls[0].Flags), IDNO);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(shown(), typed);
    if (way == TWay::Escape) WindowKit::SaveScreenshot(window, PictureName(window, c));
  }
  const std::size_t asked = boxes.Calls.size() + 1;
  boxes.Answers = {IDYES};
  Leave(window, field, c, way);
  ASSERT_GE(boxes.Calls.size(), asked) << told();
  EXPECT_EQ(boxes.Calls[asked - 1].Text, question);
  EXPECT_EQ(boxes.Calls.size(), asked) << told();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), mrCancel);
  if (c.Stored) {
    EXPECT_EQ(c.Stored().toStdString(), stored.toStdString()) << "the dropped typing is stored";
  }
}

inline void ExpectAsksBeforeDropping(TestSupport::TScriptedMessageBoxes& boxes, const TDialogCase& c)
{
  const QString question = DropQuestionOf(c);
  if (c.QuestionSection == nullptr) {
    ASSERT_EQ(question, QStringLiteral("Na pewno odrzucić zmiany?"));
  }
  for (const TWay way : {TWay::Escape, TWay::CancelButton, TWay::CloseBox}) {
    SCOPED_TRACE(std::string(c.Name) + ", " + WayName(way));

    // Nothing typed: it closes without a word.
    boxes.Calls.clear();
    boxes.Answers.clear();
    TBaseForm& unchanged = ShownWindow(c);
    ASSERT_TRUE(unchanged.isVisible());
    QWidget* field = FieldOf(unchanged, c);
    ASSERT_NE(field, nullptr);
    Leave(unchanged, field, c, way);
    EXPECT_TRUE(boxes.Calls.empty()) << (boxes.Calls.empty() ? "" : boxes.Calls[0].Text.toStdString());
    EXPECT_FALSE(unchanged.isVisible());

    // Typed into and left with Yes at once: the window goes with the edit
    // of its field still open (this box leaves the focus where it is), with
    // not a word after the question; what was typed is dropped, the
    // window's object as it was.
    ExpectYesDropsEverything(boxes, c, way, false);

    // Typed into: the question, which takes the focus from the control as a
    // real box does; No (as Enter answers it) keeps the window and the
    // typing; then Yes closes it, as Cancel, as above.
    ExpectYesDropsEverything(boxes, c, way, true);
  }
  ExpectEscapeAsksFromEveryControl(boxes, c);
  if (c.Ok == nullptr) return;

  // Closing by its own OK button never asks.
  SCOPED_TRACE(std::string(c.Name) + ", OK");
  TBaseForm& window = ShownWindow(c);
  QWidget* field = FieldOf(window, c);
  ASSERT_NE(field, nullptr);
  MakeChange(window, field, c);
  boxes.Calls.clear();
  boxes.Answers.clear();
  QPushButton* ok = ButtonOf(window, c.Ok);
  ASSERT_NE(ok, nullptr) << c.Ok;
  EXPECT_TRUE(ok->isEnabled()) << c.Ok;
  ok->click();
  EXPECT_FALSE(AskedToDrop(boxes, c));
  QStringList told;
  for (const auto& call : boxes.Calls) told << call.Text;
  EXPECT_FALSE(window.isVisible()) << told.join(u'\n').toStdString();
  EXPECT_EQ(window.result(), mrOk);
}

enum class TFocusedButton { Ok, Cancel, Middle };

inline const char* FocusedButtonName(TFocusedButton which)
{
  switch (which) {
    case TFocusedButton::Ok: return "OK";
    case TFocusedButton::Cancel: return "cancel button";
    case TFocusedButton::Middle: break;
  }
  return "middle button";
}

// After typing, Return on the focused button (reached as Tab reaches it)
// presses that button and no other: on OK the window closes with OK and
// the typing is stored; on the cancel button the question comes with No
// the default, so a second Return keeps the window, and Yes closes it; on
// the middle button its job is done and the window stays with the typing.
// Left without OK, the window's object is as it was: nothing is stored.
// The keypad's Enter does the same as Return on OK.
inline void ExpectReturnPressesTheFocusedButton(TestSupport::TScriptedMessageBoxes& boxes, const TDialogCase& c)
{
  const QString question = DropQuestionOf(c);
  // OK last: the rows before it start from the object as it was.
  for (const TFocusedButton which : {TFocusedButton::Cancel, TFocusedButton::Middle, TFocusedButton::Ok}) {
    const char* name = which == TFocusedButton::Ok ? c.Ok : which == TFocusedButton::Cancel ? c.Cancel : c.Middle;
    if (name == nullptr) continue;
    SCOPED_TRACE(std::string(c.Name) + ", Return on the focused " + FocusedButtonName(which) + " " + name);
    TBaseForm& window = ShownWindow(c);
    QWidget* field = FieldOf(window, c);
    ASSERT_NE(field, nullptr);
    const auto shown = [&] { return c.Value ? c.Value(window) : Shown(field); };
    const QString stored = c.Stored ? c.Stored() : QString();
    MakeChange(window, field, c);
    QPushButton* button = ButtonOf(window, name);
    ASSERT_NE(button, nullptr) << name;
    BringUpPageOf(window, button);
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
    button->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), button);
    // As the field shows it once left (an amount is written out).
    const QString typed = shown();
    // Where OK is the default, the focused button is drawn as the one
    // Return presses.
    if (c.Ok != nullptr) {
      EXPECT_TRUE(button->isDefault());
    }
    if (which == TFocusedButton::Cancel) {
      WindowKit::SaveScreenshot(window, PictureName(window, c).replace(QLatin1String("-typed"), QLatin1String("-focused-cancel")));
    }
    boxes.Calls.clear();
    boxes.Answers.clear();
    boxes.PressReturn = true;
    QTest::keyClick(button, which == TFocusedButton::Ok ? Qt::Key_Enter : Qt::Key_Return,
                    which == TFocusedButton::Ok ? Qt::KeypadModifier : Qt::NoModifier);
    boxes.PressReturn = false;
    QStringList told;
    for (const auto& call : boxes.Calls) told << call.Text;
    switch (which) {
      case TFocusedButton::Ok:
        EXPECT_FALSE(AskedToDrop(boxes, c));
        EXPECT_FALSE(window.isVisible()) << told.join(u'\n').toStdString();
        EXPECT_EQ(window.result(), mrOk);
        if (c.Stored) {
          EXPECT_NE(c.Stored(), stored) << "the typing is stored";
        }
        break;
      case TFocusedButton::Cancel:
        ASSERT_EQ(boxes.Calls.size(), 1u) << told.join(u'\n').toStdString();
        EXPECT_EQ(boxes.Calls[0].Text, question);
        EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(boxes.Calls[0].Flags), IDNO);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(shown(), typed);
        boxes.Answers = {IDYES};
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.result(), mrCancel);
        break;
      case TFocusedButton::Middle:
        EXPECT_FALSE(AskedToDrop(boxes, c)) << told.join(u'\n').toStdString();
        EXPECT_TRUE(window.isVisible());
        if (c.MiddleDone) {
          EXPECT_TRUE(c.MiddleDone(window));
        }
        EXPECT_EQ(shown(), typed);
        break;
    }
    if (window.isVisible()) {
      boxes.Answers = {IDYES};
      window.close();
      ASSERT_FALSE(window.isVisible());
    }
    boxes.Answers.clear();
    // Left without OK, the object is as it was.
    if (c.Stored && which != TFocusedButton::Ok) {
      EXPECT_EQ(c.Stored(), stored) << "stored by " << name;
    }
  }
}

inline void ExpectAsksBeforeDropping(TestSupport::TScriptedMessageBoxes& boxes, const std::vector<TDialogCase>& cases)
{
  for (const TDialogCase& c : cases) ExpectAsksBeforeDropping(boxes, c);
}

}  // namespace DiscardWalk
