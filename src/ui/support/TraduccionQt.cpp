#include "TraduccionQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>

void PonerLocaleEspanol()
{
    // LC_ALL outranks every other variable; LANGUAGE picks the messages of the
    // libraries that translate through gettext (the names of file types).
    qputenv("LC_ALL", "es_ES.UTF-8");
    qputenv("LANGUAGE", "es");
}

QTranslator *InstalarTraduccionQt()
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // C library number texts stay with the decimal point, whatever locale the
    // application set up for itself.
    std::setlocale(LC_NUMERIC, "C");
    auto *t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(t)) {
        delete t;
        return nullptr;
    }
    return t;
}
