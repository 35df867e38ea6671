#pragma once
// The two filters of the receipt lists, each in a frame that holds it on a
// list's filter panel (the frame owns its window, which fills it):
// - TListPeriodFilterExWnd: the period filter that is always on (its on/off
//   button is hidden; asking it to switch off changes nothing);
// - TProductsFilterWnd: the value filter whose list is sorted and holds each
//   value once, values differing only in letter case counting as one (the
//   first of them in sorted order stays).
#include "gui/filters/ListFilterWnd.h"
#include "gui/filters/ListPeriodFilterWnd.h"

#include <QFrame>

class TListPeriodFilterExWnd : public TListPeriodFilterWnd {
  Q_OBJECT
public:
  explicit TListPeriodFilterExWnd(QWidget* parent = nullptr);
  bool IsFilterOn() const override { return true; }
  void SetFilterOn(bool) override {}
};

class TProductsFilterWnd : public TListFilterWnd {
  Q_OBJECT
public:
  explicit TProductsFilterWnd(QWidget* parent = nullptr);
  // Sorts the values ignoring case, drops those equal to an earlier one
  // but for case, then hands them to the base (`items` is cleaned too).
  void SetItems(QStringList& items) override;
};

class TListPeriodFilterExFrame : public QFrame {
  Q_OBJECT
public:
  explicit TListPeriodFilterExFrame(QWidget* parent = nullptr);
  TListPeriodFilterExWnd* GetFilterWnd() const { return FFilterWnd; }

private:
  TListPeriodFilterExWnd* FFilterWnd = nullptr;
};

class TProductsFilterFrame : public QFrame {
  Q_OBJECT
public:
  explicit TProductsFilterFrame(QWidget* parent = nullptr);
  TProductsFilterWnd* GetFilterWnd() const { return FFilterWnd; }

private:
  TProductsFilterWnd* FFilterWnd = nullptr;
};
