// The example remittances under the check: the clean ones have no error, the one with
// planted problems shows each of them at its line.
#include "Ejemplos.h"
#include "check/Comprobar.h"

#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
// The generator ends every line with CR LF.
QByteArrayList Lineas(const QByteArray &bytes)
{
    QByteArrayList l = bytes.split('\n');
    l.removeLast(); // after the last line end
    for (QByteArray &x : l)
        x.chop(1);
    return l;
}

// Before every collection date of the examples, so none counts as past.
const QDate Antes(2026, 1, 1);
} // namespace

TEST(EjemplosComprobados, CleanExamplesHaveNoErrors)
{
    for (const Ejemplo &e : Ejemplos()) {
        if (!e.esRemesa || !e.limpia)
            continue;
        const QList<Q19::Hallazgo> h = Q19::ComprobarRemesa({{e.nombre, Lineas(e.bytes)}}, Antes);
        for (const Q19::Hallazgo &x : h) {
            // The file of two collection dates says so; nothing else may show.
            EXPECT_EQ(x.gravedad, Q19::Gravedad::Aviso) << Q19::TextoHallazgo(x).toStdString();
            EXPECT_TRUE(
                x.texto.startsWith(QStringLiteral("fecha de cobro 20/02/2026 distinta de la primera")))
                << Q19::TextoHallazgo(x).toStdString();
        }
    }
}

TEST(EjemplosComprobados, PlantedProblemsShowAtTheirLines)
{
    for (const Ejemplo &e : Ejemplos()) {
        if (e.limpia)
            continue;
        const QList<Q19::Hallazgo> h = Q19::ComprobarRemesa({{e.nombre, Lineas(e.bytes)}}, Antes);
        QStringList textos;
        for (const Q19::Hallazgo &x : h)
            textos.append(Q19::TextoHallazgo(x));
        const QString n = e.nombre;
        EXPECT_EQ(
            textos,
            (QStringList{
                n + QStringLiteral(":3: error: fecha de firma del mandato del adeudo GIM26-0001 (ALONSO "
                                   "REY TERESA), 20/01/2026: posterior a la fecha de cobro 15/01/2026"),
                n + QStringLiteral(":5: error: referencia del adeudo GIM26-0002 (ESPINOSA LARA NURIA) "
                                   "repetida (ya en la línea 4)"),
                n + QStringLiteral(":6: error: IBAN del adeudo GIM26-0004 (DOMINGUEZ SOTO IVAN), ES51 2100 "
                                   "5050 1302 0078 9780: dígitos de control incorrectos"),
            }));
    }
}
