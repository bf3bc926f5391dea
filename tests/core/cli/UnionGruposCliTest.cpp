// q19 unir, listado and xml merging by group, end to end: what the success line counts,
// the lines left out, the same lines as the window's import, and one payment
// information per collection date in the XML.
#include "Pain008Leido.h"
#include "OrdenQ19.h"
#include "Registros.h"
#include "workbench/Importacion.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
using Salida = SalidaQ19;

Salida Orden(const QStringList &args, const QString &tmpdir = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!tmpdir.isEmpty())
        env.insert(QStringLiteral("TMPDIR"), tmpdir);
    return EjecutarQ19(args, {}, env);
}

QByteArray Cabecera(const char *fecha)
{
    return Registro02().fechaCobro(QString::fromLatin1(fecha));
}
QByteArray Adeudo(const char *ref, qint64 importe)
{
    return Registro03().referencia(QString::fromLatin1(ref)).importe(importe);
}

struct UnionGruposCli : ::testing::Test {
    QString Ruta(const char *n) const { return dir.filePath(QString::fromLatin1(n)); }
    QString Escribir(const char *n, const QByteArrayList &l) const
    {
        return EscribirRemesa(dir.path(), QString::fromLatin1(n), l);
    }
    QTemporaryDir dir;
};
} // namespace

// A file without totals (01 02 03 02 03), then another: q19 unir writes what the
// window's import leaves in the workbench, and its last line counts the debits and
// the sum it wrote.
TEST_F(UnionGruposCli, AFileWithoutTotalsMergesAsInTheWindowAndIsCounted)
{
    const QString a = Escribir("a.q19", {Registro01(), Cabecera("20260115"), Adeudo("a1", 1000),
                                         Cabecera("20260220"), Adeudo("a2", 250)});
    const QString b = Escribir("b.q19", RemesaSimple({5, 7}, QStringLiteral("b")));

    MesaTrabajo mesa;
    for (const QString &f : {a, b}) {
        ASSERT_EQ(mesa.CargarFichero(f, mesa.Preview), Q19::Comprobacion::Aceptado);
        Q19::Importar(mesa);
    }
    const Salida s = Orden({QStringLiteral("unir"), QStringLiteral("-o"), Ruta("j.Q19"), a, b});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    const QByteArrayList escritas = LineasDeFichero(Ruta("j.Q19"));
    EXPECT_EQ(escritas, mesa.Acumulado.lineas());
    EXPECT_EQ(Forma(escritas), QStringLiteral("01 02 a1 b1 b2 04 02 a2 04 05 99"));
    EXPECT_TRUE(
        s.err.endsWith(QStringLiteral("q19: escrito %1: 4 adeudos, total 12,62 €\n").arg(Ruta("j.Q19"))))
        << s.err.toStdString();
    // b brought totals: nothing to tell about added ones.
    EXPECT_FALSE(s.err.contains(QStringLiteral("se han añadido"))) << s.err.toStdString();
}

TEST_F(UnionGruposCli, LinesOfNoKnownTypeAreNamedWhenLeftOut)
{
    QByteArrayList l = RemesaSimple({300}, QStringLiteral("a"));
    l.insert(2, QByteArray("88 una nota del banco"));
    l.insert(4, QByteArray("X"));
    const QString a = Escribir("a.q19", l);
    // b ends in a DOS end-of-file mark, which is no line of it.
    const QString b = Escribir("b.q19", RemesaSimple({5}, QStringLiteral("b")) << QByteArray("\x1A"));
    struct {
        const char *orden, *salida;
    } ordenes[] = {{"unir", "j.Q19"}, {"listado", "j.pdf"}, {"xml", "j.xml"}};
    for (const auto &o : ordenes) {
        SCOPED_TRACE(o.orden);
        const Salida s = Orden({QString::fromLatin1(o.orden), QStringLiteral("-o"), Ruta(o.salida), b, a});
        ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
        for (int linea : {3, 5})
            EXPECT_TRUE(
                s.err.contains(QStringLiteral("%1:%2: aviso: línea de tipo desconocido, no se ha unido\n")
                                   .arg(a)
                                   .arg(linea)))
                << s.err.toStdString();
        // b has no odd line: whatever else the command says of it, it drops none of its lines.
        for (const QString &l : s.err.split(u'\n'))
            EXPECT_FALSE(l.startsWith(b + u':') && l.contains(u"tipo desconocido")) << l.toStdString();
    }
    EXPECT_EQ(Forma(LineasDeFichero(Ruta("j.Q19"))), QStringLiteral("01 02 b1 a1 04 05 99"));
}

