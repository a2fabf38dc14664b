#pragma once
// Qt's own texts (standard buttons, an edit box's context menu) in Chinese, like the rest of the
// interface, whatever the locale.

// Needs the Qt application; installs Qt's Simplified-Chinese translations from Qt's translations
// folder for the rest of the process. False when they are not installed (Qt then stays English).
bool InstallChineseQtTexts();
