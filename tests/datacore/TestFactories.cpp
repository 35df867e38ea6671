/*
 * Each factory is a function-local static, built on first use, so the addresses given to the
 * registry stay valid between tests.
 */
#include "tests/datacore/TestFactories.h"

TLedgerTestFactory& LedgerTestFactory() {
  static TLedgerTestFactory factory;
  return factory;
}

TSiblingTestFactory& SiblingTestFactory() {
  static TSiblingTestFactory factory;
  return factory;
}

void InstallTestFactories() {
  RegisterDataObjectFactory(&LedgerTestFactory());
  RegisterDataObjectFactory(&SiblingTestFactory());
  SetDefaultDataObjectFactory(&LedgerTestFactory());
}
