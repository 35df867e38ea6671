#pragma once
// A window kept over a list window while it runs (the edit window, the
// progress window of the per-object output): its transient parent is the
// list window's, and none again afterwards, however the run ends.
#include <QWidget>
#include <QWindow>

class TPopupOver {
public:
  TPopupOver(QWidget& popup, QWidget& owner) : FPopup(popup)
  {
    popup.winId();
    owner.window()->winId();
    if (QWindow* handle = popup.windowHandle()) handle->setTransientParent(owner.window()->windowHandle());
  }
  ~TPopupOver()
  {
    if (QWindow* handle = FPopup.windowHandle()) handle->setTransientParent(nullptr);
  }
  TPopupOver(const TPopupOver&) = delete;
  TPopupOver& operator=(const TPopupOver&) = delete;

private:
  QWidget& FPopup;
};

