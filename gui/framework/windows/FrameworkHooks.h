#pragma once
// The window framework's hook set: what its windows need from the program
// that uses them. The shell installs them at start-up; without them (tools,
// tests) nothing is written after a change, dictionary entries are edited as
// one text and the save dialogs protect no file.
#include "foundation/HookSet.h"


class TBasicDataObject;

struct TFrameworkHooks : THookSet {
  TFrameworkHooks() : THookSet("Framework") {}

  // Writes the company's data file back whole after a window committed a
  // change to the store (gui/framework/windows/DataFileSave.h); a writer
  // that fails reports the failure itself.
  THook<void()> SaveDataFile{*this, "SaveDataFile"};
  // Edits the texts of a dictionary object per language (the multilingual
  // entry window); true when confirmed with the values stored into the
  // object.
  THook<bool(TBasicDataObject* object)> EditDictionaryEntry{*this, "EditDictionaryEntry"};
};

TFrameworkHooks& FrameworkHooks();
