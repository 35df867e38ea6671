/*
 * Reads numbered resources through Qt's file interface, with the kind of resource as a folder
 * under the root. Both lookups share one read step and differ only in the folder and in decoding
 * strings as UTF-8.
 */
#include "translation/ResourceModule.h"

#include <QFile>

namespace Guitalvero {

TResourceModule::~TResourceModule() = default;

TQtResourceModule::TQtResourceModule(const QString& root) : FRoot(root) {}

std::optional<QByteArray> TQtResourceModule::FindRCData(int id) const
{
  return Read(QStringLiteral("rcdata"), id);
}

std::optional<QString> TQtResourceModule::FindString(int id) const
{
  const std::optional<QByteArray> bytes = Read(QStringLiteral("stringtable"), id);
  if (!bytes) return std::nullopt;
  return QString::fromUtf8(*bytes);
}

std::optional<QByteArray> TQtResourceModule::Read(const QString& folder, int id) const
{
  // With root ":" and id 65537 the path is ":/rcdata/1", as only the low 16 bits count.
  QFile file(FRoot + u'/' + folder + u'/' + QString::number(ResourceNumber(id)));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.readAll();
  // readAll cannot report a failure itself, so a partly read resource is caught here.
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes;
}

const TResourceModule& HostResourceModule()
{
  static const TQtResourceModule module(QStringLiteral(":"));
  return module;
}

} // namespace Guitalvero
