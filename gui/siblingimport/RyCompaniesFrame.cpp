#include "gui/siblingimport/RyCompaniesFrame.h"

#include "foundation/BaseForm.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MySettings.h"
#include "storage/MultiStorage.h"

#include <QComboBox>
#include <QFileInfo>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

using Multistorage::TMultiStorage;
using Multistorage::TMultiStorageItem;

QString WithDelimiter(const QString& folder)
{
  return folder.endsWith(u'/') ? folder : folder + u'/';
}

}  // namespace

TRyCompaniesFrame::TRyCompaniesFrame(QWidget* parent)
  : QFrame(parent),
    FStorage(std::make_unique<TMultiStorage>())
{
  setObjectName(QStringLiteral("RyCompaniesFrame"));
  CBCompany = MakeComponent<QComboBox>(this, "CBCompany");
  CBCompany->setEditable(false);
  CBCompany->setEnabled(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBCompany);
  setFocusProxy(CBCompany);
}

TRyCompaniesFrame::~TRyCompaniesFrame() = default;

QString TRyCompaniesFrame::SiblingDataRoot()
{
  return WithDelimiter(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) +
         QStringLiteral("Tarvin Lumirex");
}

void TRyCompaniesFrame::ReloadCompanies()
{
  CBCompany->clear();
  CBCompany->setEnabled(false);
  const QString folder = Settings()->RyDirectory();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
  CBCompany->setEnabled(true);
  FStorage = std::make_unique<TMultiStorage>();
  FStorage->SetWorkingFolder(folder);
  // The sibling program makes its company folders itself; a root folder
  // that is missing lists no company and is not made here.
  FStorage->SetRootFolder(SiblingDataRoot());
  FStorage->SetIndexFile(WithDelimiter(folder) + QString::fromLatin1(TMultiStorage::IndexFileName));
  FStorage->LoadIndex();
  CBCompany->addItem(VRT_LngStrW("RYCONVERSIONWNDMESSAGES", "SingleCompany"));
  for (int i = 0; i < FStorage->ItemCount(); ++i) CBCompany->addItem(FStorage->ItemAt(i)->GetDescription());
  int chosen = 0;
  if (FStorage->GetMode() == TMultiStorage::ModeMultiple) {
    for (int i = 0; i < FStorage->ItemCount(); ++i)
      if (FStorage->ItemAt(i) == FStorage->GetSelectedItem()) chosen = i + 1;
  }
  CBCompany->setCurrentIndex(chosen);
}

QString TRyCompaniesFrame::GetCompanyDirectory() const
{
  const int index = CBCompany->currentIndex();
  if (index < 0 || CBCompany->count() == 0) return {};
  if (index == 0) return FStorage->GetWorkingFolder();
  if (index - 1 >= FStorage->ItemCount()) return {};
  return WithDelimiter(FStorage->GetRootFolder()) + FStorage->ItemAt(index - 1)->GetName();
}
