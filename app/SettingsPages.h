#pragma once
// The pages of the program's settings window. Each fills its controls from
// Settings() in LoadSettings and writes them back in SaveSettings; only the
// company page asks about what it holds (a NIP that cannot be right). Texts come from each page's own section
// (SETTINGSPAGECOMPANY, ...), which includes the sections of its frames.
#include "app/BookAccountChoice.h"
#include "gui/framework/settings/AppSettingsFrame.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TCompanyFrame;
class TPageLayoutFrame;
class TSeqNoModeFrame;

namespace Zkdataspace {
class TCompany;
}

// The default company data. A NIP that cannot be a Polish one is asked about
// on OK, as the customer and entry editors ask: No keeps the window open on
// the NIP.
class TSettingsPageCompany : public TAppSettingsFrame {
  Q_OBJECT
public:
  explicit TSettingsPageCompany(QWidget* parent = nullptr);
  ~TSettingsPageCompany() override;
  bool ValidateSettings() override;
  void LoadSettings() override;
  void SaveSettings() override;

  QGroupBox* GBCompany = nullptr;
  TCompanyFrame* CompanyFrame = nullptr;

private:
  std::unique_ptr<Zkdataspace::TCompany> FCompany;  // never stored
};

// The ledger's printout layout and the defaults of a new entry: the
// accounts of a sale and of a purchase, their VAT qualifications, the sales
// a purchase serves and the VAT rate.
class TSettingsPageBook : public TAppSettingsFrame {
  Q_OBJECT
public:
  explicit TSettingsPageBook(QWidget* parent = nullptr);
  void LoadSettings() override;
  void SaveSettings() override;

  QGroupBox* GBLayout = nullptr;
  TPageLayoutFrame* BookPageLayoutFrame = nullptr;
  QLabel* LLayoutNote = nullptr;
  QGroupBox* GBDefaultEntry = nullptr;
  // The account choices, made once the ledger windows installed their maker.
  QLabel* LSalesAccount = nullptr;
  QWidget* SalesBookAccountFrame = nullptr;
  QLabel* LPurchaseAccount = nullptr;
  QWidget* PurchaseBookAccountFrame = nullptr;
  // The VAT choices, made once the ledger windows installed their makers.
  QLabel* LSalesVatQualification = nullptr;
  QWidget* SalesVatQualificationFrame = nullptr;
  QLabel* LPurchaseVatQualification = nullptr;
  QWidget* PurchaseVatQualificationFrame = nullptr;
  QLabel* LVatSalesType = nullptr;
  QWidget* VatSalesTypeFrame = nullptr;
  QLabel* LTaxRate = nullptr;
  QComboBox* CBTaxRate = nullptr;

private:
  // Makes the code choices whose maker is installed and that are not made
  // yet.
  void CreateAccountFrames();

  QFormLayout* FEntryForm = nullptr;
  TBookAccountChoice FSalesAccount;
  TBookAccountChoice FPurchaseAccount;
  TBookAccountChoice FSalesVatQualification;
  TBookAccountChoice FPurchaseVatQualification;
  TBookAccountChoice FVatSalesType;
};

// Numbering of the documents made here and their printout layout.
class TSettingsPageDocuments : public TAppSettingsFrame {
  Q_OBJECT
public:
  explicit TSettingsPageDocuments(QWidget* parent = nullptr);
  void LoadSettings() override;
  void SaveSettings() override;
  // The templates window was left with OK since the page was loaded.
  bool ChangedOutsideControls() const override;
  virtual void UpdateButtons();
  void SeqNoModeChanged();
  void BSerialNoTemplatesClick();

  QGroupBox* GBNumbering = nullptr;
  TSeqNoModeFrame* SeqNoModeFrame = nullptr;
  QPushButton* BSerialNoTemplates = nullptr;
  QGroupBox* GBLayout = nullptr;
  TPageLayoutFrame* InternalReceiptPageLayoutFrame = nullptr;

private:
  bool FTemplatesEdited = false;
};

// The declaring person of the VAT-7 returns.
class TSettingsPageDeclarations : public TAppSettingsFrame {
  Q_OBJECT
public:
  explicit TSettingsPageDeclarations(QWidget* parent = nullptr);
  void LoadSettings() override;
  void SaveSettings() override;

  QGroupBox* GBVat7 = nullptr;
  QLabel* LVat7TaxOffice = nullptr;
  QLineEdit* EVat7TaxOffice = nullptr;
  QLabel* LVat7Person = nullptr;
  QLabel* LVat7FirstName = nullptr;
  QLineEdit* EVat7FirstName = nullptr;
  QLabel* LVat7LastName = nullptr;
  QLineEdit* EVat7LastName = nullptr;
  QLabel* LVat7Phone = nullptr;
  QLineEdit* EVat7Phone = nullptr;
};

// The printout layouts of the fixed assets and the equipment records.
class TSettingsPageRecords : public TAppSettingsFrame {
  Q_OBJECT
public:
  explicit TSettingsPageRecords(QWidget* parent = nullptr);
  void LoadSettings() override;
  void SaveSettings() override;

  QGroupBox* GBFixedAssets = nullptr;
  TPageLayoutFrame* FixedAssetsPageLayoutFrame = nullptr;
  QGroupBox* GBEquipment = nullptr;
  TPageLayoutFrame* EquipmentPageLayoutFrame = nullptr;
};

// The automatic backup and the automatic customer copies.
class TSettingsPageDatabase : public TAppSettingsFrame {
  Q_OBJECT
public:
  explicit TSettingsPageDatabase(QWidget* parent = nullptr);
  void LoadSettings() override;
  void SaveSettings() override;
  void CBDoAutobackupClick();

  QGroupBox* GBAutobackup = nullptr;
  QLabel* LAutobackupInfo = nullptr;
  QCheckBox* CBDoAutobackup = nullptr;
  QCheckBox* CBCompressAutobackup = nullptr;
  QLabel* LAutobackupNote = nullptr;
  QGroupBox* GBUpdates = nullptr;
  QCheckBox* CBCustomersAutoSave = nullptr;
};
