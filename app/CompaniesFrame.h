#pragma once
// TCompaniesFrame: the drop-down list of the companies of the multi-company
// storage (objectName "CompaniesFrame"). Each entry shows a company's
// description and carries its item; the list follows the storage's order.
#include <QFrame>

class QComboBox;

namespace Multistorage {
class TMultiStorageItem;
}

class TCompaniesFrame : public QFrame {
  Q_OBJECT
public:
  explicit TCompaniesFrame(QWidget* parent = nullptr);

  // The item of the selected entry; null when none is selected.
  Multistorage::TMultiStorageItem* GetSelectedItem() const;
  // Lists every company of the storage and selects the active one.
  void Reload();
  // Rewrites each entry from its item's description; the selection stays.
  void RefreshTexts();
  void SetEnabled(bool flag);

  QComboBox* CBCompanies = nullptr;

protected:
  // The focus given to the frame goes on to the list.
  void focusInEvent(QFocusEvent* event) override;
};
