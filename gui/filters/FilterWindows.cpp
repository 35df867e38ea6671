#include "gui/filters/FilterWindows.h"

void InstallFilterWindows()
{
}
