/*
 * Fills a document's number field and tells a filled number from a typed one. ShowSeqNo picks the
 * text and SetText writes it with its colour, while FUpdating silences ESerialNoChange. A text
 * change outside ShowSeqNo sets FTyped, which RefreshSeqNo checks before it fills the field again.
 */
#include "gui/ledger/SeqNoFrame.h"

#include "app/ClientCalls.h"
#include "foundation/BaseForm.h"
#include "foundation/MySettings.h"
#include "ledger/BasicDocument.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace {

const QColor Navy(0, 0, 0x80);
const QColor Grey(0x80, 0x80, 0x80);

// Clears the updating flag on every way out.
class TUpdating {
public:
  explicit TUpdating(bool& flag)
    : FFlag(flag)
  {
    FFlag = true;
  }
  ~TUpdating() { FFlag = false; }
  TUpdating(const TUpdating&) = delete;
  TUpdating& operator=(const TUpdating&) = delete;

private:
  bool& FFlag;
};

}  // namespace

TSeqNoFrame::TSeqNoFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("SeqNoFrame"));
  ESerialNo = MakeComponent<QLineEdit>(this, "ESerialNo");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ESerialNo);
  setFocusPolicy(Qt::NoFocus);
  setFocusProxy(ESerialNo);
  connect(ESerialNo, &QLineEdit::textChanged, this, &TSeqNoFrame::ESerialNoChange);
  InitFrame();
}

QString TSeqNoFrame::GetSeqNo() const { return ESerialNo->text().trimmed(); }

// A stored document of kind 2 asked for with kind 0 or 2 shows its own number; with kind 3 it
// falls to the switch, which still proposes for its own kind, 2. The store calls run before
// SetText, so an error there leaves the old text and FTyped as they were.
void TSeqNoFrame::ShowSeqNo(const Zkdataspace::TBasicDocument& document, std::uint32_t kind)
{
  TUpdating updating(FUpdating);
  const Zkdataspace::TBasicDocumentData* data = document.DocumentData;
  const std::uint32_t ownKind = data != nullptr ? static_cast<std::uint32_t>(data->DocumentType) : 0;
  if (document.Id != 0 && (kind == 0 || kind == ownKind)) {
    SetText(data != nullptr ? data->SeqNo.AsString() : QString(), Navy);
    return;
  }
  switch (Settings()->SeqNoMode()) {
  case 1:
    SetText(ClientCalls::GetNextSeqNo(ownKind), Grey);
    return;
  case 2: {
    const TSeqNoTemplate* numbering = Settings()->SeqNoTemplates().FindByType(ownKind);
    // A kind without a template leaves the switch and gets an empty field.
    if (numbering == nullptr) break;
    SetText(ClientCalls::GetNextTemplateSeqNo(ownKind, data != nullptr ? static_cast<TDateTime>(data->IssueDate) : 0,
                                              numbering->Prefix(), numbering->Suffix(),
                                              static_cast<std::int32_t>(numbering->Padding())),
            Navy);
    return;
  }
  default:
    break;
  }
  SetText(QString(), Navy);
}

void TSeqNoFrame::RefreshSeqNo(const Zkdataspace::TBasicDocument& document, std::uint32_t kind)
{
  // GetSeqNo trims, so a field left empty or holding only spaces is filled again.
  if (FTyped && !GetSeqNo().isEmpty()) return;
  ShowSeqNo(document, kind);
}

void TSeqNoFrame::SetText(const QString& text, const QColor& color)
{
  // Relies on ShowSeqNo holding FUpdating: setText emits textChanged at once, and ESerialNoChange
  // would otherwise mark the filled text as typed and turn a grey one navy.
  FTyped = false;
  QPalette palette = ESerialNo->palette();
  palette.setColor(QPalette::Text, color);
  ESerialNo->setPalette(palette);
  ESerialNo->setText(text);
}

void TSeqNoFrame::ESerialNoChange()
{
  if (FUpdating) return;
  FTyped = true;
  QPalette palette = ESerialNo->palette();
  palette.setColor(QPalette::Text, Navy);
  ESerialNo->setPalette(palette);
}

void TSeqNoFrame::focusInEvent(QFocusEvent* event)
{
  QFrame::focusInEvent(event);
  FrameEnter();
}

void TSeqNoFrame::FrameEnter()
{
  if (isEnabled() && ESerialNo->isEnabled()) ESerialNo->setFocus();
}
