#include "gui/framework/dialogs/RemarksWnd.h"

#include "gui/framework/dialogs/DialogControls.h"
#include "gui/framework/frames/DictionaryMemoFrame.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TRemarksWnd::TRemarksWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  CreateComponents();
  ConnectEvents();
  InitForm();
}

void TRemarksWnd::CreateComponents()
{
  DictFrame = MakeComponent<TDictionaryMemoFrame>(this, "DictFrame");
  LSaved = MakeComponent<QLabel>(this, "LSaved");
  LSaved->setText(QStringLiteral("LSaved"));
  LSaved->setBuddy(DictFrame->CBDictionary);
  MarkNotData(DictFrame->CBDictionary);
  DictFrame->SavedTextsRow()->insertWidget(0, LSaved);
  QHBoxLayout* buttons = DialogControls::MakeButtonRow(this, BOK, "BOK", BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(DictFrame, 1);
  layout->addLayout(buttons);
  setWindowTitle(QStringLiteral("RemarksWnd"));
  resize(420, 240);
}

void TRemarksWnd::ConnectEvents()
{
  connect(BOK, &QPushButton::clicked, this, &TRemarksWnd::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &TRemarksWnd::BCancelClick);
}

void TRemarksWnd::SetText(const QString& text)
{
  DictFrame->SetText(text);
}

QString TRemarksWnd::GetText() const
{
  return DictFrame->GetText();
}

void TRemarksWnd::SetOwnerValue(std::int32_t value)
{
  DictFrame->SetOwnerValue(value);
}

std::int32_t TRemarksWnd::GetOwnerValue() const
{
  return DictFrame->GetOwnerValue();
}

void TRemarksWnd::SetCategory(std::int32_t value)
{
  DictFrame->SetCategory(value);
}

std::int32_t TRemarksWnd::GetCategory() const
{
  return DictFrame->GetCategory();
}

void TRemarksWnd::SaveDictionary()
{
  DictFrame->SaveDictionary();
}

void TRemarksWnd::LoadDictionary()
{
  DictFrame->LoadDictionary();
}

void TRemarksWnd::FormShow()
{
  DictFrame->BackupDictionary();
  FSavedAtStart = SavedTexts();
  DictFrame->setFocus();
}

QStringList TRemarksWnd::SavedTexts() const
{
  QStringList texts;
  for (int i = 0; i < DictFrame->CBDictionary->count(); ++i) texts << DictFrame->CBDictionary->itemText(i);
  return texts;
}

bool TRemarksWnd::WorkChanged()
{
  return TAsksBeforeDropping::WorkChanged() || SavedTexts() != FSavedAtStart;
}

void TRemarksWnd::FormClose(TCloseAction& action)
{
  if (!ClosingWithOk()) DictFrame->RestoreDictionary();
  TAsksBeforeDropping::FormClose(action);
}

void TRemarksWnd::BOKClick()
{
  SetModalResult(mrOk);
}

void TRemarksWnd::BCancelClick()
{
  SetModalResult(mrCancel);
}
