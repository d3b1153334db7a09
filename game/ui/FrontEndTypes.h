#pragma once
// The front end's component and asset types by the names scene files use.

namespace GameUI {

/// Registers the scene flow, the dialogs and the widgets, and routes the language menu's scene
/// change through the loader scene; safe to call more than once.
void RegisterFrontEndTypes();

}  // namespace GameUI
