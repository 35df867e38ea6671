/*
 * Holds one set of callbacks for the whole process; installing again replaces the entire set.
 */
#include "app/SeqNoTemplatesEditing.h"

#include <utility>

namespace {

TSeqNoTemplatesEditing Installed;

}  // namespace

void SetSeqNoTemplatesEditing(TSeqNoTemplatesEditing editing) { Installed = std::move(editing); }

const TSeqNoTemplatesEditing& SeqNoTemplatesEditing() { return Installed; }
