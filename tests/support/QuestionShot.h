#pragma once
// A picture of a question a test answered through scripted boxes: the same
// text, icon and buttons shown once in the program's real message box,
// saved among the screenshots (build/screenshots) and closed at once, so
// that its layout can be looked at.
#include "foundation/MessageBoxes.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TestSupport {

inline void SaveQuestionShot(const TMessageBoxCall& call, const QString& name)
{
  std::unique_ptr<TMessageBoxService> scripted = SetMessageBoxService(nullptr);
  WindowTest::WhenModal([name] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    WindowKit::SaveScreenshot(*box, name);
    ASSERT_FALSE(box->buttons().isEmpty());
    box->buttons().front()->click();
  });
  if (call.Buttons.isEmpty()) {
    MsgBox(call.Text, call.Flags);
  } else {
    std::vector<TMsgButton> buttons;
    for (int i = 0; i < call.Buttons.size(); ++i) buttons.push_back({1000 + i, call.Buttons.at(i)});
    ButtonsMsg(call.Text, buttons, buttons.back().Id, call.Flags);
  }
  SetMessageBoxService(std::move(scripted));
}

}  // namespace TestSupport
