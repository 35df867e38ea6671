#pragma once
// The interface to fiscal printers (cash registers that print fiscal
// receipts). TFiscalDeviceHandler is the abstract driver of one kind of
// device; TFiscalDevice is the process-wide registry of drivers, owning them,
// with one active driver and INI persistence of every driver's print
// settings. The program itself has no driver: this is the contract a driver
// implements.
//
// Throws: a driver's INI operations pass on the INI file's errors; the
// registry's INI operations give every driver its turn even when one fails,
// then raise the first driver's error again.
#include "foundation/Currency.h"
#include "foundation/DateTime.h"

#include <QString>

#include <memory>
#include <vector>

class TMemIniFile;
class TFiscalDevice;

enum TFiscalDeviceDiscountType { fddNone, fddPercent, fddAmount };
enum TFiscalDevicePaymentMode { fdpmCash, fdpmCard, fdpmVoucher, fdpmCheckque, fdpmCredit, fdpmOther };

// One line of a receipt.
struct TFiscalReceiptItemData {
  QString Name;
  Currency Price;
  double Quantity = 0;
  QString UnitType;
  Currency Amount;
  QString TaxRate;
  double Discount = 0;
  TFiscalDeviceDiscountType DiscountType = fddNone;
};

// One payment of a receipt.
struct TFiscalReceiptPaymentItemData {
  TFiscalDevicePaymentMode Mode = fdpmCash;
  QString Name;
  Currency Amount;
};

class TFiscalDeviceHandler {
public:
  // The registry the driver belongs to; it does not own the registry.
  explicit TFiscalDeviceHandler(TFiscalDevice* parent);
  virtual ~TFiscalDeviceHandler() = default;
  TFiscalDeviceHandler(const TFiscalDeviceHandler&) = delete;
  TFiscalDeviceHandler& operator=(const TFiscalDeviceHandler&) = delete;

  const QString& Name() const { return FName; }
  const QString& Header() const { return FHeader; }
  void SetHeader(const QString& value) { FHeader = value; }
  bool PrintFooter() const { return FPrintFooter; }
  void SetPrintFooter(bool value) { FPrintFooter = value; }
  const QString& Footer() const { return FFooter; }
  void SetFooter(const QString& value) { FFooter = value; }
  bool PrintSystemNumber() const { return FPrintSystemNumber; }
  void SetPrintSystemNumber(bool value) { FPrintSystemNumber = value; }
  bool Initialized() const { return FInitialized; }
  bool Available() const { return FAvailable; }
  TDateTime LastReceiptDateTime() const { return FLastReceiptDateTime; }
  qint32 LastReceiptNumber() const { return FLastReceiptNumber; }
  qint32 LastError() const { return GetLastError(); }
  QString LastErrorMessage() const { return GetLastErrorMessage(); }
  qint32 TaxRateCount() const { return GetTaxRateCount(); }
  bool Connected() const { return GetConnected(); }
  TDateTime CurrentClock() const { return GetCurrentClock(); }

  virtual qint32 GetLastError() const = 0;
  virtual QString GetLastErrorMessage() const = 0;
  virtual qint32 GetTaxRateCount() const = 0;
  virtual double GetTaxRates(qint32 index) const = 0;
  virtual QString GetTaxRateNames(qint32 index) const = 0;
  virtual bool GetConnected() const = 0;
  virtual TDateTime GetCurrentClock() const = 0;
  // Keys "Header" and "Footer" (escaped by TAppSettingsBase::EncodeSpecialChars),
  // "PrintFooter" and "PrintSystemNumber" of the driver's own section.
  virtual void WriteToIni(TMemIniFile& ini) const;
  // The same keys, with the current values as defaults.
  virtual void ReadFromIni(const TMemIniFile& ini);
  virtual bool Initialize() = 0;
  virtual bool ExecuteSetup() = 0;
  virtual bool OpenReceipt() = 0;
  virtual bool ReceiptIsOpen() = 0;
  virtual bool AddReceiptItem(const TFiscalReceiptItemData& data) = 0;
  virtual bool AddPaymentItem(const TFiscalReceiptPaymentItemData& data) = 0;
  virtual bool SetSystemNumber(const QString& number) = 0;
  virtual bool AbortReceipt() = 0;
  virtual bool CloseReceipt() = 0;
  virtual bool Connect() = 0;
  virtual bool Disconnect() = 0;
  virtual bool ProgramHeader(const QString& headerValue, qint32 headerIndex, qint32 headerOptions) = 0;
  virtual bool ReadVersion(QString& device, QString& version) = 0;
  // Makes this driver its registry's active one.
  virtual void Activate();

protected:
  TFiscalDevice* FParent = nullptr;
  QString FName;            // set by the concrete driver
  QString FIniSectionName;  // set by the concrete driver
  QString FSystemNumber;
  QString FHeader;
  bool FPrintFooter = false;
  QString FFooter;
  bool FPrintSystemNumber = false;
  bool FInitialized = false;
  bool FAvailable = false;
  TDateTime FLastReceiptDateTime = 0;
  qint32 FLastReceiptNumber = 0;
};

class TFiscalDevice {
public:
  TFiscalDevice() = default;
  virtual ~TFiscalDevice() = default;
  TFiscalDevice(const TFiscalDevice&) = delete;
  TFiscalDevice& operator=(const TFiscalDevice&) = delete;

  int HandlerCount() const { return GetHandlerCount(); }
  TFiscalDeviceHandler* ActiveHandler() const { return FActiveHandler; }

  // The driver at the index, or none.
  virtual TFiscalDeviceHandler* GetHandlers(int index) const;
  virtual int GetHandlerCount() const;
  // Accepted for a registered driver or none; any other leaves the active one.
  virtual void SetActiveHandler(TFiscalDeviceHandler* handler);
  // The registry owns the driver from now on.
  virtual void RegisterHandler(std::unique_ptr<TFiscalDeviceHandler> handler);
  virtual void WriteAllToIni(TMemIniFile& ini) const;
  virtual void ReadAllFromIni(const TMemIniFile& ini);
  // The first driver whose name equals `name` exactly, or none.
  virtual TFiscalDeviceHandler* FindHandlerByName(const QString& name) const;

private:
  std::vector<std::unique_ptr<TFiscalDeviceHandler>> FHandlers;
  TFiscalDeviceHandler* FActiveHandler = nullptr;
};

// The registry of the program, created on the first call.
TFiscalDevice* FiscalDevice();
// Frees the registry and its drivers and creates a new, empty one.
void RecreateFiscalDevice();
