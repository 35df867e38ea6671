#include "gui/framework/windows/ProgressWnd.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TProgressWnd::TProgressWnd(QWidget* parent)
  : TBaseForm(parent)
{
  CreateComponents();
  ConnectEvents();
  InitForm();
}

void TProgressWnd::CreateComponents()
{
  LStatus = MakeComponent<QLabel>(this, "LStatus");
  PBProgress = MakeComponent<QProgressBar>(this, "PBProgress");
  PBProgress->setRange(0, 100);
  PBProgress->setTextVisible(false);
  PBProgress->setValue(0);
  BAbort = MakeComponent<QPushButton>(this, "BAbort");
  BAbort->setText(QStringLiteral("BAbort"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BAbort);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LStatus);
  layout->addWidget(PBProgress);
  layout->addLayout(buttons);
  setWindowTitle(QStringLiteral("ProgressWnd"));
  setMinimumWidth(360);
}

void TProgressWnd::ConnectEvents()
{
  connect(BAbort, &QPushButton::clicked, this, &TProgressWnd::BAbortClick);
}

void TProgressWnd::SetStatusText(const QString& text)
{
  LStatus->setText(text);
  repaint();
}

void TProgressWnd::SetProgress(int position)
{
  PBProgress->setValue(position);
  repaint();
}

int TProgressWnd::GetProgress() const
{
  return PBProgress->value();
}

QString TProgressWnd::GetStatusText() const
{
  return LStatus->text();
}

void TProgressWnd::ResetProgress()
{
  FAborted = false;
  PBProgress->setValue(0);
  LStatus->clear();
}

void TProgressWnd::FormShow()
{
  PBProgress->setValue(0);
}

void TProgressWnd::BAbortClick()
{
  FAborted = true;
}
