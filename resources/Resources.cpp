#include "resources/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterLanguageTexts()
{
  Q_INIT_RESOURCE(lang);
}

namespace Resources {

void InitResources()
{
  static const bool registered = (RegisterLanguageTexts(), true);
  (void)registered;
}

} // namespace Resources
