/*
 * Keeps the single hook set that all callers share by reference.
 */
#include "gui/ledger/BookItemsFrameHooks.h"

namespace {

TBookItemsFrameHooks FrameHookSet;

}  // namespace

TBookItemsFrameHooks& BookItemsFrameHooks()
{
  return FrameHookSet;
}
