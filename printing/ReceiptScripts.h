#pragma once
// The printouts of the ledger's receipts: a heading with the receipt's kind
// and number, a few labelled lines, the remarks when there are any and a
// signature line. Both share the settings' internal receipt layout, and the
// "h1" heading class follows the layout's font size. Texts come from the
// language sections "INTERNALRECEIPTSCRIPT" and "COSTUPDATERECEIPTSCRIPT".
#include "printing/DocPreprocessorBase.h"

namespace Zkdataspace {
class TBasicDocumentData;
class TCostUpdateReceipt;
class TInternalReceipt;
}  // namespace Zkdataspace

// What both receipts share: the page layout, the "h1" heading class and the
// order of Make; the document's title is the receipt's number.
class TReceiptScriptBase : public TDesignedDocumentScript {
public:
  void Make(QStringList& output) override;
  // The settings' internal receipt layout.
  void LoadPageLayout(const TMySettings& settings) override;
  virtual void GenerateBody() = 0;
  // The style list: the "h1" heading class.
  virtual void GenerateStyles();

protected:
  // The receipt's common data, or null when there is no receipt.
  virtual const Zkdataspace::TBasicDocumentData* DocumentData() const = 0;
};

// An internal receipt of a purchase or a sale.
class TInternalReceiptScript : public TReceiptScriptBase {
public:
  void GenerateBody() override;

  Zkdataspace::TInternalReceipt* Receipt = nullptr;  // not owned; set before Make

protected:
  const Zkdataspace::TBasicDocumentData* DocumentData() const override;
};

// A receipt of a cost decrease or increase (art. 24d) or a cost decrease
// (art. 22p); only the increase has the proof-of-payment line.
class TCostUpdateReceiptScript : public TReceiptScriptBase {
public:
  void GenerateBody() override;

  Zkdataspace::TCostUpdateReceipt* Receipt = nullptr;  // not owned; set before Make

protected:
  const Zkdataspace::TBasicDocumentData* DocumentData() const override;
};
