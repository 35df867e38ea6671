#pragma once
// The printer behind every printout: the sheet and resolution of the current
// printer, its orientation, and the paint device print jobs draw on. The
// program works through the one process-wide service; tests put a fake in
// its place. Without any printer installed the real service describes an A4
// sheet in portrait, so that page sizes, preview and PDF output still work.
//
// Nothing here throws.
#include <QSize>

#include <memory>

class QPaintDevice;

enum class TPrinterOrientation { poPortrait, poLandscape };

class TPrinterService {
public:
  virtual ~TPrinterService() = default;

  // The whole physical sheet in device pixels, in the current orientation.
  virtual QSize PhysicalSizePx() const = 0;
  // Device pixels per inch, across and down.
  virtual int LogPixelsX() const = 0;
  virtual int LogPixelsY() const = 0;
  virtual TPrinterOrientation Orientation() const = 0;
  virtual void SetOrientation(TPrinterOrientation orientation) = 0;
  // The device that print jobs draw on; null for a printer that only
  // describes its sheet.
  virtual QPaintDevice* Device() = 0;
};

// The current printer: the real one unless a test has put another in place.
TPrinterService& Printer();
// Puts a service in place of the current one (null: back to the real
// printer) and answers the one it replaced.
std::unique_ptr<TPrinterService> SetPrinterService(std::unique_ptr<TPrinterService> service);

// A printer that only describes a sheet: width and height in millimetres (as
// in portrait) at a resolution; landscape swaps the two sides.
class TFakePrinterService : public TPrinterService {
public:
  TFakePrinterService(double widthMm = 210.0, double heightMm = 297.0, int dpi = 600);

  QSize PhysicalSizePx() const override;
  int LogPixelsX() const override { return FDpi; }
  int LogPixelsY() const override { return FDpi; }
  TPrinterOrientation Orientation() const override { return FOrientation; }
  void SetOrientation(TPrinterOrientation orientation) override { FOrientation = orientation; }
  QPaintDevice* Device() override { return nullptr; }

private:
  double FWidthMm;
  double FHeightMm;
  int FDpi;
  TPrinterOrientation FOrientation = TPrinterOrientation::poPortrait;
};
