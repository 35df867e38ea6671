// The edit menu in its modern-system form: no items, attached nowhere,
// translated like a window; its commands act on the focused text field.
#include "translation/EditMenu.h"
#include "translation/LanguageShell.h"
#include "translation/WindowTranslation.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Guitalvero;

namespace {

TEST(EditMenuTest, OnThisSystemTheMenuHasNoItemsAndAttachesNowhere)
{
  EXPECT_TRUE(TEditMenu::IsWindows7());
  TEditMenu* menu = GetEditMenu();
  EXPECT_EQ(GetEditMenu(), menu);
  EXPECT_EQ(menu->objectName(), QStringLiteral("EditMenu"));
  EXPECT_TRUE(menu->actions().isEmpty());
  EXPECT_FALSE(menu->AutoEnable());
  EXPECT_EQ(menu->Copy(), nullptr);
  EXPECT_EQ(menu->SelectAll(), nullptr);

  QWidget window;
  auto* edit = new QLineEdit(&window);
  const Qt::ContextMenuPolicy policy = edit->contextMenuPolicy();
  TEditMenu::AttachToControls(&window);
  EXPECT_EQ(edit->contextMenuPolicy(), policy);
  EXPECT_TRUE(edit->actions().isEmpty());

  // Its section changes nothing when there is nothing to name.
  LanguageShell shell;
  QByteArray text = "[HEAD]\nSymbol=PL\nName=Polski\n[EDITMENU]\nCopy=Kopiuj\nEditMenu=Menu\n";
  ASSERT_TRUE(shell.LoadStream(text));
  SetAppObject(qApp);
  UpdateAllWindows(shell);
  SetAppObject(nullptr);
  EXPECT_TRUE(menu->actions().isEmpty());
}

TEST(EditMenuTest, TheCommandsActOnTheFocusedTextFieldFoundThroughTheOwnedComponents)
{
  QWidget window;
  auto* frame = new QWidget(&window);
  auto* first = new QLineEdit(QStringLiteral("pierwsze"), frame);
  auto* second = new QLineEdit(QStringLiteral("drugie pole"), frame);
  window.show();
  QApplication::setActiveWindow(&window);
  second->setFocus();
  ASSERT_TRUE(second->hasFocus());

  TEditMenu* menu = GetEditMenu();
  EXPECT_EQ(menu->FindFocusedControl(&window), second);
  EXPECT_EQ(menu->FindFocusedControl(first), nullptr);

  SetAppObject(qApp);
  menu->SelectAllClick();
  EXPECT_EQ(second->selectedText(), QStringLiteral("drugie pole"));
  menu->DeleteClick();
  EXPECT_EQ(second->text(), QString());
  EXPECT_EQ(first->text(), QStringLiteral("pierwsze"));
  SetAppObject(nullptr);

  // Without an application object nothing is found and nothing happens.
  second->setText(QStringLiteral("zostaje"));
  menu->SelectAllClick();
  menu->DeleteClick();
  EXPECT_EQ(second->text(), QStringLiteral("zostaje"));
}

} // namespace
