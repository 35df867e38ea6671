#pragma once
// The one road by which the framework shows a window modally: list windows
// in the simple view, edit windows opened from a list, pick windows. The
// installed modal-run service runs the window's modal loop; the standard one
// is the window's own ShowModal (QDialog::exec). Tests install a service
// that acts on the shown window and returns, so no test ever blocks.
#include <memory>

class TBaseForm;

class TModalRunService {
public:
  virtual ~TModalRunService() = default;
  // Shows the window modally and returns its modal result.
  virtual int Run(TBaseForm& form) = 0;
};

// Installs the process-wide service and returns the one it replaces; null
// goes back to the standard service.
std::unique_ptr<TModalRunService> SetModalRunService(std::unique_ptr<TModalRunService> service);

// Shows the window modally through the installed service; its modal result.
int RunModal(TBaseForm& form);
