#include "printing/PrinterService.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace {

// The system's default printer; with none installed, an A4 portrait sheet.
class TQtPrinterService : public TPrinterService {
public:
  TQtPrinterService() : FPrinter(QPrinter::HighResolution)
  {
    if (QPrinterInfo::availablePrinters().isEmpty()) {
      FPrinter.setPageSize(QPageSize(QPageSize::A4));
      FPrinter.setPageOrientation(QPageLayout::Portrait);
    }
  }

  QSize PhysicalSizePx() const override
  {
    return FPrinter.pageLayout().fullRectPixels(FPrinter.resolution()).size();
  }
  int LogPixelsX() const override { return FPrinter.resolution(); }
  int LogPixelsY() const override { return FPrinter.resolution(); }
  TPrinterOrientation Orientation() const override
  {
    return FPrinter.pageLayout().orientation() == QPageLayout::Landscape ? TPrinterOrientation::poLandscape
                                                                          : TPrinterOrientation::poPortrait;
  }
  void SetOrientation(TPrinterOrientation orientation) override
  {
    FPrinter.setPageOrientation(orientation == TPrinterOrientation::poLandscape ? QPageLayout::Landscape
                                                                               : QPageLayout::Portrait);
  }
  QPaintDevice* Device() override { return &FPrinter; }

private:
  QPrinter FPrinter;
};

std::unique_ptr<TPrinterService>& Current()
{
  static std::unique_ptr<TPrinterService> service;
  return service;
}

}  // namespace

TPrinterService& Printer()
{
  auto& service = Current();
  if (!service)
    service = std::make_unique<TQtPrinterService>();
  return *service;
}

std::unique_ptr<TPrinterService> SetPrinterService(std::unique_ptr<TPrinterService> service)
{
  auto previous = std::move(Current());
  Current() = std::move(service);
  return previous;
}

TFakePrinterService::TFakePrinterService(double widthMm, double heightMm, int dpi)
    : FWidthMm(widthMm), FHeightMm(heightMm), FDpi(dpi)
{
}

QSize TFakePrinterService::PhysicalSizePx() const
{
  // Rounded up, so a sheet of whole millimetres measures back as the same
  // whole millimetres.
  const int w = int(std::ceil(FWidthMm / 25.4 * FDpi - 1e-9));
  const int h = int(std::ceil(FHeightMm / 25.4 * FDpi - 1e-9));
  return FOrientation == TPrinterOrientation::poLandscape ? QSize(h, w) : QSize(w, h);
}
