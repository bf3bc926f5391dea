#include "TraduccionQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>

namespace {
// Qt 6 moved the names of file kinds ("Folder", "Drive", "%1 File") from the file
// dialog to the icon provider, and the Spanish translation still has them only
// under the old name: look there when the new one has nothing.
class TraduccionQtEs : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char *contexto, const char *texto, const char *aclaracion, int n) const override
    {
        QString t = QTranslator::translate(contexto, texto, aclaracion, n);
        if (t.isEmpty() && contexto && qstrcmp(contexto, "QAbstractFileIconProvider") == 0)
            t = QTranslator::translate("QFileDialog", texto, nullptr, n);
        return t;
    }
};
} // namespace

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
    auto *t = new TraduccionQtEs(QCoreApplication::instance());
    if (!t->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(t)) {
        delete t;
        return nullptr;
    }
    return t;
}
