#pragma once
// How the game shows money and times, the same in every language: money with grouped thousands
// and the suffix "R$" ("1,250,000 R$"), times as "00.00" seconds ("07.25").

#include <string>

namespace GameUI {

/// Money as "###,###,##0" followed by " R$".
std::string FormatMoney(int money);
/// Seconds as "00.00".
std::string FormatTime(float seconds);

}  // namespace GameUI
