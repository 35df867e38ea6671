/*
 * Holds the program's shared command set and narrows base lookups to its hook type.
 */
#include "app/MainCommands.h"

namespace {

TMainCommands CommandSet;

}  // namespace

const TMainCommand* TMainCommands::Find(const QString& action) const
{
  return dynamic_cast<const TMainCommand*>(THookSet::Find(action));
}

TMainCommands& MainCommands()
{
  return CommandSet;
}
