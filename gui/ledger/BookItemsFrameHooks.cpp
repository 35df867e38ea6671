#include "gui/ledger/BookItemsFrameHooks.h"

namespace {

TBookItemsFrameHooks Hooks;

}  // namespace

TBookItemsFrameHooks& BookItemsFrameHooks()
{
  return Hooks;
}
