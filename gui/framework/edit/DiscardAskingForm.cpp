#include "gui/framework/edit/DiscardAskingForm.h"

#include "gui/framework/windows/ModalRun.h"

// One opening of an asking window, for the time its road shows it.
class TDiscardOpening {
public:
  explicit TDiscardOpening(TBaseForm& form) : FWindow(dynamic_cast<TDiscardStart*>(&form))
  {
    if (FWindow == nullptr) return;
    FOuter = FWindow->FOpening;
    FWindow->FOpening = true;
    FWindow->FShownInOpening = false;
  }
  ~TDiscardOpening()
  {
    if (FWindow == nullptr) return;
    FWindow->FOpening = FOuter;
    FWindow->FShownInOpening = false;
    FWindow->FShowingAgain = false;
  }
  TDiscardOpening(const TDiscardOpening&) = delete;
  TDiscardOpening& operator=(const TDiscardOpening&) = delete;

private:
  TDiscardStart* FWindow;
  bool FOuter = false;
};

bool ShowUntilAccepted(TBaseForm& form, const std::function<bool()>& show, const std::function<bool()>& accepted)
{
  const TDiscardOpening opening(form);
  for (;;) {
    if (!show()) return false;
    if (accepted()) return true;
  }
}

bool ShowUntilAccepted(TBaseForm& form, const std::function<bool()>& accepted)
{
  return ShowUntilAccepted(form, [&form] { return RunModal(form) == mrOk; }, accepted);
}
