/*
 * Holds the one hook set that installers and callers share by reference.
 */
#include "app/ShellHooks.h"

namespace {

TShellHooks ShellHookSet;

}  // namespace

TShellHooks& ShellHooks()
{
  return ShellHookSet;
}
