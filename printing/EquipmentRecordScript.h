#pragma once
// The printout of the company's equipment record, landscape: a bold title
// line and one table with a row per item not marked deleted, numbered from 1
// in list order. The liquidation columns read "n/d" unless the item is
// liquidated. Texts come from the language section "EQUIPMENTRECORDSCRIPT".
#include "printing/DocPreprocessorBase.h"

namespace Zkdataspace {
class TEquipmentRecord;
}

class TEquipmentRecordScript : public TDesignedDocumentScript {
public:
  void Make(QStringList& output) override;
  // The settings' equipment record layout.
  void LoadPageLayout(const TMySettings& settings) override;
  virtual void GenerateBody();

  Zkdataspace::TEquipmentRecord* Record = nullptr;  // not owned; set before Make
};
