/*
 * Holds the one kit object in a static pointer, which is filled when the machine passes the
 * constructor's checks and emptied when it does not.
 */
#include "platform/QuickPdf.h"

#include "platform/Exception.h"
#include "platform/ModuleChecks.h"

#include <memory>

namespace {

std::unique_ptr<TQuickPDFDLL0723>& Instance()
{
  static std::unique_ptr<TQuickPDFDLL0723> instance;
  return instance;
}

} // namespace

TQuickPDFDLL0723::TQuickPDFDLL0723(const QString& libraryPath)
    : FLibraryLoaded(Platform::HasGuiApplication() && Platform::HasFonts() && Platform::HasWritableTempFolder())
{
}

bool CanRunQuickPDF()
{
  return true;
}

bool InitQuickPDF(const QString& path)
{
  if (!CanRunQuickPDF()) return false;
  auto wrapper = std::make_unique<TQuickPDFDLL0723>(path);
  if (!wrapper->LibraryLoaded()) {
    Instance().reset();
    throw Exception(QString());
  }
  // This frees an instance from an earlier call, so pointers taken from QuickPDF() before it are
  // no longer valid.
  Instance() = std::move(wrapper);
  return true;
}

TQuickPDFDLL0723* QuickPDF()
{
  return Instance().get();
}
