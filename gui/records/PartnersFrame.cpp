#include "gui/records/PartnersFrame.h"

#include "foundation/GuiTalvero.h"
#include "gui/framework/lists/ListWndParts.h"
#include "gui/records/PartnerWnd.h"
#include "ledger/Partner.h"

#include <QToolButton>

namespace {

enum PartnerColumn { PartnerCheckColumn, PartnerNameColumn, PartnerShareColumn };

constexpr int PartnerOpenImage = 3;

Zkdataspace::TPartner* PartnerOfRow(const TSmartListItem* item)
{
  return item != nullptr ? dynamic_cast<Zkdataspace::TPartner*>(static_cast<TBasicDataObject*>(item->Data)) : nullptr;
}

}  // namespace

TPartnersFrame::TPartnersFrame(QWidget* parent)
  : TRecordItemsFrame(parent, "PartnersFrame", -1)
{
  if (BUp != nullptr) BUp->hide();
  if (BDown != nullptr) BDown->hide();
  SetupColumns();
}

void TPartnersFrame::ObjectToRow(TSmartListItem* AItem)
{
  const Zkdataspace::TPartner* partner = PartnerOfRow(AItem);
  if (partner == nullptr) return;
  AItem->SetValues(PartnerNameColumn, partner->GetFullName());
  AItem->SetValues(PartnerShareColumn, Zkdataspace::PartnerShareText(partner->Share));
}

bool TPartnersFrame::RowToObject(TSmartListItem*, bool)
{
  return true;
}

void TPartnersFrame::SetupColumns()
{
  FListView->BeginUpdate();
  SetShownColumns("PARTNERSFRAME", {{"ColName", Qt::AlignLeft | Qt::AlignVCenter}, {"ColShare", Qt::AlignCenter}});
  if (FListView->UserActions()->Count() == 0) {
    TSmartListUserAction* action = FListView->UserActions()->Add();
    action->ImageIndex = PartnerOpenImage;
    action->OnTrigger = [this](TSmartListView*, TSmartListItem* item, TSmartListUserAction*) {
      EditPartnerFromAction(item);
    };
  }
  FListView->AllowUp = false;
  FListView->AllowDown = false;
  FListView->AllowDelete = false;
  FListView->EndUpdate();
  SetColumnProportions({0.1, 0.7, 0.2});
}

void TPartnersFrame::SetObjectList(TBasicObjectList* AList)
{
  auto* partners = dynamic_cast<Zkdataspace::TPartnersList*>(AList);
  if (AList != nullptr && partners == nullptr) return;
  TObjectsCheckFrame::SetObjectList(partners);
}

TPartnerWnd& TPartnersFrame::Editor() const
{
  return PartnerWindow != nullptr ? *PartnerWindow : *PartnerWnd();
}

bool TPartnersFrame::DoNewObject(TBasicDataObject* AObject)
{
  auto* partner = dynamic_cast<Zkdataspace::TPartner*>(AObject);
  if (partner == nullptr) return false;
  // A new partner was born on no day yet: today's date would be kept by
  // anyone who skips the field.
  partner->BirthDate = 0.0;
  if (!RunPartnerWnd(Editor(), *partner)) return false;
  UncheckAll();
  return true;
}

void TPartnersFrame::EditPartnerFromAction(TSmartListItem* AItem)
{
  EditPartner(AItem);
}

void TPartnersFrame::EditPartner(TSmartListItem* AItem)
{
  Zkdataspace::TPartner* partner = PartnerOfRow(AItem);
  if (partner == nullptr || !RunPartnerWnd(Editor(), *partner)) return;
  {
    const TUpdating updating(*this);
    ObjectToRow(AItem);
  }
  UpdateButtons();
}

void TPartnersFrame::OpenItem(TSmartListItem* AItem)
{
  EditPartner(AItem);
}

QString TPartnersFrame::DeleteQuestion(const QByteArray& key, const std::vector<TSmartListItem*>& rows) const
{
  if (key != "DeleteCheckedConfirm") return TRecordItemsFrame::DeleteQuestion(key, rows);
  return NamedDeleteQuestion("PARTNERSFRAME", "DeletePrompt", RowNames(rows));
}
