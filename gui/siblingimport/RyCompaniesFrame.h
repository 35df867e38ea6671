#pragma once
// TRyCompaniesFrame: the companies of the sibling invoicing program, read
// from its own multi-company index ("multistorage.info" in its program
// folder) and its company folders under the common data folder. The first
// item stands for the program's single-company data in its program folder;
// the others are the companies, with the index's selected company chosen
// when the index keeps several. Without a sibling program folder in the
// settings (or one that does not exist) the list is empty and disabled.
// Reading the companies creates no folder. The frame owns its storage
// object. Nothing here throws.
#include <QFrame>
#include <QString>

#include <memory>

class QComboBox;

namespace Multistorage {
class TMultiStorage;
}  // namespace Multistorage

class TRyCompaniesFrame : public QFrame {
  Q_OBJECT
public:
  explicit TRyCompaniesFrame(QWidget* parent = nullptr);
  ~TRyCompaniesFrame() override;

  // The data folder of the chosen company; empty when none is chosen.
  virtual QString GetCompanyDirectory() const;
  virtual void ReloadCompanies();

  // The folder under which the sibling program keeps its company folders:
  // the common data folder followed by the program's name.
  static QString SiblingDataRoot();

  QComboBox* CBCompany = nullptr;

private:
  std::unique_ptr<Multistorage::TMultiStorage> FStorage;
};
