// The settings reader on any bytes. The first line names the section and key looked
// up ("SECCION=CLAVE"); the rest is the file. A value never passes its limit, and a
// section that the text does not hold gives the default.
#include "CarpetaTemporal.h"
#include "support/Cp1252.h"
#include "support/IniFiles.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t n)
{
    const QByteArray entrada(reinterpret_cast<const char *>(datos), qsizetype(n));
    const qsizetype salto = entrada.indexOf('\n');
    const QByteArray pregunta = salto < 0 ? entrada : entrada.left(salto);
    const QByteArray texto = salto < 0 ? QByteArray() : entrada.mid(salto + 1);
    const qsizetype igual = pregunta.indexOf('=');
    const QString seccion = Cp1252::Decodificar(igual < 0 ? pregunta : pregunta.left(igual)).trimmed();
    const QString clave =
        igual < 0 ? QStringLiteral("Clave") : Cp1252::Decodificar(pregunta.mid(igual + 1)).trimmed();
    const QString fichero = EscribirFuzz(QStringLiteral("Mervo.INI"), texto);

    const QString defecto = QStringLiteral("<defecto>");
    const QString valor = IniFiles::ReadINI(fichero, seccion, clave, defecto);
    if (valor.size() > IniFiles::LargoMaximoValor && valor != defecto)
        std::abort();
    if (!Cp1252::Decodificar(texto).contains(u'[', Qt::CaseInsensitive) && valor != defecto)
        std::abort(); // no section at all: nothing can be found
    return 0;
}
