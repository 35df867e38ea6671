#include "gui/filters/FileReportWnd.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFileReportWnd::TFileReportWnd(QWidget* parent)
  : TExportReportBaseWnd(parent)
{
  CreateComponents();
  InitForm();
}

void TFileReportWnd::CreateComponents()
{
  MakeTitleGroup(this);
  MakeRangeGroup(this);
  MakeColumnsGroup(this);
  ButtonsPanel = MakeComponent<QWidget>(this, "ButtonsPanel");
  MakeFileGroup(ButtonsPanel);
  BSave = MakeButton(ButtonsPanel, "BSave", true);
  BClose = MakeButton(ButtonsPanel, "BClose");

  FButtonRow = new QHBoxLayout;
  FButtonRow->addStretch();
  FButtonRow->addWidget(BSave);
  FButtonRow->addWidget(BClose);
  FPanelLayout = new QVBoxLayout(ButtonsPanel);
  FPanelLayout->setContentsMargins(0, 0, 0, 0);
  FPanelLayout->addWidget(GBFile);
  FPanelLayout->addLayout(FButtonRow);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GBTitle);
  layout->addWidget(GBRange);
  layout->addWidget(GBColumns);
  layout->addWidget(ButtonsPanel);

  connect(BSave, &QPushButton::clicked, this, [this] { BSaveClick(); });
  connect(BClose, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  connect(SBFile, &QToolButton::clicked, this, [this] { AskFileName(FDefaultExt); });
}

void TFileReportWnd::FormShow()
{
  PrepareShowing();
  ETitle->setFocus();
}

void TFileReportWnd::BSaveClick()
{
  SetModalResult(mrOk);
}

void TFileReportWnd::UpdateButtons()
{
  BSave->setEnabled(AnyColumnTicked() && !TrimmedFileName().isEmpty());
}

int TFileReportWnd::GetSelectedRowsOnly() const
{
  return RangeSelectedOnly();
}

void TFileReportWnd::SetSelectedRowsOnly(bool selectedOnly)
{
  ChooseRange(selectedOnly);
}

QString TFileReportWnd::GetTitle() const
{
  return ETitle->text();
}

void TFileReportWnd::SetTitle(const QString& title)
{
  ETitle->setText(title);
}

QString TFileReportWnd::GetFileName() const
{
  return TrimmedFileName();
}

void TFileReportWnd::SetFileName(const QString& fileName)
{
  EFile->setText(fileName);
}

bool TFileReportWnd::GetShowSaved() const
{
  return CBShowSaved->isChecked();
}
