#pragma once
// What a test's scripted modal run does with the CSV window of a CSV that
// is no list's rows: the path typed, the options set, Zapisz clicked.
#include "gui/filters/CsvReportWnd.h"
#include "tests/support/ModalRuns.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace CsvReportRuns {

inline TestSupport::TScriptedModalRuns::TAction SaveAs(const QString& path,
                                                       std::function<void(TCsvReportWnd&)> options = {})
{
  return [path, options](TBaseForm& form) {
    auto& dialog = static_cast<TCsvReportWnd&>(form);
    dialog.EFile->setText(path);
    if (options) options(dialog);
    dialog.BSave->click();
  };
}

}  // namespace CsvReportRuns
