#include "gui/ledger/BookPropertiesWnd.h"

#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/ledger/BookFrame.h"
#include "ledger/Book.h"
#include "ledger/Company.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TBookPropertiesWnd::TBookPropertiesWnd(QWidget* parent)
  : TBaseForm(parent)
{
  PGC = MakeComponent<QTabWidget>(this, "PGC");
  TSBook = MakeComponent<QWidget>(this, "TSBook");
  BookFrame = new TBookFrame(TSBook);
  auto* page = new QVBoxLayout(TSBook);
  page->addWidget(BookFrame);
  PGC->addTab(TSBook, QString());
  BOK = MakeComponent<QPushButton>(this, "BOK");
  BOK->setDefault(true);
  BCancel = MakeComponent<QPushButton>(this, "BCancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PGC, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(BOK);
  buttons->addWidget(BCancel);
  layout->addLayout(buttons);
  connect(BOK, &QPushButton::clicked, this, &TBookPropertiesWnd::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &TBookPropertiesWnd::BCancelClick);
  InitForm();
}

TBookPropertiesWnd::~TBookPropertiesWnd() = default;

void TBookPropertiesWnd::FormShow()
{
  TBaseForm::FormShow();
  PGC->setCurrentWidget(TSBook);
  PGC->setTabText(PGC->indexOf(TSBook), VRT_LngStrW("BOOKPROPERTIESWND", "TSBook"));
}

void TBookPropertiesWnd::UpdateControls()
{
  const bool stored = FBook != nullptr && FBook->Id != 0;
  BOK->setText(stored ? VRT_LngStrW("BOOKPROPERTIESWND", "BOK") : VRT_LngStrW("BOOKPROPERTIESMESSAGES", "BOKCreate"));
}

void TBookPropertiesWnd::LoadBook(Zkdataspace::TBook* book)
{
  FBook = book;
  FSavedCompany.reset();
  if (book != nullptr && book->Company != nullptr) {
    FSavedCompany = std::make_unique<Zkdataspace::TCompany>();
    FSavedCompany->Assign(book->Company, false);
  }
  BookFrame->FBook = book;
  BookFrame->ObjectToControls();
  UpdateControls();
}

void TBookPropertiesWnd::BOKClick()
{
  BookFrame->ControlsToObject();
  if (FBook != nullptr && FBook->Id == 0 && !ConfirmMsg(VRT_LngStrW("BOOKPROPERTIESMESSAGES", "CreatePrompt")))
    return;
  SetModalResult(mrOk);
}

void TBookPropertiesWnd::BCancelClick()
{
  SetModalResult(mrCancel);
}

void TBookPropertiesWnd::done(int result)
{
  // Every way out but OK (Cancel, Escape, the close button) gives the
  // company back.
  if (result != mrOk && FSavedCompany && FBook != nullptr && FBook->Company != nullptr) {
    FBook->Company->Assign(FSavedCompany.get(), false);
    FSavedCompany.reset();
  }
  TBaseForm::done(result);
}

bool RunBookProperties(TBookPropertiesWnd& window, Zkdataspace::TBook& book)
{
  window.LoadBook(&book);
  return RunModal(window) == mrOk;
}
