#pragma once
// What the window benchmarks share besides the language texts: the processor
// time of the process, and a file dialog that answers one path at once.
#include "foundation/FileDialogs.h"

#include <QString>

#include <ctime>
#include <utility>

namespace Bench {

// Processor seconds the process has used: on a busy machine the wall time
// mostly shows how long the process waited for a processor.
inline double CpuSeconds()
{
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// A save or open dialog answered with one path.
class TPathAnswer : public TFileDialogService {
public:
  explicit TPathAnswer(QString path) : FPath(std::move(path)) {}
  bool Execute(const TOpenDialog&, QWidget*, TFileDialogAnswer& answer) override
  {
    answer.Files = {FPath};
    return true;
  }

private:
  QString FPath;
};

}  // namespace Bench
