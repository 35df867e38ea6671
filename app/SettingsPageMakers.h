#pragma once
// Pages of the settings window that subsystems above the shell bring. Each
// registered maker makes its page (owned by the parent it is given) when
// the settings window is made; the pages follow the shell's own pages in
// the order of registration. The program registers them before its
// windows are made.
#include <functional>
#include <vector>

class QWidget;
class TAppSettingsFrame;

using TSettingsPageMaker = std::function<TAppSettingsFrame*(QWidget* parent)>;

void RegisterSettingsPage(TSettingsPageMaker maker);
// Forgets every registered maker.
void ClearSettingsPages();
const std::vector<TSettingsPageMaker>& RegisteredSettingsPages();
