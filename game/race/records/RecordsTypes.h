#pragma once

namespace Records {

/// Registers the race records' components with the type registry.
void RegisterRecordsTypes();

}  // namespace Records
