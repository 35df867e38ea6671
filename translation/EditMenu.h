#pragma once
// TEditMenu: the shared popup menu of text-entry controls (Select all, Copy,
// Cut, Paste, Delete), meant for systems whose own edit menu is missing or
// poor. On this system the text-entry controls bring their own complete edit
// menu, so IsWindows7 is true and the menu takes the modern-system form: it
// has no items, AutoEnable stays false and AttachToControls attaches it
// nowhere. The window translation treats the instance (named "EditMenu",
// section [EDITMENU]) like a window.
//
// A text-entry control is an edit box, a memo or rich edit (QLineEdit,
// QPlainTextEdit, QTextEdit) or a combo box. The click handlers act on the
// focused text-entry control found from the application object, and do
// nothing when there is none.
#include <QMenu>

class QAction;

namespace Guitalvero {

class TEditMenu : public QMenu {
  Q_OBJECT
public:
  explicit TEditMenu(QWidget* owner = nullptr);

  // True when the system's own edit menus are in charge; always on this system.
  static bool IsWindows7();
  // Sets the shared menu as the popup menu of every text-entry control in
  // the container's tree; nothing on a system where IsWindows7 is true.
  static void AttachToControls(QObject* container);

  // The focused text-entry control among the components `component` owns, at
  // any depth, or null.
  QWidget* FindFocusedControl(const QObject* component) const;

  QAction* Copy() const { return FCopy; }
  QAction* Cut() const { return FCut; }
  QAction* Paste() const { return FPaste; }
  QAction* Delete() const { return FDelete; }
  QAction* SelectAll() const { return FSelectAll; }
  bool AutoEnable() const { return FAutoEnable; }

  void SelectAllClick();
  void CopyClick();
  void CutClick();
  void PasteClick();
  void DeleteClick();

private:
  QWidget* FocusedControl() const;

  QAction* FCopy = nullptr;
  QAction* FCut = nullptr;
  QAction* FPaste = nullptr;
  QAction* FDelete = nullptr;
  QAction* FSelectAll = nullptr;
  bool FAutoEnable = false;
};

// The one edit menu, made on the first call and kept until the application
// object ends.
TEditMenu* GetEditMenu();

} // namespace Guitalvero
