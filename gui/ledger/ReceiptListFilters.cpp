#include "gui/ledger/ReceiptListFilters.h"

#include <QCollator>
#include <QComboBox>
#include <QHBoxLayout>
#include <QToolButton>

#include <QLocale>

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
  QStringList sorted = items;
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
  QStringList lower;
  lower.reserve(sorted.size());
  const QLocale locale;
  for (const QString& text : sorted) lower << locale.toLower(text);
  items.clear();
  for (qsizetype i = 0; i < sorted.size();) {
    items << sorted.at(i);
    qsizetype next = i + 1;
    while (next < sorted.size() && lower.at(next) == lower.at(i)) ++next;
    i = next;
  }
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
