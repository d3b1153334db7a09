#pragma once

/// Registers the tuning subsystem's asset and component types under their type names.
void RegisterTuningTypes();
