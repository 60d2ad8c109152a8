#pragma once
// The language step of the boot for tests that load the packaged
// configuration without a running language manager: the content keys of the
// configuration are put in place by the packaged tables, in one language
// (Chinese unless told otherwise), exactly as the game does it.
#include "framework/data/GameConfigBase.h"
#include "framework/localization/Lang.h"

namespace rf {
class LocalizationManager;
}

namespace rftest {

void PutContentTexts(rf::GameConfigBase& cfg, rf::Lang lang = rf::Lang::Chinese);

// Reads the packaged language tables into a manager at once (no frames).
void ReadPackagedTables(rf::LocalizationManager& tables);

}  // namespace rftest
