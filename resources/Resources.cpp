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

// The templates of the declaration printouts.
static void RegisterDeclarationTemplates()
{
  Q_INIT_RESOURCE(vat7);
}

namespace Resources {

void InitResources()
{
  static const bool registered = (RegisterLanguageTexts(), RegisterWindowResources(), RegisterDeclarationTemplates(), true);
  (void)registered;
}

} // namespace Resources
