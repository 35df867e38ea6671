/*
 * Runs a settings window whose list on the left chooses which one of several pages is shown on the
 * right. FPages and the list hold the pages in the same order, and each list item also carries its
 * page's pointer. InitPages has the pages created, FormShow loads them all, and OK validates them
 * all before it saves any. Selecting an item, by the user or in code, ends in PagesListSelectItem,
 * which hides the other pages and sets the title.
 */
#include "gui/framework/settings/AppSettingsWndBase.h"

#include "foundation/GuiTalvero.h"
#include "gui/framework/dialogs/DialogControls.h"
#include "gui/framework/settings/AppSettingsFrame.h"
#include "gui/framework/windows/WaitCursor.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>
#include <QVBoxLayout>

// Lets a QVariant hold a page pointer, as the list items do under Qt::UserRole.
Q_DECLARE_METATYPE(TAppSettingsFrame*)

namespace {

TAppSettingsFrame* PageOf(const QTreeWidgetItem* item)
{
  return item ? item->data(0, Qt::UserRole).value<TAppSettingsFrame*>() : nullptr;
}

} // namespace

TAppSettingsWndBase::TAppSettingsWndBase(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  // The widgets must exist before ConnectEvents connects their signals. No page is made here; that
  // waits for InitPages.
  CreateComponents();
  ConnectEvents();
  InitForm();
}

void TAppSettingsWndBase::CreateComponents()
{
  PagesList = MakeComponent<QTreeWidget>(this, "PagesList");
  // It chooses the page shown: no setting.
  MarkNotData(PagesList);
  PagesList->setColumnCount(1);
  PagesList->setHeaderHidden(true);
  PagesList->setRootIsDecorated(false);
  PagesList->setSelectionMode(QAbstractItemView::SingleSelection);
  PagesList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  PagesList->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  FitPagesList();
  TitlePanel = MakeComponent<QLabel>(this, "TitlePanel");
  TitlePanel->setFrameShape(QFrame::StyledPanel);
  TitlePanel->setMargin(4);
  QFont bold = TitlePanel->font();
  bold.setBold(true);
  TitlePanel->setFont(bold);
  ContentPanel = MakeComponent<QFrame>(this, "ContentPanel");
  // AddPage puts each page into this layout. Hidden widgets take no room in it, so the one page
  // shown fills the panel.
  new QVBoxLayout(ContentPanel);
  ContentPanel->layout()->setContentsMargins(0, 0, 0, 0);

  Panel1 = MakeComponent<QFrame>(this, "Panel1");
  Bevel1 = MakeComponent<QFrame>(Panel1, "Bevel1");
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  QHBoxLayout* buttons = DialogControls::MakeButtonRow(Panel1, BOK, "BOK", BCancel);
  auto* bottom = new QVBoxLayout(Panel1);
  bottom->setContentsMargins(0, 0, 0, 0);
  bottom->addWidget(Bevel1);
  bottom->addLayout(buttons);

  auto* right = new QVBoxLayout;
  right->addWidget(TitlePanel);
  right->addWidget(ContentPanel, 1);
  auto* top = new QHBoxLayout;
  top->addWidget(PagesList);
  top->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(Panel1);
  setWindowTitle(QStringLiteral("AppSettingsWndBase"));
  resize(760, 520);
}

void TAppSettingsWndBase::ConnectEvents()
{
  connect(PagesList, &QTreeWidget::itemSelectionChanged, this, &TAppSettingsWndBase::PagesListSelectItem);
  connect(BOK, &QPushButton::clicked, this, &TAppSettingsWndBase::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &TAppSettingsWndBase::BCancelClick);
}

void TAppSettingsWndBase::InitPages()
{
  CreatePages();
  PagesListSelectItem();
  // The single column fills the list; the header is hidden.
  PagesList->header()->setStretchLastSection(true);
}

TAppSettingsFrame* TAppSettingsWndBase::GetSelectedPage() const
{
  const QList<QTreeWidgetItem*> selected = PagesList->selectedItems();
  return selected.isEmpty() ? nullptr : PageOf(selected.front());
}

void TAppSettingsWndBase::SelectPage(TAppSettingsFrame* page)
{
  // A page's index in FPages is also its row in the list. A page that was not added gives -1 and
  // the selection stays as it was.
  const int index = FPages.indexOf(page);
  if (index < 0 || index >= PagesList->topLevelItemCount()) return;
  PagesList->clearSelection();
  QTreeWidgetItem* item = PagesList->topLevelItem(index);
  item->setSelected(true);
  PagesList->setCurrentItem(item);
  PagesListSelectItem();
}

QTreeWidgetItem* TAppSettingsWndBase::AddListItem(TAppSettingsFrame* page)
{
  // Passing the list to the constructor appends the item and makes the list its owner. The title
  // is copied now; OnShellLoaded copies it again after the captions change.
  auto* item = new QTreeWidgetItem(PagesList, QStringList{page->windowTitle()});
  item->setData(0, Qt::UserRole, QVariant::fromValue(page));
  return item;
}

void TAppSettingsWndBase::AddPage(TAppSettingsFrame* page, bool selected)
{
  // The panel becomes the page's parent, and Qt::Widget keeps the page embedded rather than a
  // window of its own.
  page->setParent(ContentPanel, Qt::Widget);
  ContentPanel->layout()->addWidget(page);
  page->hide();
  FPages.append(page);
  QTreeWidgetItem* item = AddListItem(page);
  FitPagesList();
  if (selected) {
    PagesList->clearSelection();
    // This emits the selection signal, so PagesListSelectItem shows the page hidden above.
    item->setSelected(true);
    PagesList->setCurrentItem(item);
  }
}

