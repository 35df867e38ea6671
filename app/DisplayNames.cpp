/*
 * Passes both lookups straight to the ledger's functions of the same names and keeps nothing
 * itself.
 */
#include "app/DisplayNames.h"

#include "ledger/CodeAliases.h"

namespace ClientCalls {

QString VatQualificationAlias(std::uint32_t qualification)
{
  return Zkdataspace::VatQualificationAlias(qualification);
}

QString BookAccountAlias(std::uint32_t account)
{
  return Zkdataspace::BookAccountAlias(account);
}

}  // namespace ClientCalls
