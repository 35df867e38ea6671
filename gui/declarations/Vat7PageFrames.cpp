// The page classes of every form version: each one is the table-driven
// frame of its page and version, named after its class.
#include "gui/declarations/Vat7AmountFrames.h"

using Zkdataspace::TVat7Version;

// The page and version passed to the base must match the class name, since CreateVat7AmountFrame
// selects by class alone and passes on nothing but the parent.
TVat7OutputTaxFrame::TVat7OutputTaxFrame(QWidget* parent) : TVat7AmountFrame(TVat7AmountPage::OutputTax, TVat7Version::Base, parent)
{
  // Called from this body, when the object already is a TVat7OutputTaxFrame. While the
  // TVat7AmountFrame constructor runs, virtual calls, metaObject() among them, still answer for
  // the base class. Each constructor below makes the call itself for its own class.
  NameAfterClass();
}

TVat7_v15OutputTaxFrame::TVat7_v15OutputTaxFrame(QWidget* parent) : TVat7AmountFrame(TVat7AmountPage::OutputTax, TVat7Version::V15, parent)
{
  NameAfterClass();
}

TVat7_v16OutputTaxFrame::TVat7_v16OutputTaxFrame(QWidget* parent) : TVat7AmountFrame(TVat7AmountPage::OutputTax, TVat7Version::V16, parent)
{
  NameAfterClass();
}

TVat7_v17OutputTaxFrame::TVat7_v17OutputTaxFrame(QWidget* parent) : TVat7AmountFrame(TVat7AmountPage::OutputTax, TVat7Version::V17, parent)
{
  NameAfterClass();
}

TVat7_v18OutputTaxFrame::TVat7_v18OutputTaxFrame(QWidget* parent) : TVat7AmountFrame(TVat7AmountPage::OutputTax, TVat7Version::V18, parent)
{
  NameAfterClass();
}

// From here on the five versions repeat for the input tax page; only the page argument differs
// from the group above.
TVat7InputTaxFrame::TVat7InputTaxFrame(QWidget* parent) : TVat7AmountFrame(TVat7AmountPage::InputTax, TVat7Version::Base, parent)
{
  NameAfterClass();
}

TVat7_v15InputTaxFrame::TVat7_v15InputTaxFrame(QWidget* parent) : TVat7AmountFrame(TVat7AmountPage::InputTax, TVat7Version::V15, parent)
{
  NameAfterClass();
}

TVat7_v16InputTaxFrame::TVat7_v16InputTaxFrame(QWidget* parent) : TVat7AmountFrame(TVat7AmountPage::InputTax, TVat7Version::V16, parent)
{
  NameAfterClass();
}

TVat7_v17InputTaxFrame::TVat7_v17InputTaxFrame(QWidget* parent) : TVat7AmountFrame(TVat7AmountPage::InputTax, TVat7Version::V17, parent)
{
  NameAfterClass();
}

TVat7_v18InputTaxFrame::TVat7_v18InputTaxFrame(QWidget* parent) : TVat7AmountFrame(TVat7AmountPage::InputTax, TVat7Version::V18, parent)
{
  NameAfterClass();
}

// The third group, for the payable tax page, in the same order of versions.
TVat7PayableTaxFrame::TVat7PayableTaxFrame(QWidget* parent) : TVat7AmountFrame(TVat7AmountPage::PayableTax, TVat7Version::Base, parent)
{
  NameAfterClass();
}

TVat7_v15PayableTaxFrame::TVat7_v15PayableTaxFrame(QWidget* parent) : TVat7AmountFrame(TVat7AmountPage::PayableTax, TVat7Version::V15, parent)
{
  NameAfterClass();
}

TVat7_v16PayableTaxFrame::TVat7_v16PayableTaxFrame(QWidget* parent) : TVat7AmountFrame(TVat7AmountPage::PayableTax, TVat7Version::V16, parent)
{
  NameAfterClass();
}

TVat7_v17PayableTaxFrame::TVat7_v17PayableTaxFrame(QWidget* parent) : TVat7AmountFrame(TVat7AmountPage::PayableTax, TVat7Version::V17, parent)
{
  NameAfterClass();
}

TVat7_v18PayableTaxFrame::TVat7_v18PayableTaxFrame(QWidget* parent) : TVat7AmountFrame(TVat7AmountPage::PayableTax, TVat7Version::V18, parent)
{
  NameAfterClass();
}

// Chooses in two steps, first the page and then the version, giving fifteen pairs with one class
// each. A new version needs a case in all three inner switches, and a new page needs an inner
// switch of its own.
TVat7AmountFrame* CreateVat7AmountFrame(TVat7AmountPage page, TVat7Version version, QWidget* parent)
{
  // Neither level has a default label, so a compiler that checks switches over enumerations can
  // point out a value left without a case.
  switch (page) {
    case TVat7AmountPage::OutputTax:
      switch (version) {
        case TVat7Version::Base: return new TVat7OutputTaxFrame(parent);
        case TVat7Version::V15: return new TVat7_v15OutputTaxFrame(parent);
        case TVat7Version::V16: return new TVat7_v16OutputTaxFrame(parent);
        case TVat7Version::V17: return new TVat7_v17OutputTaxFrame(parent);
        case TVat7Version::V18: return new TVat7_v18OutputTaxFrame(parent);
      }
      // Reached only when the version matched none of the cases above; it leads to the null at the
      // end and keeps control from running on into the next page's classes.
      break;
    case TVat7AmountPage::InputTax:
      switch (version) {
        case TVat7Version::Base: return new TVat7InputTaxFrame(parent);
        case TVat7Version::V15: return new TVat7_v15InputTaxFrame(parent);
        case TVat7Version::V16: return new TVat7_v16InputTaxFrame(parent);
        case TVat7Version::V17: return new TVat7_v17InputTaxFrame(parent);
        case TVat7Version::V18: return new TVat7_v18InputTaxFrame(parent);
      }
      break;
    case TVat7AmountPage::PayableTax:
      switch (version) {
        case TVat7Version::Base: return new TVat7PayableTaxFrame(parent);
        case TVat7Version::V15: return new TVat7_v15PayableTaxFrame(parent);
        case TVat7Version::V16: return new TVat7_v16PayableTaxFrame(parent);
        case TVat7Version::V17: return new TVat7_v17PayableTaxFrame(parent);
        case TVat7Version::V18: return new TVat7_v18PayableTaxFrame(parent);
      }
      break;
  }
  // A page or version outside the cases gives null here, whereas MakeVat7OthersFrame falls back to
  // its version 18 frame.
  return nullptr;
}
