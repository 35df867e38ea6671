#pragma once
// TBookPropertiesWnd: the modal dialog of a ledger book's header, used to
// create a book (from the books list) and to change a stored one (from the
// book window). Callers set the book with LoadBook and show the dialog; on
// OK they store the book. On Cancel the book page's values are not written
// at all and the book's company data is given back the values it had when
// the dialog was loaded.
//
// OK for a book not stored yet asks first, since year, first month and the
// carried-in choice cannot be changed later; No leaves the dialog open.
#include "foundation/BaseForm.h"

#include <memory>

class QPushButton;
class QTabWidget;
class QWidget;
class TBookFrame;

namespace Zkdataspace {
class TBook;
class TCompany;
}  // namespace Zkdataspace

class TBookPropertiesWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TBookPropertiesWnd(QWidget* parent = nullptr);
  ~TBookPropertiesWnd() override;

  virtual void UpdateControls();
  virtual void LoadBook(Zkdataspace::TBook* book);

  void BOKClick();
  void BCancelClick();
  void done(int result) override;

  QTabWidget* PGC = nullptr;
  QWidget* TSBook = nullptr;
  TBookFrame* BookFrame = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

  Zkdataspace::TBook* FBook = nullptr;  // not owned

protected:
  void FormShow() override;

private:
  std::unique_ptr<Zkdataspace::TCompany> FSavedCompany;
};

// Loads a book into the dialog and shows it modally; true on OK.
bool RunBookProperties(TBookPropertiesWnd& window, Zkdataspace::TBook& book);
