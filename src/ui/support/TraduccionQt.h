#pragma once
// Qt's own texts in Spanish: the file dialog's labels, columns, dates and file types,
// the standard message box, the context menus of text fields. The program speaks
// Spanish whatever the machine's locale; without this they show in English.
class QTranslator;

// Makes the Spanish locale the program's own. Call before the QApplication is made:
// Qt reads the system locale (dates and sizes in the file dialog, the names of file
// types) from the environment once, at start.
void PonerLocaleEspanol();

// Loads Qt's Spanish translation into the application and makes Spanish the default
// QLocale. Returns the translation (owned by the application) or nullptr when the
// translation files are not installed.
QTranslator *InstalarTraduccionQt();
