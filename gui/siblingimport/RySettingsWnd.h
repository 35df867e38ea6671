#pragma once
// TRySettingsWnd: the sibling program's folder setting alone, for the
// import window's "Ustawienia..." button. It shows one settings page in its
// panel: the page is loaded when the window is shown and saved (without
// validation) on OK. The page is handed over once with SetPage; until then
// the window has none (HasPage). Nothing here throws.
// Escape, its cancel button and the close box ask before they drop what
// was changed in it since it was shown (TAsksBeforeDropping).
#include "foundation/BaseForm.h"
#include "gui/framework/edit/DiscardAskingForm.h"

class QFrame;
class QPushButton;
class TAppSettingsFrame;

class TRySettingsWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TRySettingsWnd(QWidget* parent = nullptr);

  // Takes the page into the panel (the window owns it from then on).
  void SetPage(TAppSettingsFrame* page);
  bool HasPage() const { return FPage != nullptr; }
  TAppSettingsFrame* Page() const { return FPage; }

  void BOKClick();
  void BCancelClick();

  QFrame* Panel = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

  // The page is a window with a section of its own, which the walk over
  // this window's components does not enter: it is translated here too.
  void OnShellLoaded() override;

protected:
  void FormShow() override;

private:
  void CreateComponents();
  void ConnectEvents();

  TAppSettingsFrame* FPage = nullptr;  // a child of Panel
};
