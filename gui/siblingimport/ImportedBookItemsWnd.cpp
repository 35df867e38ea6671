#include "gui/siblingimport/ImportedBookItemsWnd.h"

#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/dialogs/DialogControls.h"
#include "gui/siblingimport/ImportedBookItemsFrame.h"
#include "ledger/BookItem.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TImportedBookItemsWnd::TImportedBookItemsWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  CreateComponents();
  ConnectEvents();
  InitForm();
}

void TImportedBookItemsWnd::CreateComponents()
{
  TopPanel = MakeComponent<QFrame>(this, "TopPanel");
  LInfo = MakeComponent<QLabel>(TopPanel, "LInfo");
  LInfo->setWordWrap(true);
  auto* top = new QVBoxLayout(TopPanel);
  top->addWidget(LInfo);

  ImportedBookItemsFrame = new TImportedBookItemsFrame(this);

  BottomPanel = MakeComponent<QFrame>(this, "BottomPanel");
  QHBoxLayout* bottom = DialogControls::MakeButtonRow(BottomPanel, BImport, "BImport", BCancel, DialogControls::TRowEnter::Standard);
  bottom->setContentsMargins(0, 0, 0, 0);
  BottomPanel->setLayout(bottom);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TopPanel);
  layout->addWidget(ImportedBookItemsFrame, 1);
  layout->addWidget(BottomPanel);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);
  resize(1320, 600);
  setTabOrder(ImportedBookItemsFrame, BImport);
  setTabOrder(BImport, BCancel);
}

void TImportedBookItemsWnd::ConnectEvents()
{
  connect(BImport, &QPushButton::clicked, this, &TImportedBookItemsWnd::BImportClick);
  connect(BCancel, &QPushButton::clicked, this, &TImportedBookItemsWnd::BCancelClick);
  ImportedBookItemsFrame->OnMultiCheck = [this](TObjectsFrame*) { FrameMultiCheck(); };
  ImportedBookItemsFrame->OnValueChanged = [this](TObjectsFrame*, TBasicDataObject*, int) { FrameValueChanged(); };
}

void TImportedBookItemsWnd::FrameMultiCheck()
{
  UpdateButtons();
}

void TImportedBookItemsWnd::UpdateButtons()
{
  BImport->setEnabled(GetCheckedCount() > 0);
}

void TImportedBookItemsWnd::FrameValueChanged()
{
  UpdateButtons();
}

int TImportedBookItemsWnd::GetCheckedCount() const
{
  return ImportedBookItemsFrame->GetCheckedCount();
}

void TImportedBookItemsWnd::LoadItems()
{
  ImportedBookItemsFrame->SetObjectList(FItems);
  ImportedBookItemsFrame->RefreshRows();
  UpdateButtons();
}

bool TImportedBookItemsWnd::IsItemChecked(Zkdataspace::TBookItem* AItem) const
{
  return ImportedBookItemsFrame->IsObjectChecked(AItem);
}

void TImportedBookItemsWnd::FormActivate()
{
  TBaseForm::FormActivate();
  ImportedBookItemsFrame->ArrangeRows();
}

void TImportedBookItemsWnd::BImportClick()
{
  if (CautiousConfirmMsg(VRT_LngStrW("IMPORTEDBOOKITEMSWNDMESSAGES", "ImportPrompt"))) SetModalResult(mrOk);
}

void TImportedBookItemsWnd::BCancelClick()
{
  SetModalResult(mrCancel);
}
