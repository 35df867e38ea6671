#include "gui/ledger/BookItemsFrameHooks.h"

TBookItemsFrameHooks& BookItemsFrameHooks()
{
  static TBookItemsFrameHooks hooks;
  return hooks;
}
