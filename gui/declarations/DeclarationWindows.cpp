#include "gui/declarations/DeclarationWindows.h"

#include "app/MainCommands.h"
#include "app/ZK630KRV19.h"
#include "gui/declarations/Vat7Road.h"

void InstallDeclarationWindows()
{
  CreateVat7Windows();
  MainCommands().AVat7 = [](TZK630KRV19&) { Vat7Command(); };
}
