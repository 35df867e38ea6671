// The fiscal device registry and the INI form of a driver's print settings.
#include "foundation/FiscalDevices.h"

#include "foundation/IniFile.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>

namespace {

// A driver that does nothing but carry a name and a section; it can be told
// to fail when its settings are written or read.
class TFakeHandler : public TFiscalDeviceHandler {
public:
  // The failing flag is fixed at construction, so a test picks the broken driver when it registers
  // it.
  TFakeHandler(TFiscalDevice* parent, const QString& name, bool failing = false)
      : TFiscalDeviceHandler(parent), FFailing(failing)
  {
    FName = name;
    // The section is the upper-cased name, so "DriverA" is kept under [DRIVERA]. Two handlers
    // given the same name share a section, which lets a second registry read what the first one
    // wrote.
    FIniSectionName = name.toUpper();
  }

  qint32 GetLastError() const override { return 0; }
  QString GetLastErrorMessage() const override { return {}; }
  qint32 GetTaxRateCount() const override { return 0; }
  double GetTaxRates(qint32) const override { return 0; }
  QString GetTaxRateNames(qint32) const override { return {}; }
  bool GetConnected() const override { return false; }
  TDateTime GetCurrentClock() const override { return 0; }
  void WriteToIni(TMemIniFile& ini) const override
  {
    // Thrown before the base class writes anything, so a failing driver leaves no section of its
    // own behind.
    if (FFailing) throw EFileError("device settings cannot be written");
    TFiscalDeviceHandler::WriteToIni(ini);
  }
  void ReadFromIni(const TMemIniFile& ini) override
  {
    if (FFailing) throw EFileError("device settings cannot be read");
    TFiscalDeviceHandler::ReadFromIni(ini);
  }
  bool Initialize() override { return false; }
  bool ExecuteSetup() override { return false; }
  bool OpenReceipt() override { return false; }
  bool ReceiptIsOpen() override { return false; }
  bool AddReceiptItem(const TFiscalReceiptItemData&) override { return false; }
  bool AddPaymentItem(const TFiscalReceiptPaymentItemData&) override { return false; }
  bool SetSystemNumber(const QString&) override { return false; }
  bool AbortReceipt() override { return false; }
  bool CloseReceipt() override { return false; }
  bool Connect() override { return false; }
  bool Disconnect() override { return false; }
  bool ProgramHeader(const QString&, qint32, qint32) override { return false; }
  bool ReadVersion(QString&, QString&) override { return false; }

private:
  bool FFailing;
};

TEST(FiscalDevice, RegistryKeepsDriversAndOneActive)
{
  // The registry is shared by the whole process, so the test starts from a fresh one; otherwise
  // drivers registered earlier would upset the counts.
  RecreateFiscalDevice();
  TFiscalDevice* device = FiscalDevice();
  EXPECT_EQ(FiscalDevice(), device);
  EXPECT_EQ(device->HandlerCount(), 0);
  EXPECT_EQ(device->ActiveHandler(), nullptr);

  auto first = std::make_unique<TFakeHandler>(device, "DriverA");
  // The plain pointer is taken before the move, which empties the unique_ptr. From then on the
  // registry owns the driver, so driverA must not be used after the registry is recreated below.
  TFiscalDeviceHandler* driverA = first.get();
  device->RegisterHandler(std::move(first));
  device->RegisterHandler(std::make_unique<TFakeHandler>(device, "DriverB"));
  EXPECT_EQ(device->HandlerCount(), 2);
  EXPECT_EQ(device->GetHandlers(0), driverA);
  // With two drivers the valid indexes are 0 and 1; index 2 gives null instead of reading past the
  // end.
  EXPECT_EQ(device->GetHandlers(2), nullptr);
  EXPECT_EQ(device->FindHandlerByName("DriverB"), device->GetHandlers(1));
  // Driver names are compared with letter case, unlike section names in the INI file.
  EXPECT_EQ(device->FindHandlerByName("driverb"), nullptr);

  driverA->Activate();
  EXPECT_EQ(device->ActiveHandler(), driverA);
  // This handler is never registered. Making it active is ignored and driverA stays, while null is
  // accepted and leaves no driver active.
  TFakeHandler stranger(nullptr, "Other");
  device->SetActiveHandler(&stranger);
  EXPECT_EQ(device->ActiveHandler(), driverA);
  device->SetActiveHandler(nullptr);
  EXPECT_EQ(device->ActiveHandler(), nullptr);

  EXPECT_EQ(driverA->LastReceiptNumber(), 0);
  EXPECT_FALSE(driverA->Initialized());
  EXPECT_FALSE(driverA->PrintFooter());
  RecreateFiscalDevice();
  EXPECT_EQ(FiscalDevice()->HandlerCount(), 0);
}

TEST(FiscalDevice, PrintSettingsRoundTripAndAFailingDriverIsReportedAfterTheOthers)
{
  TFiscalDevice device;
  auto handler = std::make_unique<TFakeHandler>(&device, "DriverA");
  TFakeHandler* driverA = handler.get();
  // The broken driver is registered before the good one. If its exception ended the loop at once,
  // DriverA would never be written and the section check below would fail.
  device.RegisterHandler(std::make_unique<TFakeHandler>(&device, "Broken", true));
  device.RegisterHandler(std::move(handler));
  // The outer blanks, quotes and line break would not survive as a plain INI value, which is
  // trimmed and has its line breaks turned to blanks. Reading back the exact text shows that the
  // driver's settings are stored in a form that keeps them.
  driverA->SetHeader(" Sklep \"Pod Lipą\"\nul. Długa 1 ");
  driverA->SetFooter(QString::fromUtf8("Dzi\xC4\x99kujemy \xC3\xBA"));
  driverA->SetPrintFooter(true);
  driverA->SetPrintSystemNumber(true);

  TMemIniFile ini;
  EXPECT_THROW(device.WriteAllToIni(ini), EFileError);
  EXPECT_EQ(ini.ReadSections(), QStringList({"DRIVERA"}));
  // Keys are listed in the order they were written, so this also fixes the order in which a driver
  // writes its settings.
  EXPECT_EQ(ini.ReadSection("DRIVERA"), QStringList({"Header", "PrintFooter", "Footer", "PrintSystemNumber"}));

  TFiscalDevice other;
  other.RegisterHandler(std::make_unique<TFakeHandler>(&other, "Broken", true));
  other.RegisterHandler(std::make_unique<TFakeHandler>(&other, "DriverA"));
  TMemIniFile reread;
  // The settings travel as text, so the second registry reads what a file would hold and not
  // values still in memory.
  reread.SetText(ini.GetText());
  // Broken comes first here too: the exception arrives after DriverA has been read, as the checks
  // on its settings show.
  EXPECT_THROW(other.ReadAllFromIni(reread), EFileError);
  const TFiscalDeviceHandler* back = other.FindHandlerByName("DriverA");
  EXPECT_EQ(back->Header(), " Sklep \"Pod Lipą\"\nul. Długa 1 ");
  EXPECT_EQ(back->Footer(), QString::fromUtf8("Dzi\xC4\x99kujemy \xC3\xBA"));
  EXPECT_TRUE(back->PrintFooter());
  EXPECT_TRUE(back->PrintSystemNumber());
}

} // namespace
