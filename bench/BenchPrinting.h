#pragma once
// The program's document printing for the benchmarks: preview, print, PDF
// and signing as the program does them, except that a written file is never
// handed to the desktop's viewer (a benchmark opens no window outside it).
#include "printing/PrintingService.h"

namespace Bench {

class TPrintingWithoutViewer : public TPrintingService {
public:
  void OpenFile(const QString& /*path*/) override {}
};

}  // namespace Bench
