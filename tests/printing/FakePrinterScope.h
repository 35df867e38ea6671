#pragma once
// Puts a fake printer with the given sheet in place for a test's lifetime.
#include "printing/PrinterService.h"

class TFakePrinterScope {
public:
  explicit TFakePrinterScope(double widthMm = 210, double heightMm = 297, int dpi = 600)
      : FPrevious(SetPrinterService(std::make_unique<TFakePrinterService>(widthMm, heightMm, dpi)))
  {
  }
  ~TFakePrinterScope() { SetPrinterService(std::move(FPrevious)); }
  TFakePrinterScope(const TFakePrinterScope&) = delete;
  TFakePrinterScope& operator=(const TFakePrinterScope&) = delete;

private:
  std::unique_ptr<TPrinterService> FPrevious;
};
