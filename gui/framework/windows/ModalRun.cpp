#include "gui/framework/windows/ModalRun.h"

#include "foundation/BaseForm.h"

namespace {

class TStandardModalRun : public TModalRunService {
public:
  int Run(TBaseForm& form) override { return form.ShowModal(); }
};

std::unique_ptr<TModalRunService>& Installed()
{
  static std::unique_ptr<TModalRunService> service;
  return service;
}

}  // namespace

std::unique_ptr<TModalRunService> SetModalRunService(std::unique_ptr<TModalRunService> service)
{
  std::unique_ptr<TModalRunService> previous = std::move(Installed());
  Installed() = std::move(service);
  return previous;
}

int RunModal(TBaseForm& form)
{
  static TStandardModalRun standard;
  TModalRunService* service = Installed() ? Installed().get() : &standard;
  return service->Run(form);
}