// Stops at the first page that refuses and brings it to the front, so later pages are not asked
// until that one passes.
bool TAppSettingsWndBase::ValidatePages()
{
  for (TAppSettingsFrame* page : FPages)
    if (!page->ValidateSettings()) {
      SelectPage(page);
      return false;
    }
  return true;
}

void TAppSettingsWndBase::RebuildPagesList()
{
  // Read before the list is cleared, since clearing drops the selection. With the signals blocked,
  // the page on show stays as it is while the items are replaced.
  TAppSettingsFrame* selected = GetSelectedPage();
  const QSignalBlocker quiet(PagesList);
  PagesList->clear();
  for (TAppSettingsFrame* page : FPages) {
    QTreeWidgetItem* item = AddListItem(page);
    if (page == selected) {
      item->setSelected(true);
      PagesList->setCurrentItem(item);
    }
  }
}

// The list goes first, because its items hold plain pointers to the pages. Blocking its signals
// keeps the selection handler from running halfway through.
void TAppSettingsWndBase::DeletePages()
{
  {
    const QSignalBlocker quiet(PagesList);
    PagesList->clear();
  }
  for (TAppSettingsFrame* page : FPages)
    delete page;
  FPages.clear();
  TitlePanel->clear();
}

void TAppSettingsWndBase::ApplySettings()
{
  {
    TWaitCursor wait;
    // Validation of every page comes before the first save: if the third page refuses, the first
    // two are not written either, and the window stays open.
    if (!ValidatePages()) return;
    for (TAppSettingsFrame* page : FPages)
      page->SaveSettings();
  }
  // Reached only when every page has saved; the wait cursor's scope has ended by then.
  SetModalResult(mrOk);
}

TAppSettingsFrame* TAppSettingsWndBase::GetPage(int index) const
{
  return index >= 0 && index < FPages.size() ? FPages[index] : nullptr;
}

int TAppSettingsWndBase::GetPageCount() const
{
  return static_cast<int>(FPages.size());
}

void TAppSettingsWndBase::OnShellLoaded()
{
  // The pages are windows with sections of their own, which the walk over
  // this window's components does not enter.
  for (TAppSettingsFrame* page : FPages)
    if (VRT_UpdateMe) VRT_UpdateMe(page);
  // The order matters: the pages get their new captions first, then the items copy them, the list
  // is fitted to the new texts, and the title follows the selected item.
  for (int i = 0; i < PagesList->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = PagesList->topLevelItem(i);
    if (TAppSettingsFrame* page = PageOf(item)) item->setText(0, page->windowTitle());
  }
  FitPagesList();
  if (const QList<QTreeWidgetItem*> selected = PagesList->selectedItems(); !selected.isEmpty())
    TitlePanel->setText(selected.front()->text(0));
}

void TAppSettingsWndBase::PagesListSelectItem()
{
  // Only the list's current selection counts.
  const QList<QTreeWidgetItem*> selected = PagesList->selectedItems();
  // SelectPage and AddPage clear the selection before they set a new one, which can raise the
  // signal with nothing selected. Returning here leaves the former page on show until the new one
  // is chosen.
  if (selected.isEmpty()) return;
  TAppSettingsFrame* shown = PageOf(selected.front());
  for (TAppSettingsFrame* page : FPages)
    if (page != shown) page->hide();
  if (shown) shown->show();
  TitlePanel->setText(selected.front()->text(0));
}

void TAppSettingsWndBase::FitPagesList()
{
  // One width whatever page is shown: the widest title, the room of a
  // vertical scroll bar and the frame, and never narrower than 180.
  int widest = 0;
  for (int i = 0; i < PagesList->topLevelItemCount(); ++i)
    widest = std::max(widest, PagesList->fontMetrics().horizontalAdvance(PagesList->topLevelItem(i)->text(0)));
  // With a frame of 1 and a scroll bar of 16 this is 2 + 16 + 24 = 42: a widest title of 200 gives
  // 242, one of 100 gives 142 and so the minimum of 180.
  const int chrome = 2 * PagesList->frameWidth() + PagesList->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24;
  PagesList->setFixedWidth(std::max(180, widest + chrome));
}

void TAppSettingsWndBase::FormShow()
{
  FitPagesList();
  TAppSettingsFrame* remembered = GetSelectedPage();
  PagesListSelectItem();
  // Hidden pages are loaded too, because OK validates and saves every page, whether or not the
  // user opened it.
  for (TAppSettingsFrame* page : FPages)
    page->LoadSettings();
  // Selects again the page that was chosen before loading. If none is selected, the first page is
  // taken; without any page nothing happens.
  if (remembered) SelectPage(remembered);
  if (PagesList->topLevelItemCount() > 0 && PagesList->selectedItems().isEmpty())
    SelectPage(GetPage(0));
}

bool TAppSettingsWndBase::PagesChanged() const
{
  // Compares what the controls show first; the pages are asked about changes outside their
  // controls only when that finds none.
  if (Start().ShownChanged(this)) return true;
  return std::any_of(FPages.cbegin(), FPages.cend(),
                     [](const TAppSettingsFrame* page) { return page->ChangedOutsideControls(); });
}

void TAppSettingsWndBase::BOKClick()
{
  ApplySettings();
}

void TAppSettingsWndBase::BCancelClick()
{
  // Closes without calling SaveSettings; in this class only ApplySettings does that.
  SetModalResult(mrCancel);
}
