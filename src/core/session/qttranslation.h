#pragma once

namespace Pictora {

// Loads Qt's own Russian texts (the standard dialogs' buttons, the file dialog) from Qt's
// translations folder, where the package qt6-translations-l10n puts them. Call once the
// application object exists; false when they are not there (the texts stay English).
bool installQtTranslation();

}  // namespace Pictora
