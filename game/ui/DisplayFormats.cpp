/*
 * Turns numbers into display text by handing fixed patterns to the engine's number formatter.
 */
#include "ui/DisplayFormats.h"

#include "engine/core/NumberFormat.h"

namespace GameUI {

std::string FormatMoney(int money) { return engine::NumberFormat::Format(money, "###,###,##0") + " R$"; }

std::string FormatTime(float seconds) { return engine::NumberFormat::Format(seconds, "00.00"); }

}  // namespace GameUI
