#include "gui/ledger/ReceiptListFilters.h"

#include "foundation/TextOrder.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QSet>
#include <QToolButton>

#include <algorithm>

namespace {

// The window fills the frame and goes with it.
template <class TWnd>
TWnd* EmbedFilter(QFrame& frame)
{
  auto* window = new TWnd(&frame);
  auto* layout = new QHBoxLayout(&frame);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(window);
  frame.setFocusProxy(window);
  return window;
}

}  // namespace

TListPeriodFilterExWnd::TListPeriodFilterExWnd(QWidget* parent)
  : TListPeriodFilterWnd(parent)
{
  setObjectName(QStringLiteral("ListPeriodFilterExWnd"));
  SBCheck->hide();
  CBMonths->setMinimumContentsLength(20);
}

TProductsFilterWnd::TProductsFilterWnd(QWidget* parent)
  : TListFilterWnd(parent)
{
  setObjectName(QStringLiteral("ProductsFilterWnd"));
}

void TProductsFilterWnd::SetItems(QStringList& items)
{
  // Each name once, whatever its letter case (its first spelling), in the
  // program's text order.
  const QLocale locale;
  QSet<QString> seen;
  QStringList distinct;
  for (const QString& text : items) {
    const QString lower = locale.toLower(text);
    if (seen.contains(lower)) continue;
    seen.insert(lower);
    distinct << text;
  }
  SortByTextOrder(distinct.begin(), distinct.end(), [](const QString& text) { return QStringView(text); });
  items = distinct;
  TListFilterWnd::SetItems(items);
}

TListPeriodFilterExFrame::TListPeriodFilterExFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("ListPeriodFilterExFrame"));
  FFilterWnd = EmbedFilter<TListPeriodFilterExWnd>(*this);
}

TProductsFilterFrame::TProductsFilterFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("ProductsFilterFrame"));
  FFilterWnd = EmbedFilter<TProductsFilterWnd>(*this);
}