// Two collection dates merged: each debit goes to the bank on its own date, in a payment
// information of that date; under --cabecera-unica all on the first.
TEST_F(UnionGruposCli, TheXmlOfTwoDatesHasOnePaymentPerDate)
{
    const QString enero = Escribir("enero.q19", RemesaSimple({4500, 1999}, QStringLiteral("e")));
    QByteArrayList f = RemesaSimple({700}, QStringLiteral("f"));
    Q19::Escribir(f[1], Q19::R02::FechaCobro, QByteArrayView("20260220"));
    const QString febrero = Escribir("febrero.q19", f);

    const Salida s = Orden({QStringLiteral("xml"), QStringLiteral("-o"), Ruta("dos.xml"), enero, febrero});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    const MensajeLeido m = LeerPain008(LeerBytes(Ruta("dos.xml")));
    ASSERT_TRUE(m.error.isEmpty()) << m.error.toStdString();
    QStringList pagos;
    for (const PagoLeido &p : m.pagos) {
        QStringList refs;
        for (const TransaccionLeida &t : p.adeudos)
            refs.append(t.endToEnd);
        pagos.append(p.fecha + u':' + refs.join(u','));
    }
    EXPECT_EQ(pagos, (QStringList{QStringLiteral("2026-01-15:e1,e2"), QStringLiteral("2026-02-20:f1")}));

    const Salida u = Orden({QStringLiteral("xml"), QStringLiteral("--cabecera-unica"), QStringLiteral("-o"),
                            Ruta("una.xml"), enero, febrero});
    ASSERT_EQ(u.codigo, 0) << u.err.toStdString();
    const MensajeLeido una = LeerPain008(LeerBytes(Ruta("una.xml")));
    ASSERT_EQ(una.pagos.size(), 1);
    EXPECT_EQ(una.pagos[0].fecha, QStringLiteral("2026-01-15"));
    EXPECT_EQ(una.pagos[0].adeudos.size(), 3);
}

// The debits of groups after the first wait in a temporary file; where none can be made
// nothing is written and the user is told why. A merge of one group needs none.
TEST_F(UnionGruposCli, DebitsThatCannotBeSetAsideWriteNothing)
{
    const QString enero = Escribir("enero.q19", RemesaSimple({100}, QStringLiteral("e")));
    QByteArrayList f = RemesaSimple({200}, QStringLiteral("f"));
    Q19::Escribir(f[1], Q19::R02::FechaCobro, QByteArrayView("20260220"));
    const QString febrero = Escribir("febrero.q19", f);
    // A file where the folder should be: nothing can be made in it, even by root.
    const QString sinCarpeta = Escribir("no-es-carpeta", {QByteArray("x")});

    const Salida s =
        Orden({QStringLiteral("unir"), QStringLiteral("-o"), Ruta("dos.Q19"), enero, febrero}, sinCarpeta);
    EXPECT_EQ(s.codigo, 1) << s.err.toStdString();
    EXPECT_TRUE(
        s.err.startsWith(QStringLiteral("q19: no se ha escrito %1: no se pudieron apartar los adeudos en un "
                                        "archivo temporal: ")
                             .arg(Ruta("dos.Q19"))))
        << s.err.toStdString();
    EXPECT_FALSE(QFile::exists(Ruta("dos.Q19")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3) << "nothing left behind";

    const Salida u = Orden(
        {QStringLiteral("unir"), QStringLiteral("-q"), QStringLiteral("-o"), Ruta("uno.Q19"), enero, enero},
        sinCarpeta);
    EXPECT_EQ(u.codigo, 0) << u.err.toStdString();
    EXPECT_EQ(Forma(LineasDeFichero(Ruta("uno.Q19"))), QStringLiteral("01 02 e1 04 05 99"));
}

// A file cut short merges with its last record padded: unir and listado say which
// record was not 600 characters long. A DOS end-of-file mark right after the last
// record's bytes is no such record.
TEST_F(UnionGruposCli, ARecordNotOf600CharactersIsNamed)
{
    QByteArrayList cortado = RemesaSimple({300, 400}, QStringLiteral("c"));
    cortado.resize(4); // 01 02 03 03, the last one cut
    cortado[3].truncate(592);
    QByteArrayList largo = RemesaSimple({5}, QStringLiteral("l"));
    largo[2].append(QByteArray(10, ' '));
    largo.last().append('\x1A');
    const QString c = Escribir("c.q19", cortado);
    const QString l = Escribir("l.q19", largo);
    struct {
        const char *orden, *salida;
    } ordenes[] = {{"unir", "j.Q19"}, {"listado", "j.pdf"}};
    for (const auto &o : ordenes) {
        SCOPED_TRACE(o.orden);
        const Salida s = Orden({QString::fromLatin1(o.orden), QStringLiteral("-o"), Ruta(o.salida), c, l});
        ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
        QStringList avisos;
        for (const QString &linea : s.err.split(u'\n'))
            if (linea.contains(u"debe tener 600"))
                avisos.append(linea);
        EXPECT_EQ(
            avisos,
            (QStringList{c + QStringLiteral(":4: aviso: el registro tiene 592 caracteres; debe tener 600"),
                         l + QStringLiteral(":3: aviso: el registro tiene 610 caracteres; debe tener 600")}))
            << s.err.toStdString();
    }
}
