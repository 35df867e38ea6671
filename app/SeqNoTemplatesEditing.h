#pragma once
// The numbering-templates window as the documents settings page uses it:
// the window belongs to the ledger windows, above the shell, which install
// it here. The page loads the settings' templates into it when it loads the
// settings, shows it from "Szablony..." and stores its templates into the
// settings when it saves them. Until installed, the page only keeps the
// settings' templates as they are.
#include <functional>

class TSeqNoTemplates;

struct TSeqNoTemplatesEditing {
  std::function<void(const TSeqNoTemplates& templates)> Load;
  // Shows the window modally; true when it closed with OK.
  std::function<bool()> Show;
  std::function<void(TSeqNoTemplates& templates)> Store;
};

void SetSeqNoTemplatesEditing(TSeqNoTemplatesEditing editing);
const TSeqNoTemplatesEditing& SeqNoTemplatesEditing();
