/*
 * Keeps the process-wide settings in one record that the setters overwrite and the loads read at
 * the time of use. A new setting therefore takes effect from the next read on.
 */
#include "translation/LibrarySettings.h"

#include "translation/ResourceModule.h"

namespace Guitalvero {

namespace {

struct TSettings {
  FnStreamDecoder Decoder;
  const TResourceModule* Module = nullptr;
  FnShellLoaded Loaded;
  QObject* App = nullptr;
};

TSettings& Settings()
{
  // Built on first use, so a setter may already run while another file's static objects are being
  // initialised.
  static TSettings settings;
  return settings;
}

} // namespace

void SetStreamDecoder(FnStreamDecoder decoder)
{
  Settings().Decoder = std::move(decoder);
}

const FnStreamDecoder& StreamDecoder()
{
  return Settings().Decoder;
}

void SetResourceModule(const TResourceModule* module)
{
  Settings().Module = module;
}

const TResourceModule& ResourceModule()
{
  const TResourceModule* module = Settings().Module;
  // The fallback is chosen at each call, so null needs no special handling in the setter.
  return module != nullptr ? *module : HostResourceModule();
}

void SetAppObject(QObject* app)
{
  Settings().App = app;
}

QObject* AppObject()
{
  return Settings().App;
}

void SetShellLoadedHandler(FnShellLoaded handler)
{
  Settings().Loaded = std::move(handler);
}

const FnShellLoaded& ShellLoadedHandler()
{
  return Settings().Loaded;
}

} // namespace Guitalvero
