#include "gui/framework/dialogs/ValueWnd.h"

#include "gui/framework/dialogs/DialogControls.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TValueWnd* ValueWnd = nullptr;

TValueWnd::TValueWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  CreateComponents();
  ConnectEvents();
  InitForm();
}

void TValueWnd::CreateComponents()
{
  EValue = MakeComponent<QLineEdit>(this, "EValue");
  EValue->setMinimumWidth(300);
  QHBoxLayout* buttons = DialogControls::MakeButtonRow(this, BOK, "BOK", BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(EValue);
  layout->addLayout(buttons);
  setWindowTitle(QStringLiteral("ValueWnd"));
}

void TValueWnd::ConnectEvents()
{
  connect(EValue, &QLineEdit::textChanged, this, &TValueWnd::EValueChange);
  connect(BOK, &QPushButton::clicked, this, &TValueWnd::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &TValueWnd::BCancelClick);
  SetOnKeyDown(EValue, [this](int& key, Qt::KeyboardModifiers shift) { EValueKeyDown(key, shift); });
}

QString TValueWnd::GetValue() const
{
  return EValue->text().trimmed();
}

void TValueWnd::SetValue(const QString& text)
{
  EValue->setText(text);
}

void TValueWnd::UpdateButtons()
{
  BOK->setEnabled(!GetValue().isEmpty() || FAllowEmpty);
}

void TValueWnd::SetAllowEmpty(bool value)
{
  FAllowEmpty = value;
  UpdateButtons();
}

void TValueWnd::FormShow()
{
  EValue->setFocus();
  UpdateButtons();
  TAsksBeforeDropping::FormShow();
}

void TValueWnd::EValueChange()
{
  UpdateButtons();
}

void TValueWnd::EValueKeyDown(int& key, Qt::KeyboardModifiers)
{
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  if (BOK->isEnabled()) BOKClick();
  key = 0;
}

void TValueWnd::BOKClick()
{
  SetModalResult(mrOk);
}

void TValueWnd::BCancelClick()
{
  SetModalResult(mrCancel);
}
