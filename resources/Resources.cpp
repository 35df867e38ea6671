#include "resources/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterLanguageTexts()
{
  Q_INIT_RESOURCE(lang);
}

// Resources of the shared windows: licence text and pictures.
static void RegisterWindowResources()
{
  Q_INIT_RESOURCE(windows);
}

namespace Resources {

void InitResources()
{
  static const bool registered = (RegisterLanguageTexts(), RegisterWindowResources(), true);
  (void)registered;
}

} // namespace Resources
