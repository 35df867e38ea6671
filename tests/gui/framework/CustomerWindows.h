#pragma once
// Two small windows built on the framework the way the program's windows
// are, over the real customers query of the ledger store: a customers list
// (query 24, id column 201 hidden) and a customer edit window with a name
// that must not be empty.
#include "datacore/SelectQuery.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/ObjectBaseWnd.h"
#include "gui/framework/lists/ObjectListBaseWndEx.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "ledger/Customer.h"
#include "ledger/ZkObjectTypes.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace FrameworkTest {

constexpr std::int32_t CustomerIdColumn = 201;
constexpr std::int32_t CustomerNameColumn = 202;

class TTestCustomerWnd : public TObjectBaseWndEx {
  Q_OBJECT
public:
  explicit TTestCustomerWnd(QWidget* parent = nullptr) : TObjectBaseWndEx(parent)
  {
    FObjectType = Zkdataspace::ZkType::Customer;
    FCaption = QStringLiteral("Kontrahent");
    EName = MakeComponent<QLineEdit>(this, "EName");
    EVatId = MakeComponent<QLineEdit>(this, "EVatId");
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout();
    fields->addRow(QStringLiteral("Nazwa:"), EName);
    fields->addRow(QStringLiteral("NIP:"), EVatId);
    layout->addLayout(fields);
    layout->addWidget(ButtonsPanel());
    InitForm();
  }

  Zkdataspace::TCustomer* Customer() const { return dynamic_cast<Zkdataspace::TCustomer*>(FObject); }

  void ObjectToControls() override
  {
    EName->setText(Customer() != nullptr ? Customer()->Name.AsString() : QString());
    EVatId->setText(Customer() != nullptr ? Customer()->VatId.AsString() : QString());
  }
  bool ControlsToObject(bool validate) override
  {
    if (Customer() == nullptr) return false;
    if (validate && EName->text().trimmed().isEmpty()) {
      WarnMsg(QStringLiteral("name missing"));
      EName->setFocus();
      return false;
    }
    Customer()->Name = EName->text().trimmed();
    Customer()->VatId = EVatId->text().trimmed();
    return true;
  }
  // A new customer is recorded in the customers' dictionary too, which is
  // what the customers list shows.
  bool SaveObject() override
  {
    if (FObjectId != 0 || FEditMode != 1) return TObjectBaseWndEx::SaveObject();
    if (!ControlsToObject(true)) return false;
    const std::uint32_t dictionary = 1;
    FObjectId = FObject->Insert(nullptr, &dictionary);
    ++Inserts;
    return true;
  }

  QLineEdit* EName = nullptr;
  QLineEdit* EVatId = nullptr;
  int Inserts = 0;
};

class TTestCustomersListWnd : public TObjectListBaseWndEx {
  Q_OBJECT
public:
  explicit TTestCustomersListWnd(TObjectBaseWndEx* editWnd = nullptr, QWidget* parent = nullptr)
    : TObjectListBaseWndEx(parent)
  {
    FEditWnd = editWnd;
    FObjectType = Zkdataspace::ZkType::Customer;
    FQuery->SetQueryId(24);
    FQuery->SetOrderMode(0);
    SelectResultFrame->FIdColumn = CustomerIdColumn;
    SelectResultFrame->FHiddenColumns.Include(CustomerIdColumn);
    SelectResultFrame->SetColumnProportions({0.5, 0.3, 0.2});
    setWindowTitle(QStringLiteral("Kontrahenci"));
    InitForm();
  }
};

}  // namespace FrameworkTest
