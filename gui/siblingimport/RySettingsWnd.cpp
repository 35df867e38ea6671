/*
 * Shows one settings page above OK and Cancel buttons. SetPage has to hand the page over first;
 * after that FormShow fills it at each showing, and only OK stores what it holds. Without a page
 * the window still opens, and OK merely closes it.
 */
#include "gui/siblingimport/RySettingsWnd.h"

#include "foundation/GuiTalvero.h"
#include "gui/framework/dialogs/DialogControls.h"
#include "gui/framework/settings/AppSettingsFrame.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TRySettingsWnd::TRySettingsWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  CreateComponents();
  ConnectEvents();
  InitForm();
}

void TRySettingsWnd::CreateComponents()
{
  Panel = MakeComponent<QFrame>(this, "Panel");
  auto* panel = new QVBoxLayout(Panel);
  panel->setContentsMargins(0, 0, 0, 0);
  QHBoxLayout* buttons = DialogControls::MakeButtonRow(this, BOK, "BOK", BCancel, DialogControls::TRowEnter::Standard);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Panel, 1);
  layout->addLayout(buttons);
  // Wide enough for a folder path and the page's introduction in a few lines.
  setMinimumWidth(480);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void TRySettingsWnd::ConnectEvents()
{
  connect(BOK, &QPushButton::clicked, this, &TRySettingsWnd::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &TRySettingsWnd::BCancelClick);
}

// The first page stays for good: a null or a second page is ignored. Panel becomes its parent, so
// Qt deletes the page with the window.
void TRySettingsWnd::SetPage(TAppSettingsFrame* page)
{
  if (page == nullptr || FPage != nullptr) return;
  FPage = page;
  page->setParent(Panel, Qt::Widget);
  Panel->layout()->addWidget(page);
  // setParent hides a widget, so the page has to be shown again.
  page->setVisible(true);
  // The buttons exist before the page does, so without this Tab would reach them first.
  setTabOrder(page, BOK);
  setTabOrder(BOK, BCancel);
}

void TRySettingsWnd::OnShellLoaded()
{
  if (FPage != nullptr && VRT_UpdateMe) VRT_UpdateMe(FPage);
}

void TRySettingsWnd::FormShow()
{
  TBaseForm::FormShow();
  if (FPage != nullptr) FPage->LoadSettings();
}

void TRySettingsWnd::BOKClick()
{
  // Saved before the result is set: if saving throws, the window does not report mrOk.
  if (FPage != nullptr) FPage->SaveSettings();
  SetModalResult(mrOk);
}

void TRySettingsWnd::BCancelClick()
{
  // Nothing is undone here; the next FormShow loads the page anew.
  SetModalResult(mrCancel);
}
