#pragma once
// TPartnersFrame: the partners of a partnership with their shares, one
// read-only row a partner: check mark, full name, share in percent. A click
// on a row or its row button opens the partner in the partner editor;
// "Dodaj" opens a new partner there and adds it only after "Zapisz"; the
// ticked rows are deleted after the frame's own question.
#include "gui/records/RecordItemsFrame.h"

class TPartnerWnd;

class TPartnersFrame : public TRecordItemsFrame {
  Q_OBJECT
public:
  explicit TPartnersFrame(QWidget* parent = nullptr);

  void ObjectToRow(TSmartListItem* AItem) override;
  bool RowToObject(TSmartListItem* AItem, bool Validate) override;
  void SetupColumns() override;
  // Only a partners list is taken.
  void SetObjectList(TBasicObjectList* AList) override;
  bool DoNewObject(TBasicDataObject* AObject) override;
  // Deleting ticked partners asks the frame's own question, naming them.
  QString DeleteQuestion(const QByteArray& key, const std::vector<TSmartListItem*>& rows) const override;

  virtual void EditPartnerFromAction(TSmartListItem* AItem);
  virtual void EditPartner(TSmartListItem* AItem);
  void OpenItem(TSmartListItem* AItem) override;

  // The window partners are edited in; the shared one unless set.
  TPartnerWnd* PartnerWindow = nullptr;

private:
  TPartnerWnd& Editor() const;
};
