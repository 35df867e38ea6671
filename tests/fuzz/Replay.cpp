// Replays corpora through the registered fuzz targets:
//   zk_fuzz_replay <target> <file or folder>...
// Every regular file (folders walked recursively) is one input. The exit
// code is 0 when every input returned; a crash ends the process as it would
// end the program. An unknown target, or no input at all, is a failure too.
#include "tests/fuzz/FuzzTarget.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

#include <cstdio>
#include <string>

namespace ZkFuzz {

namespace {

QMap<std::string, TTarget>& Targets()
{
  static QMap<std::string, TTarget> targets;
  return targets;
}

} // namespace

bool Register(const char* name, TTarget target)
{
  Targets().insert(name, target);
  return true;
}

TTarget Find(const char* name)
{
  return Targets().value(name, nullptr);
}

} // namespace ZkFuzz

int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <target> <file or folder>...\n", argv[0]);
    return 2;
  }
  const ZkFuzz::TTarget target = ZkFuzz::Find(argv[1]);
  if (target == nullptr) {
    std::fprintf(stderr, "no fuzz target \"%s\"\n", argv[1]);
    return 2;
  }
  QStringList files;
  for (int i = 2; i < argc; ++i) {
    const QString path = QFile::decodeName(argv[i]);
    if (QFileInfo(path).isDir()) {
      QDirIterator walk(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
      while (walk.hasNext()) files << walk.next();
    } else {
      files << path;
    }
  }
  files.sort();
  if (files.isEmpty()) {
    std::fprintf(stderr, "no inputs for \"%s\"\n", argv[1]);
    return 2;
  }
  for (const QString& path : files) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
      return 2;
    }
    std::fprintf(stderr, "%s\n", qPrintable(path));
    target(file.readAll());
  }
  std::printf("%lld inputs replayed through %s\n", static_cast<long long>(files.size()), argv[1]);
  return 0;
}
