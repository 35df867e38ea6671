/*
 * Lets the user pick several dictionary captions in a list and turns the choice into one integer
 * for the cell. The row and column must be set before the window is shown: FormShow reads the cell
 * through them and BOKClick writes back through them. List lines and dictionary records are
 * matched by position, so the dictionary must keep its order while the window is open. Cancel only
 * sets the modal result.
 */
#include "gui/framework/grid/SmartListMultiSelWnd.h"

#include "foundation/DesignFont.h"
#include "gui/framework/grid/SmartListView.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TSmartListEditDialog::TSmartListEditDialog(QWidget* parent)
  : TBaseForm(parent)
{
  InitForm();
}

TSmartListMultiSelWnd::TSmartListMultiSelWnd(QWidget* parent)
  : TSmartListEditDialog(parent)
{
  // Must precede ConnectEvents, which needs the buttons to exist.
  CreateComponents();
  ConnectEvents();
  InitForm();
}

void TSmartListMultiSelWnd::CreateComponents()
{
  setWindowFlag(Qt::Tool);
  ListBox = MakeComponent<QListWidget>(this, "ListBox");
  ListBox->setSelectionMode(QAbstractItemView::MultiSelection);
  ListBox->setFont(DesignPixelFont(QStringLiteral("Arial"), 11));
  QPalette palette = ListBox->palette();
  palette.setColor(QPalette::Text, QColor(0, 0, 128));
  ListBox->setPalette(palette);
  BOK = MakeComponent<QPushButton>(this, "BOK");
  BOK->setText(QStringLiteral("BOK"));
  BCancel = MakeComponent<QPushButton>(this, "BCancel");
  BCancel->setText(QStringLiteral("BCancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BOK);
  buttons->addWidget(BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListBox, 1);
  layout->addLayout(buttons);
  resize(200, 200);
}

void TSmartListMultiSelWnd::ConnectEvents()
{
  connect(BOK, &QPushButton::clicked, this, &TSmartListMultiSelWnd::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &TSmartListMultiSelWnd::BCancelClick);
}

void TSmartListMultiSelWnd::FormShow()
{
  TSmartListColumn* column = Column();
  TSmartListItem* item = Item();
  ListBox->clear();
  if (!column || !item) return;
  setWindowTitle(column->Caption());
  const TSmartListDictionary& dictionary = column->Dictionary();
  const auto value = static_cast<std::int32_t>(item->Values(column->Index()).AsInt64());
  for (int i = 0; i < dictionary.Count(); ++i) {
    auto* line = new QListWidgetItem(dictionary.Captions(i), ListBox);
    // Works only because the constructor above has already put the line into the list, where Qt
    // keeps the selection.
    line->setSelected((value & dictionary.Ids(i)) > 0);
  }
}

void TSmartListMultiSelWnd::BOKClick()
{
  TSmartListColumn* column = Column();
  TSmartListItem* item = Item();
  if (column && item) {
    const int index = column->Index();
    // Starting from 0 makes the sum below independent of the old value. Lines with ids 1 and 4
    // take the cell from 0 to 1 to 5, and each step is a separate SetValues call with its own
    // notifications.
    item->SetValues(index, 0);
    const TSmartListDictionary& dictionary = column->Dictionary();
    for (int i = 0; i < ListBox->count() && i < dictionary.Count(); ++i) {
      if (!ListBox->item(i)->isSelected()) continue;
      item->SetValues(index, static_cast<int>(item->Values(index).AsInt64() + dictionary.Ids(i)));
    }
  }
  SetModalResult(mrOk);
}

void TSmartListMultiSelWnd::BCancelClick() { SetModalResult(mrCancel); }
