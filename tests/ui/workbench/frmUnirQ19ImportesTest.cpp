// The window counts amounts as q19 does: a signed or lettered amount field is read
// up to its first character that is no digit, and the totals it writes never carry
// a sign. Both give the same merged file.
#include "VentanaPrueba.h"
#include "workbench/RegistroQ19.h"

#include <QDir>
#include <QProcess>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
class frmUnirQ19Importes : public VentanaPrueba {};
} // namespace

TEST_F(frmUnirQ19Importes, ImportesConSignoOLetrasCuentanComoEnQ19)
{
    const QString a = Remesa(QStringLiteral("a.q19"), RemesaSimple({1500}, QStringLiteral("a")));
    QByteArrayList raras = RemesaSimple({1, 2, 3}, QStringLiteral("b"));
    raras[2] = Registro03().referencia(u"b1"_qs).mandato(u"M-b1"_qs).importeTexto(u"-0000004500"_qs);
    raras[3] = Registro03().referencia(u"b2"_qs).mandato(u"M-b2"_qs).importeTexto(u"+0000005000"_qs);
    raras[4] = Registro03().referencia(u"b3"_qs).mandato(u"M-b3"_qs).importeTexto(u"00000250A00"_qs);
    const QString b = Remesa(QStringLiteral("b.q19"), raras);

    Abrir();
    for (const char *f : {"a.q19", "b.q19"}) {
        ASSERT_TRUE(ClicFichero(QString::fromLatin1(f))) << f;
        Pulsar(ventana->Importar);
    }
    const QByteArrayList lineas = Acumulado();
    ASSERT_FALSE(lineas.isEmpty());
    const QByteArray &ultimo = lineas.last();
    ASSERT_TRUE(Q19::EsTipo(ultimo, "99"));
    // 15,00 + 0 + 0 + 2,50: neither sign taken for a minus nor a plus.
    EXPECT_EQ(Q19::Ver(ultimo, Q19::R99::Importe), QByteArrayView("00000000000001750"));
    EXPECT_EQ(Q19::Ver(ultimo, Q19::R99::Adeudos), QByteArrayView("00000004"));
    for (const QByteArray &l : lineas) {
        if (Q19::EsTipo(l, "04") || Q19::EsTipo(l, "05")) {
            EXPECT_FALSE(l.left(80).contains('-')) << l.left(80).toStdString();
        }
    }

    // q19 unir of the same files writes the same lines.
    QProcess p;
    const QString salida = QDir(destino).filePath(u"q19"_qs);
    p.start(QStringLiteral(UNIRQ19_Q19), {u"unir"_qs, u"-q"_qs, u"-o"_qs, salida, a, b});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QByteArrayList escritas = LeerBytes(salida + u".Q19"_qs).split('\n');
    escritas.removeAll(QByteArray());
    for (QByteArray &l : escritas)
        l.chop(1);
    QByteArrayList vistas = lineas;
    for (QByteArray &l : vistas)
        l = Q19::A600(l);
    EXPECT_EQ(escritas, vistas);
}
