#pragma once
// What the window benchmarks share besides the language texts: the processor
// clocks, and a file dialog that answers one path at once.
#include "bench/BenchClock.h"
#include "foundation/FileDialogs.h"

#include <QString>

#include <utility>

namespace Bench {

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
