#pragma once
// A resource module: where language texts stored as resources (RCDATA, by
// number) and string-table texts (by number) are read from. Only the low 16
// bits of a number name a resource, so ids that differ above them name the
// same one.
//
// The program's resources are Qt resources: TQtResourceModule reads the
// resource `id` from "<root>/rcdata/<id>" (bytes as stored) and the string
// `id` from "<root>/stringtable/<id>" (UTF-8 text). The host module is the
// process's own resources under ":" (the program registers them at start).
#include <QByteArray>
#include <QString>
#include <optional>

namespace Guitalvero {

class TResourceModule {
public:
  virtual ~TResourceModule();
  // The bytes of the RCDATA resource, or nothing when the module has none.
  virtual std::optional<QByteArray> FindRCData(int id) const = 0;
  // The string-table text, or nothing when the module has none.
  virtual std::optional<QString> FindString(int id) const = 0;

  // The 16-bit resource number that an id names.
  static int ResourceNumber(int id) { return id & 0xFFFF; }
};

class TQtResourceModule : public TResourceModule {
public:
  // `root` is a Qt resource path such as ":" or ":/test".
  explicit TQtResourceModule(const QString& root);
  std::optional<QByteArray> FindRCData(int id) const override;
  std::optional<QString> FindString(int id) const override;

private:
  std::optional<QByteArray> Read(const QString& folder, int id) const;

  QString FRoot;
};

// The process's own resources, root ":".
const TResourceModule& HostResourceModule();

} // namespace Guitalvero
