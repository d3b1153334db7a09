/*
 * Reads the night flag once, so it must be set before this Start runs.
 */
#include "race/NightOnly.h"

#include "race/DayNightCycle.h"

void NightOnly::Start() { gameObject().SetActive(DayNightCycle::isNight); }
