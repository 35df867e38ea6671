/*
 * Holds the one process-wide picker in a function-local static; installing swaps ownership, and
 * lookups lend a plain pointer.
 */
#include "foundation/FolderPicker.h"

namespace {

std::unique_ptr<TFolderPicker>& Installed()
{
  static std::unique_ptr<TFolderPicker> picker;
  return picker;
}

} // namespace

std::unique_ptr<TFolderPicker> SetFolderPicker(std::unique_ptr<TFolderPicker> picker)
{
  std::swap(Installed(), picker);
  return picker;
}

TFolderPicker* FolderPicker()
{
  return Installed().get();
}
