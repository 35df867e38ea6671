#pragma once
// The process-wide slot of an injectable service: the installed service, or
// the standard one while none is installed. Installing returns the service it
// replaces, so a caller (a test) can put it back.
#include <memory>

template <class TService, class TStandard>
class TServiceSlot {
public:
  std::unique_ptr<TService> Install(std::unique_ptr<TService> service)
  {
    std::unique_ptr<TService> previous = std::move(FInstalled);
    FInstalled = std::move(service);
    return previous;
  }

  TService& Current()
  {
    if (FInstalled) return *FInstalled;
    return FStandard;
  }

private:
  std::unique_ptr<TService> FInstalled;
  TStandard FStandard;
};
