#include "foundation/FiscalDevices.h"

#include "foundation/IniFile.h"
#include "foundation/SettingsBase.h"

#include <algorithm>
#include <exception>

TFiscalDeviceHandler::TFiscalDeviceHandler(TFiscalDevice* parent) : FParent(parent) {}

void TFiscalDeviceHandler::WriteToIni(TMemIniFile& ini) const
{
  ini.WriteString(FIniSectionName, QStringLiteral("Header"), TAppSettingsBase::EncodeSpecialChars(FHeader));
  ini.WriteBool(FIniSectionName, QStringLiteral("PrintFooter"), FPrintFooter);
  ini.WriteString(FIniSectionName, QStringLiteral("Footer"), TAppSettingsBase::EncodeSpecialChars(FFooter));
  ini.WriteBool(FIniSectionName, QStringLiteral("PrintSystemNumber"), FPrintSystemNumber);
}

void TFiscalDeviceHandler::ReadFromIni(const TMemIniFile& ini)
{
  FHeader = TAppSettingsBase::DecodeSpecialChars(
      ini.ReadString(FIniSectionName, QStringLiteral("Header"), TAppSettingsBase::EncodeSpecialChars(FHeader)));
  FPrintFooter = ini.ReadBool(FIniSectionName, QStringLiteral("PrintFooter"), FPrintFooter);
  FFooter = TAppSettingsBase::DecodeSpecialChars(
      ini.ReadString(FIniSectionName, QStringLiteral("Footer"), TAppSettingsBase::EncodeSpecialChars(FFooter)));
  FPrintSystemNumber = ini.ReadBool(FIniSectionName, QStringLiteral("PrintSystemNumber"), FPrintSystemNumber);
}

void TFiscalDeviceHandler::Activate()
{
  if (FParent) FParent->SetActiveHandler(this);
}

TFiscalDeviceHandler* TFiscalDevice::GetHandlers(int index) const
{
  if (index < 0 || index >= GetHandlerCount()) return nullptr;
  return FHandlers[static_cast<size_t>(index)].get();
}

int TFiscalDevice::GetHandlerCount() const
{
  return static_cast<int>(FHandlers.size());
}

void TFiscalDevice::SetActiveHandler(TFiscalDeviceHandler* handler)
{
  const bool registered = std::any_of(FHandlers.begin(), FHandlers.end(),
                                      [&](const auto& h) { return h.get() == handler; });
  if (handler == nullptr || registered) FActiveHandler = handler;
}

void TFiscalDevice::RegisterHandler(std::unique_ptr<TFiscalDeviceHandler> handler)
{
  if (handler) FHandlers.push_back(std::move(handler));
}

namespace {

// Calls `step` for every driver in list order; a driver's failure does not
// keep the next drivers from their turn, and the first failure is raised again
// at the end so that the caller learns of it.
template <class THandlers, class TStep>
void ForEveryDriver(const THandlers& handlers, TStep step)
{
  std::exception_ptr firstFailure;
  for (const auto& handler : handlers) {
    try {
      step(*handler);
    } catch (const std::exception&) {
      if (!firstFailure) firstFailure = std::current_exception();
    }
  }
  if (firstFailure) std::rethrow_exception(firstFailure);
}

} // namespace

void TFiscalDevice::WriteAllToIni(TMemIniFile& ini) const
{
  ForEveryDriver(FHandlers, [&ini](const TFiscalDeviceHandler& handler) { handler.WriteToIni(ini); });
}

void TFiscalDevice::ReadAllFromIni(const TMemIniFile& ini)
{
  ForEveryDriver(FHandlers, [&ini](TFiscalDeviceHandler& handler) { handler.ReadFromIni(ini); });
}

TFiscalDeviceHandler* TFiscalDevice::FindHandlerByName(const QString& name) const
{
  for (const auto& handler : FHandlers)
    if (handler->Name() == name) return handler.get();
  return nullptr;
}

namespace {

std::unique_ptr<TFiscalDevice>& FiscalDeviceHolder()
{
  static std::unique_ptr<TFiscalDevice> device;
  return device;
}

} // namespace

TFiscalDevice* FiscalDevice()
{
  auto& holder = FiscalDeviceHolder();
  if (!holder) holder = std::make_unique<TFiscalDevice>();
  return holder.get();
}

void RecreateFiscalDevice()
{
  auto& holder = FiscalDeviceHolder();
  holder.reset();
  holder = std::make_unique<TFiscalDevice>();
}
