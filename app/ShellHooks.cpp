#include "app/ShellHooks.h"

namespace {

TShellHooks Hooks;

}  // namespace

TShellHooks& ShellHooks()
{
  return Hooks;
}
