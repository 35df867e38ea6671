#include "gui/framework/lists/ListMultifilterPickerWnd.h"

#include "foundation/GuiTalvero.h"
#include "gui/framework/lists/MultifilterDict.h"

#include <QGuiApplication>
#include <QPointer>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

TListMultifilterPickerWnd::TListMultifilterPickerWnd(QWidget* parent)
  : TBaseForm(parent)
{
  CreateComponents();
  ConnectEvents();
  InitForm();
}

void TListMultifilterPickerWnd::CreateComponents()
{
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Filter"));
  setMinimumSize(264, 200);
  resize(264, 240);
  List = MakeComponent<QListWidget>(this, "List");
  List->setSelectionMode(QAbstractItemView::NoSelection);
  List->setUniformItemSizes(true);
  // The only column follows the window's width; long values are shortened.
  List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  List->setTextElideMode(Qt::ElideRight);
  QPalette palette = List->palette();
  palette.setColor(QPalette::Text, Qt::darkBlue);
  List->setPalette(palette);
  BAll = MakeComponent<QPushButton>(this, "BAll");
  BNone = MakeComponent<QPushButton>(this, "BNone");
  BOK = MakeComponent<QPushButton>(this, "BOK");
  BCancel = MakeComponent<QPushButton>(this, "BCancel");
  BAll->setText(QStringLiteral("All"));
  BNone->setText(QStringLiteral("None"));
  BOK->setText(QStringLiteral("OK"));
  BCancel->setText(QStringLiteral("Cancel"));
  BOK->setDefault(true);
  for (QPushButton* button : {BAll, BNone}) button->setAutoDefault(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(List, 1);
  auto* rows = new QHBoxLayout;
  rows->addWidget(BAll);
  rows->addWidget(BNone);
  rows->addStretch(1);
  auto* closing = new QHBoxLayout;
  closing->addStretch(1);
  closing->addWidget(BOK);
  closing->addWidget(BCancel);
  layout->addLayout(rows);
  layout->addLayout(closing);
  setTabOrder(List, BAll);
  setTabOrder(BAll, BNone);
  setTabOrder(BNone, BOK);
  setTabOrder(BOK, BCancel);
}

void TListMultifilterPickerWnd::ConnectEvents()
{
  connect(BAll, &QPushButton::clicked, this, [this] { SetAllTicks(true); });
  connect(BNone, &QPushButton::clicked, this, [this] { SetAllTicks(false); });
  connect(BOK, &QPushButton::clicked, this, &TListMultifilterPickerWnd::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

void TListMultifilterPickerWnd::LoadItems(TMultifilterDict& dict)
{
  FDict = &dict;
  List->clear();
  for (const TMultifilterDict::TItem& item : dict.Items()) {
    auto* row = new QListWidgetItem(item.Caption, List);
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    row->setCheckState(item.Checked ? Qt::Checked : Qt::Unchecked);
  }
}

void TListMultifilterPickerWnd::SetAllTicks(bool checked)
{
  for (int i = 0; i < List->count(); ++i) List->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TListMultifilterPickerWnd::BOKClick()
{
  if (FDict != nullptr) {
    auto& items = FDict->Items();
    for (int i = 0; i < List->count() && i < static_cast<int>(items.size()); ++i)
      items[static_cast<std::size_t>(i)].Checked = List->item(i)->checkState() == Qt::Checked;
  }
  SetModalResult(mrOk);
}

void TListMultifilterPickerWnd::FormShow()
{
  TBaseForm::FormShow();
  if (FAnchorX != 0 && FAnchorY != 0) {
    int x = std::max(FAnchorX, 0);
    int y = std::max(FAnchorY, 0);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    if (x + width() > desktop.width()) x -= width() - FAnchorWidth;
    if (y + height() > desktop.height()) y -= height() + FAnchorHeight;
    // A button partly off the desktop still leaves the picker whole on it.
    const QSize outer = frameGeometry().size();
    x = std::max(0, std::min(x, desktop.width() - outer.width()));
    y = std::max(0, std::min(y, desktop.height() - outer.height()));
    move(x, y);
  }
  FAnchorX = FAnchorY = FAnchorWidth = FAnchorHeight = 0;
}

TListMultifilterPickerWnd& ListMultifilterPicker()
{
  static QPointer<TListMultifilterPickerWnd> picker;
  if (picker.isNull()) {
    picker = new TListMultifilterPickerWnd(nullptr);
    if (IsGUITalveroLoaded()) VRT_UpdateMe(picker);
  }
  return *picker;
}
