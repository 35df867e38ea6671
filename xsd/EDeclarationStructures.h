#pragma once
// The shared complex type of the e-declaration structures, version 4
// (namespace eDStruct_v4_0E), that the JPK documents use: the identifier of a
// taxpayer that is not a natural person. Its children belong to the
// e-declaration namespace and carry the "etd:" prefix in their names; the
// document declares that prefix on its root.
#include "xsd/XsdAtom.h"

namespace eDStruct_v4_0E {

class TeDIdentyfikatorOsobyNiefizycznej : public TXsdElement {
public:
  // Creates the element under `parent` (the parent's structure) and its three
  // children: the NIP, the full name (a token of 1 to 240 characters) and the
  // REGON, which the builder may mark omitted.
  TeDIdentyfikatorOsobyNiefizycznej(TXsdAtom* parent, const QString& name);
  ~TeDIdentyfikatorOsobyNiefizycznej() override;

  // Children, owned by the tree.
  TXsdElement* NIP;
  TXsdElement* PelnaNazwa;
  TXsdElement* REGON;
};

} // namespace eDStruct_v4_0E
