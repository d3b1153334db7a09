#pragma once

namespace game {

/// Registers every game type that data files name. The application and the tests call it once
/// at start-up; each subsystem adds its own register function here.
void RegisterGameTypes();

/// Makes every UI text (labels, buttons' captions) translatable by the screens' translators;
/// RegisterGameTypes does it once.
void RegisterUiTextTranslation();

}  // namespace game
