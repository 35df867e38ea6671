#include "app/SeqNoTemplatesEditing.h"

#include <utility>

namespace {

TSeqNoTemplatesEditing InstalledEditing;

}  // namespace

void SetSeqNoTemplatesEditing(TSeqNoTemplatesEditing editing) { InstalledEditing = std::move(editing); }

const TSeqNoTemplatesEditing& SeqNoTemplatesEditing() { return InstalledEditing; }
