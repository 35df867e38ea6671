#include "gui/framework/lists/ListSearch.h"

#include "datacore/SelectResult.h"
#include "gui/framework/lists/internal/ColumnTypes.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/framework/windows/WaitCursor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

// ---- TListSearch -------------------------------------------------------------

bool TListSearch::FindFrom(unsigned first)
{
  TSelectResultFrame* frame = FResultFrame;
  if (frame == nullptr || FSearchFrame == nullptr || frame->GetRecordCount() == 0) return false;
  const TSelectRecord* top = frame->GetRecord(0);
  if (top->Result == nullptr) return false;
  const int column = top->Result->IndexOfColumn(FSearchFrame->GetColumnId());
  if (FSearchFrame->GetColumnId() == 0 || column < 0) return false;
  const QString phrase = FSearchFrame->GetPhrase().toLower();
  for (int row = static_cast<int>(first); row < frame->GetRecordCount(); ++row) {
    if (Matches(frame->GetRecord(row), column, phrase)) {
      frame->SelectRow(row);
      frame->setFocus();
      return true;
    }
  }
  return false;
}

bool TListSearch::FindFirst()
{
  return FResultFrame != nullptr && FSearchFrame != nullptr && FindFrom(0);
}

bool TListSearch::FindNext()
{
  if (FResultFrame == nullptr || FSearchFrame == nullptr || FResultFrame->GetSelectedCount() == 0) return false;
  const int position = FResultFrame->IndexOfRecord(FResultFrame->GetSelectedRecord(0));
  return FindFrom(static_cast<unsigned>(position + 1));
}

bool TListSearch::Matches(TSelectRecord* record, int columnIndex, const QString& phrase) const
{
  if (FSearchFrame == nullptr || record == nullptr || phrase.isEmpty()) return false;
  const QString text = FResultFrame != nullptr ? FResultFrame->CellText(record, columnIndex) : QString();
  return text.toLower().contains(phrase);
}

// ---- TListSearchFrame --------------------------------------------------------

TListSearchFrame::TListSearchFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("ListSearchFrame"));
  LColumn = new QLabel(QStringLiteral("Column:"), this);
  LColumn->setObjectName(QStringLiteral("LColumn"));
  CBColumn = new QComboBox(this);
  CBColumn->setObjectName(QStringLiteral("CBColumn"));
  CBColumn->setMaxVisibleItems(16);
  CBColumn->setMinimumWidth(140);
  LPhrase = new QLabel(QStringLiteral("Phrase:"), this);
  LPhrase->setObjectName(QStringLiteral("LPhrase"));
  EPhrase = new QLineEdit(this);
  EPhrase->setObjectName(QStringLiteral("EPhrase"));
  QPalette palette = EPhrase->palette();
  palette.setColor(QPalette::Text, Qt::darkBlue);
  EPhrase->setPalette(palette);
  CBColumn->setPalette(palette);
  BFind = new QToolButton(this);
  BFind->setObjectName(QStringLiteral("BFind"));
  BFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  BNext = new QToolButton(this);
  BNext->setObjectName(QStringLiteral("BNext"));
  BNext->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
  for (QToolButton* button : {BFind, BNext}) button->setFixedSize(22, 22);
  LColumn->setBuddy(CBColumn);
  LPhrase->setBuddy(EPhrase);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(LColumn);
  layout->addWidget(CBColumn);
  layout->addSpacing(8);
  layout->addWidget(LPhrase);
  layout->addWidget(EPhrase, 1);
  layout->addWidget(BFind);
  layout->addWidget(BNext);
  setTabOrder(CBColumn, EPhrase);
  setTabOrder(EPhrase, BFind);
  setTabOrder(BFind, BNext);

  connect(BFind, &QToolButton::clicked, this, &TListSearchFrame::Find);
  connect(BNext, &QToolButton::clicked, this, &TListSearchFrame::FindNext);
  EPhrase->installEventFilter(this);
  UpdateButtons();
}

bool TListSearchFrame::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == EPhrase && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Find();
      return true;
    }
  }
  return QFrame::eventFilter(watched, event);
}

QString TListSearchFrame::GetPhrase() const
{
  return EPhrase->text();
}

std::int32_t TListSearchFrame::GetColumnId() const
{
  const int index = CBColumn->currentIndex();
  return index >= 0 && index < static_cast<int>(FColumns.size()) ? FColumns[static_cast<std::size_t>(index)].Id : 0;
}

void TListSearchFrame::UpdateButtons()
{
  BNext->setEnabled(FFound);
}

void TListSearchFrame::Find()
{
  if (FSearch == nullptr) return;
  TWaitCursor wait;
  FFound = FSearch->FindFirst();
  if (!FFound) WarnMsg(VRT_LngStrW("LISTSEARCHFRAME", "ErrorNoRecordsFound"));
  UpdateButtons();
}

void TListSearchFrame::FindNext()
{
  if (FSearch == nullptr) return;
  TWaitCursor wait;
  FFound = FSearch->FindNext();
  if (!FFound) WarnMsg(VRT_LngStrW("LISTSEARCHFRAME", "ErrorNoMoreRecords"));
  UpdateButtons();
}

void TListSearchFrame::AddColumn(std::int32_t id, const QString& caption)
{
  FColumns.push_back({id, caption});
  CBColumn->addItem(caption);
  if (CBColumn->currentIndex() < 0) CBColumn->setCurrentIndex(0);
}

bool TListSearchFrame::HasColumn(std::int32_t id) const
{
  return std::any_of(FColumns.begin(), FColumns.end(), [id](const TColumn& c) { return c.Id == id; });
}

void TListSearchFrame::ResetSearch()
{
  FFound = false;
  UpdateButtons();
}

void TListSearchFrame::FillColumns(const TSelectResult& result, const TLargeSet<unsigned int, 0, 4096>& leftOut)
{
  const std::int32_t chosen = GetColumnId();
  FColumns.clear();
  CBColumn->clear();
  for (int i = 0; i < result.GetColumnCount(); ++i) {
    const auto index = static_cast<unsigned>(i);
    const std::int32_t id = result.GetColumnSymbol(index);
    const std::int32_t type = result.GetColumnType(index);
    if (HasColumn(id) || (type != ctLongText && type != ctShortText)) continue;
    if (leftOut.Contains(static_cast<unsigned>(id))) continue;
    AddColumn(id, result.GetColumnAlias(index));
  }
  for (std::size_t i = 0; chosen != 0 && i < FColumns.size(); ++i)
    if (FColumns[i].Id == chosen) CBColumn->setCurrentIndex(static_cast<int>(i));
}
