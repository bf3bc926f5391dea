#pragma once
// Qt's own texts in Spanish: the file dialog's labels and buttons, the standard
// message box, the context menus of text fields. Without it they show in English.
class QTranslator;

// Loads Qt's Spanish translation into the application. Returns it (owned by the
// application) or nullptr when the translation files are not installed.
QTranslator *InstalarTraduccionQt();
