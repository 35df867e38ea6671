#pragma once
// The one call a window makes after it committed a change to the store: the
// company's data file is written back whole, through the writer the
// application installs at start-up (FrameworkHooks().SaveDataFile: it knows
// the active company's file). Without a writer nothing is written, which is
// the case only in tools and tests.
void SaveDataFile();
