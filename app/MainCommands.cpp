#include "app/MainCommands.h"

#include <QHash>

namespace {

QHash<QString, TMainCommand>& Commands()
{
  static QHash<QString, TMainCommand> commands;
  return commands;
}

}  // namespace

void RegisterMainCommand(const QString& action, TMainCommand command)
{
  if (command)
    Commands().insert(action, std::move(command));
  else
    Commands().remove(action);
}

TMainCommand FindMainCommand(const QString& action)
{
  return Commands().value(action);
}
