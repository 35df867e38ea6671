#pragma once
// TAppSettingsWndBase: a dialog of settings pages: the page titles listed on
// the left, the chosen page under its title on the right, OK and Cancel
// below. OK asks every page to validate and saves every page only when all
// agree; a refusing page is shown and the window stays open. Cancel saves
// nothing. Each showing reloads every page from the settings.
//
// Every way out but OK (Cancel, Escape, the close box) drops what was
// changed since the showing only after the question every dialog that takes
// typing asks (TAsksBeforeDropping), No the default: No keeps the window
// open with what was typed. Nothing changed: no question.
//
// A derived window makes its pages in CreatePages (owned by ContentPanel,
// added with AddPage) and ends its constructor with InitPages(), since a
// base class cannot reach a derived class's code while it is being built.
// FPages only orders the pages. Section [APPSETTINGSWNDBASE] for the base's
// own components.
#include "foundation/BaseForm.h"
#include "gui/framework/edit/DiscardAskingForm.h"

#include <QList>

class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TAppSettingsFrame;

class TAppSettingsWndBase : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TAppSettingsWndBase(QWidget* parent = nullptr);

  // The page of the chosen list item, or null.
  virtual TAppSettingsFrame* GetSelectedPage() const;
  // Chooses and shows the page; nothing for a page that is not in the window.
  virtual void SelectPage(TAppSettingsFrame* page);
  virtual void AddPage(TAppSettingsFrame* page, bool selected);
  // The first page that refuses is chosen and false returned.
  virtual bool ValidatePages();
  virtual void RebuildPagesList();
  virtual void CreatePages() = 0;
  virtual void DeletePages();
  // OK: validate every page, then save every page, then close with OK.
  virtual void ApplySettings();
  // Null at or beyond the count.
  virtual TAppSettingsFrame* GetPage(int index) const;
  virtual int GetPageCount() const;
  // Whether a page shows or holds something else than at the showing.
  bool PagesChanged() const;

  void OnShellLoaded() override;

  QFrame* Panel1 = nullptr;
  QFrame* Bevel1 = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;
  QTreeWidget* PagesList = nullptr;
  QFrame* ContentPanel = nullptr;
  QLabel* TitlePanel = nullptr;

protected:
  // The end of a derived window's constructor: makes the pages and shows the
  // chosen one.
  void InitPages();
  void FormShow() override;
  bool WorkChanged() override { return PagesChanged(); }

  QList<TAppSettingsFrame*> FPages;

private:
  void CreateComponents();
  void ConnectEvents();
  void PagesListSelectItem();
  void FitPagesList();
  void BOKClick();
  void BCancelClick();
  QTreeWidgetItem* AddListItem(TAppSettingsFrame* page);
};
