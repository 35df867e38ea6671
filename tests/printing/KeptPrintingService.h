#pragma once
// The program's own printing (its table printouts, PDF files and printer
// set-up) except that what would reach the printer or the preview window is
// kept for the test to read: the markup of each print and each preview.
#include "foundation/BaseForm.h"
#include "printing/PrintingService.h"

#include <QStringList>

class TKeptPrintingService : public TPrintingService {
public:
  bool PrintDocument(const QStringList& markup, bool, int, int, TBaseForm*) override
  {
    Printed << markup.join(u'\n');
    return true;
  }
  // The preview closes without printing.
  int PreviewDocument(const QStringList& markup, bool, TBaseForm*, bool, TBaseForm*) override
  {
    Previewed << markup.join(u'\n');
    return mrCancel;
  }
  // One text a print or preview.
  QStringList Printed;
  QStringList Previewed;
};
