#pragma once
// The entry templates over the store's templates query: the templates list
// (TBookItemTemplatesListWnd: name, description, column, amount, customer
// and VAT qualification; new templates and clones go to the template editor
// and are stored when it closes with OK) and the pick window with which the
// entries frame makes an entry from a template (TBookItemTemplatesPickWnd:
// one row choosable; Pick answers its template's id).
//
// The list owns the template it prepared for the editor (a new one or a
// clone) until the next one or its own end. Its filters on the description,
// the column and the customer sit on a panel unless the window manager's
// view uses header filters; a search panel finds rows by column and phrase.
// Store errors pass to the application's exception box.
#include "gui/framework/lists/ObjectListBaseWndEx.h"

#include <cstdint>
#include <memory>

class QMenu;
class QPushButton;
class TListFilterFrame;
class TListMultifilterFrame;
class TListSearchFrame;

namespace Zkdataspace {
class TBookItemTemplate;
}  // namespace Zkdataspace

class TBookItemTemplatesListWnd : public TObjectListBaseWndEx {
  Q_OBJECT
public:
  explicit TBookItemTemplatesListWnd(QWidget* parent = nullptr);
  ~TBookItemTemplatesListWnd() override;

  TBasicDataObject* CreateExternalObject() override;
  void UpdateActionStates() override;
  virtual void UpdateCaption();

  // A new empty template in the editor.
  void BAddClick();
  // The selected template's values as a new template in the editor; only
  // with exactly one row selected.
  void ACloneExecute();
  void BMenuClick();

  // The template of the last add or clone.
  Zkdataspace::TBookItemTemplate* NewTemplate() const { return FNewTemplate.get(); }

  QWidget* FiltersPanel = nullptr;
  TListFilterFrame* EventFilter = nullptr;
  TListMultifilterFrame* AccountFilter = nullptr;
  TListFilterFrame* CustomerFilter = nullptr;
  TListSearchFrame* SearchPanel = nullptr;
  QPushButton* BAdd = nullptr;
  QPushButton* BMenu = nullptr;
  QMenu* PopupMenu = nullptr;
  QAction* AClone = nullptr;

private:
  void CreateComponents();

  std::unique_ptr<Zkdataspace::TBookItemTemplate> FNewTemplate;
};

class TListAutoSearchFilterFrame;

class TBookItemTemplatesPickWnd : public TObjectListBaseWndEx {
  Q_OBJECT
public:
  explicit TBookItemTemplatesPickWnd(QWidget* parent = nullptr);

  // Runs the query, shows the window modally and answers the chosen
  // template's id; 0 when the user cancelled.
  std::uint32_t Pick();

  QPushButton* BPick = nullptr;
  // Narrows the rows to the names holding the typed text; what is typed in
  // the rows goes on here.
  TListAutoSearchFilterFrame* NameFilter = nullptr;

protected:
  void FormShow() override;
};

// Opens the templates list through the window manager (the main window's
// templates command).
void ShowBookItemTemplatesList();
