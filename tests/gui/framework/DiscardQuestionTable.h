#pragma once
// One table over the windows that ask before they drop what was typed:
// each window is opened as its caller opens it, left unchanged (Escape,
// Anuluj and the close box close it without a word), then typed into and
// left each of those ways: the question "Na pewno odrzucić zmiany?" comes
// with No the default, No keeps the window and the typing, Yes closes it.
// A window whose confirming button is given closes by it without a word.
// The test programs of the window folders run their windows through here.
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
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace DiscardQuestion {

struct TWindowCase {
  const char* Name;
  // Makes the window ready as its caller does and shows it.
  std::function<TBaseForm&()> Open;
  // The control typed into, by name.
  const char* Field;
  // The button that closes without confirming.
  const char* Cancel = "BCancel";
  // The button that confirms; none when confirming does more than close.
  const char* Confirm = nullptr;
  // Types as a user does, where the control needs more than TypeInto.
  std::function<void(TBaseForm&)> Type = {};
  // What the typed-into control shows, where it needs more than ShownText.
  std::function<QString(TBaseForm&)> Read = {};
};

enum class TLeave { Escape, Cancel, CloseBox };

inline const char* LeaveName(TLeave how)
{
  return how == TLeave::Escape ? "Escape" : how == TLeave::Cancel ? "Anuluj" : "close box";
}

inline QWidget* Control(TBaseForm& window, const char* name)
{
  auto* control = window.findChild<QWidget*>(QLatin1String(name));
  EXPECT_NE(control, nullptr) << "no control " << name << " in " << window.objectName().toStdString();
  return control;
}

// What a control shows.
inline QString ShownText(const QWidget* control)
{
  if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control)) return memo->toPlainText();
  if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control)) return spin->text();
  if (const auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return QString::number(button->isChecked());
  return {};
}

// Types into a control by the keyboard: text at the end of an edit, the
// next value of a spin or combo box, Space on a check box.
inline void TypeInto(QWidget* control)
{
  control->setFocus();
  if (qobject_cast<QLineEdit*>(control) != nullptr || qobject_cast<QPlainTextEdit*>(control) != nullptr) {
    QTest::keyClick(control, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(control, QStringLiteral(" zmiana"));
  } else if (qobject_cast<QAbstractSpinBox*>(control) != nullptr) {
    QTest::keyClick(control, Qt::Key_Up);
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    combo->setCurrentIndex(combo->currentIndex() + 1 < combo->count() ? combo->currentIndex() + 1 : 0);
  } else {
    QTest::keyClick(control, Qt::Key_Space);
  }
}

inline void Leave(TBaseForm& window, TLeave how, const char* cancel)
{
  switch (how) {
  case TLeave::Escape: {
    // Where the user is: the control with the focus passes Escape on.
    QWidget* focused = window.focusWidget();
    QTest::keyClick(focused != nullptr && focused->isVisible() ? focused : &window, Qt::Key_Escape);
    break;
  }
  case TLeave::Cancel:
    if (auto* button = qobject_cast<QAbstractButton*>(Control(window, cancel))) button->click();
    break;
  case TLeave::CloseBox:
    window.close();
    break;
  }
}

inline TBaseForm& Shown(const TWindowCase& row)
{
  TBaseForm& window = row.Open();
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  return window;
}

inline void ExpectAsksBeforeDropping(TestSupport::TScriptedMessageBoxes& boxes, const std::vector<TWindowCase>& windows)
{
  const QString question = VRT_LngStrW("EDITORMESSAGES", "DiscardPrompt");
  ASSERT_EQ(question, QStringLiteral("Na pewno odrzucić zmiany?"));
  for (const TWindowCase& row : windows) {
    const auto read = [&row](TBaseForm& w) { return row.Read ? row.Read(w) : ShownText(Control(w, row.Field)); };
    const auto type = [&row](TBaseForm& w) {
      if (row.Type) row.Type(w);
      else TypeInto(Control(w, row.Field));
    };
    for (const TLeave how : {TLeave::Escape, TLeave::Cancel, TLeave::CloseBox}) {
      SCOPED_TRACE(std::string(row.Name) + ", " + LeaveName(how));
      boxes.Calls.clear();
      boxes.Answers.clear();

      // Left as shown: it closes without a word.
      TBaseForm& unchanged = Shown(row);
      ASSERT_TRUE(unchanged.isVisible());
      Leave(unchanged, how, row.Cancel);
      EXPECT_TRUE(boxes.Calls.empty()) << (boxes.Calls.empty() ? "" : boxes.Calls[0].Text.toStdString());
      EXPECT_FALSE(unchanged.isVisible());

      // Typed into: the question, No the default; No keeps the window and
      // what was typed.
      TBaseForm& w = Shown(row);
      const QString before = read(w);
      type(w);
      const QString typed = read(w);
      EXPECT_NE(typed, before) << "the typing shows";
      boxes.Answers = {IDNO};
      Leave(w, how, row.Cancel);
      ASSERT_EQ(boxes.Calls.size(), 1u);
      EXPECT_EQ(boxes.Calls[0].Text, question);
      EXPECT_EQ(boxes.Calls[0].Flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
      EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(boxes.Calls[0].Flags), IDNO);
      EXPECT_TRUE(w.isVisible());
      EXPECT_EQ(read(w), typed);
      if (how == TLeave::Escape)
        WindowKit::SaveScreenshot(w, QStringLiteral("%1-typed").arg(QLatin1String(row.Name)));

      // Yes drops it.
      boxes.Answers = {IDYES};
      Leave(w, how, row.Cancel);
      EXPECT_EQ(boxes.Calls.size(), 2u);
      EXPECT_FALSE(w.isVisible());
    }
    if (row.Confirm == nullptr) continue;
    // Confirmed: no question.
    SCOPED_TRACE(std::string(row.Name) + ", confirmed");
    boxes.Calls.clear();
    TBaseForm& w = Shown(row);
    type(w);
    if (auto* button = qobject_cast<QAbstractButton*>(Control(w, row.Confirm))) button->click();
    EXPECT_TRUE(boxes.Calls.empty()) << (boxes.Calls.empty() ? "" : boxes.Calls[0].Text.toStdString());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), mrOk);
  }
}

}  // namespace DiscardQuestion
