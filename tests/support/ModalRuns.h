#pragma once
// Scripted modal runs: while one of these objects lives, every window the
// framework shows modally (a list window in the simple view, an edit window
// opened from a list, a pick window) is shown without a modal loop and
// handed to the next scripted action, which drives its real widgets (clicks
// Save, types into a field, presses Enter). The run's result is the modal
// result the window closed with. A window the action leaves open is hidden
// and its run ends with Cancel, as if the user had closed it; the call says
// so. Nothing blocks.
#include "foundation/BaseForm.h"
#include "gui/framework/windows/ModalRun.h"

#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace TestSupport {

struct TModalRunCall {
  QString Window;         // the window's objectName
  int Result = mrNone;    // the result its run returned
  bool LeftOpen = false;  // the action did not close it
};

class TScriptedModalRuns {
public:
  using TAction = std::function<void(TBaseForm& form)>;

  TScriptedModalRuns() { FPrevious = SetModalRunService(std::make_unique<TService>(*this)); }
  ~TScriptedModalRuns() { SetModalRunService(std::move(FPrevious)); }
  TScriptedModalRuns(const TScriptedModalRuns&) = delete;
  TScriptedModalRuns& operator=(const TScriptedModalRuns&) = delete;

  // Actions in order; when none is left the window is cancelled.
  std::deque<TAction> Actions;
  std::vector<TModalRunCall> Calls;

private:
  class TService : public TModalRunService {
  public:
    explicit TService(TScriptedModalRuns& owner) : FOwner(owner) {}
    int Run(TBaseForm& form) override
    {
      TAction action = [](TBaseForm& shown) { shown.reject(); };
      if (!FOwner.Actions.empty()) {
        action = std::move(FOwner.Actions.front());
        FOwner.Actions.pop_front();
      }
      form.setResult(mrNone);
      form.show();
      action(form);
      TModalRunCall call{form.objectName(), form.result(), form.isVisible()};
      if (call.LeftOpen) {
        form.hide();
        call.Result = mrCancel;
      }
      FOwner.Calls.push_back(call);
      return call.Result;
    }

  private:
    TScriptedModalRuns& FOwner;
  };

  std::unique_ptr<TModalRunService> FPrevious;
};

}  // namespace TestSupport
