// The streaming merge against the workbench's: UnirFicheros (RecalcularTotales and
// CompletarTotales included) and the in-memory save are the oracle, byte for byte,
// on awkward inputs and on random ones.
#include "Grabado.h"
#include "Registros.h"
#include "workbench/GuardaGrupos.h"
#include "workbench/Guardado.h"
#include "workbench/Importacion.h"
#include "workbench/LineasEnDisco.h"
#include "workbench/Listado.h"
#include "workbench/UnionEnFlujo.h"
#include "listing/SuperficieGrabadora.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
// One input: its bytes as they stand on disk (line ends included), or a name to
// refer to again (the same file twice, a link to it), or none at all.
struct Entrada {
    // Name inside the folder of the side being prepared, never a full path. An Otra entry gives
    // the name of an earlier one, so the same path comes up twice in the list to merge.
    QString nombre;
    // The contents for Fichero and Tuberia; for Enlace it is the name of the link's target, in
    // UTF-8. Otra and Falta leave it empty.
    QByteArray bytes;
    enum Tipo { Fichero, Otra, Enlace, Tuberia, Falta } tipo = Fichero;
};

// Each line gets the ending, the last one too, so the text always closes with a line end. Cases
// that need an unfinished last line chop it off afterwards.
QByteArray Texto(const QByteArrayList &lineas, const char *fin = "\r\n")
{
    QByteArray t;
    for (const QByteArray &l : lineas)
        t += l + fin;
    return t;
}

Entrada F(const QString &nombre, const QByteArray &bytes)
{
    return {nombre, bytes, Entrada::Fichero};
}
Entrada Otra(const QString &nombre)
{
    return {nombre, {}, Entrada::Otra};
}
Entrada Enlace(const QString &nombre, const QString &a)
{
    return {nombre, a.toUtf8(), Entrada::Enlace};
}
Entrada Tuberia(const QString &nombre, const QByteArray &bytes)
{
    return {nombre, bytes, Entrada::Tuberia};
}
Entrada Falta(const QString &nombre)
{
    return {nombre, {}, Entrada::Falta};
}

// What the guard was asked, call by call.
struct Llamada {
    QString fichero;
    bool otroAcreedor, otraFecha;
    QString acreedorRemesa, acreedorFichero, fechaRemesa, fechaFichero;
    // Lets whole lists of calls be compared at once, so a missing, extra or reordered call fails
    // as well as a differing field.
    bool operator==(const Llamada &) const = default;
};
// Stores the outcome of CompararGrupos instead of the two key lists, so the two merges are
// compared on what the guard would tell the user about each file.
Llamada Anotar(const QList<Q19::ClaveGrupo> &a, const QList<Q19::ClaveGrupo> &b, const QString &f)
{
    const Q19::DiferenciaGrupos d = Q19::CompararGrupos(a, b);
    return {
        f, d.otroAcreedor, d.otraFecha, d.acreedorRemesa, d.acreedorFichero, d.fechaRemesa, d.fechaFichero};
}

// Holds what both sides of one comparison share: the forced flag, the guard's rule and the threads
// that feed pipes. One object serves the workbench first and the streaming merge second, with
// Esperar after each merge.
class Comparacion {
public:
    explicit Comparacion(bool forzar) : m_forzar(forzar) {}

    // Each side gets its own copy of the inputs: a pipe gives its bytes only once.
    QStringList Preparar(const QString &carpeta, const QList<Entrada> &entradas)
    {
        QDir().mkpath(carpeta);
        QStringList nombres;
        for (const Entrada &e : entradas) {
            const QString ruta = carpeta + u'/' + e.nombre;
            nombres.append(ruta);
            switch (e.tipo) {
            case Entrada::Fichero: {
                // The file is flushed and closed when f leaves this scope, before any merge opens
                // it.
                QFile f(ruta);
                EXPECT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(e.bytes);
                break;
            }
            case Entrada::Enlace:
                // The target is given with the folder of this side, so each side's link leads to
                // its own copy and not to the other's.
                QFile::link(carpeta + u'/' + QString::fromUtf8(e.bytes), ruta);
                break;
            case Entrada::Tuberia:
                EXPECT_EQ(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
                // Opening a pipe for writing blocks until someone opens it for reading, so doing
                // it on this thread would hang before the merge starts. The path and bytes are
                // captured by copy because the thread outlives this loop step.
                m_escritores.emplace_back([ruta, bytes = e.bytes] {
                    QFile f(ruta);
                    if (f.open(QIODevice::WriteOnly))
                        f.write(bytes);
                });
                break;
            // Nothing is created: Otra counts on the file an earlier entry made, and Falta needs
            // its path not to exist.
            case Entrada::Otra:
            case Entrada::Falta:
                break;
            }
        }
        return nombres;
    }

    // Call it after the merge, never before: a writer finishes only once its pipe has been opened
    // for reading. Clearing the list matters because the same object goes on to the second side,
    // and a thread can be joined only once.
    void Esperar()
    {
        for (std::thread &t : m_escritores)
            t.join();
        m_escritores.clear();
    }

    // The rule both merges are given. The call is noted before deciding, so refused files show up
    // in the list too.
    bool Guarda(const QList<Q19::ClaveGrupo> &a, const QList<Q19::ClaveGrupo> &b, const QString &f,
                QList<Llamada> &llamadas)
    {
        llamadas.append(Anotar(a, b, f));
        // Only another creditor stops the merge, and forzar lifts even that. A different date is
        // noted in the call but lets the file through.
        return m_forzar || !Q19::CompararGrupos(a, b).otroAcreedor;
    }

    bool m_forzar;
    std::vector<std::thread> m_escritores;
};

// Runs the same inputs through both merges and checks outcome, guard calls, lines, listing and
// saved file, in that order. A failed ASSERT leaves this function only, so callers that loop must
// look at HasFailure themselves.
void Comparar(const QList<Entrada> &entradas, bool forzar = false)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Comparacion c(forzar);

    // The workbench, as the batch command used it.
    const QStringList enMemoria = c.Preparar(dir.filePath(QStringLiteral("m")), entradas);
    // Must live to the end of the function: the accumulated lines are later read by reference from
    // it.
    MesaTrabajo mesa;
    QList<Llamada> llamadasMesa;
    const Q19::ResultadoUnion esperado =
        Q19::UnirFicheros(mesa, enMemoria, [&](const MesaTrabajo &m, const QString &f) {
            // The workbench guard receives the whole bench, so the keys are drawn here from the
            // accumulated lines and the preview. The streaming guard below is handed both key
            // lists ready made.
            return c.Guarda(Q19::ClavesDe(m.Acumulado.lineas()), Q19::ClavesDe(m.Preview.lineas()),
                            QFileInfo(f).fileName(), llamadasMesa);
        });
    c.Esperar();

    // A second folder with the same file names. Paths therefore differ between the sides, which is
    // why the checks below compare only the last part of each name.
    const QStringList enFlujo = c.Preparar(dir.filePath(QStringLiteral("f")), entradas);
    QByteArrayList lineas;
    LineasEnDisco enDisco;
    ASSERT_TRUE(enDisco.Abrir());
    QList<Llamada> llamadas;
    Q19::ResultadoEnFlujo r = Q19::UnirEnFlujo(
        enFlujo,
        [&](const QByteArray &l) {
            // Every line is kept twice: in memory for the comparisons and the save, and on disk
            // for the listing. The result of the disk write goes back to the merge as the answer
            // of its sink.
            lineas.append(l);
            return enDisco.Anadir(l);
        },
        [&](const QList<Q19::ClaveGrupo> &a, const QList<Q19::ClaveGrupo> &b, const QString &f) {
            return c.Guarda(a, b, QFileInfo(f).fileName(), llamadas);
        });
    c.Esperar();

    EXPECT_EQ(llamadas, llamadasMesa);
    const Q19::ResultadoUnion &u = r.union_;
    EXPECT_EQ(u.correcto(), esperado.correcto());
    EXPECT_EQ(u.detenida, esperado.detenida);
    EXPECT_EQ(u.estado, esperado.estado);
    EXPECT_EQ(QFileInfo(u.fichero).fileName(), QFileInfo(esperado.fichero).fileName());
    // Fatal, because the loop below uses one index for both lists.
    ASSERT_EQ(u.rechazos.size(), esperado.rechazos.size());
    for (qsizetype i = 0; i < u.rechazos.size(); ++i) {
        EXPECT_EQ(u.rechazos[i].estado, esperado.rechazos[i].estado);
        EXPECT_EQ(QFileInfo(u.rechazos[i].fichero).fileName(),
                  QFileInfo(esperado.rechazos[i].fichero).fileName());
    }
    EXPECT_EQ(QFileInfo(r.ficheroActual).fileName(), QFileInfo(mesa.FicheroActual).fileName());
    if (!esperado.correcto())
        return; // nothing is written: the lines given out do not count
    EXPECT_EQ(u.totalesAnadidos, esperado.totalesAnadidos);
    EXPECT_FALSE(r.fallida);
    const QByteArrayList &acumulado = mesa.Acumulado.lineas();
    EXPECT_EQ(r.lineas, acumulado.size());
    // Byte for byte as saved, and line for line as held (the listing reads those).
    EXPECT_TRUE(Q19::TextoRemesa(lineas) == Q19::TextoRemesa(acumulado));
    EXPECT_EQ(Textos(lineas), Textos(acumulado));
    // Each 99 found replaces the one before, so the last one remains, or an empty array if there
    // is none. It is compared as decoded text.
    QByteArray ultimo99;
    for (const QByteArray &l : acumulado)
        if (Q19::EsTipo(l, "99"))
            ultimo99 = l;
    EXPECT_EQ(Cp1252::Decodificar(r.ultimo99), Cp1252::Decodificar(ultimo99));

    // The listing printed from the lines kept on disk, call for call the one of the
    // workbench, with and without the reference column.
    ASSERT_TRUE(enDisco.Terminar());
    for (const bool referencia : {false, true}) {
        SuperficieGrabadora deMesa, deDisco;
        ASSERT_TRUE(ImprimirListadoPorTramos(deMesa, acumulado, referencia, mesa.FicheroActual));
        // The two sides' current files lie in different folders, so the folder is swapped before
        // printing. The match is case-sensitive and looks for the capital form. The replacement
        // changes r.ficheroActual itself, so the second pass finds it already done.
        ASSERT_TRUE(
            ImprimirListadoPorTramos(deDisco, enDisco, referencia,
                                     r.ficheroActual.replace(QStringLiteral("/F/"), QStringLiteral("/M/"))));
        // Checked after printing, since a failed read from disk would show only while the lines
        // are being fetched.
        EXPECT_FALSE(enDisco.LecturaFallida());
        EXPECT_EQ(Grabado(deDisco), Grabado(deMesa));
    }

    // The streaming save writes what the in-memory one does.
    const QString a = dir.filePath(QStringLiteral("a.q19")), b = dir.filePath(QStringLiteral("b.q19"));
    ASSERT_TRUE(Q19::GuardarRemesa(acumulado, a).correcto());
    // Lines are added one at a time and Confirmar comes last; the file is compared only after it
    // has succeeded.
    Q19::GuardadoEnFlujo g(b);
    for (const QByteArray &l : std::as_const(lineas))
        ASSERT_TRUE(g.Anadir(l));
    ASSERT_TRUE(g.Confirmar().correcto());
    // Both files are read back with the extension in capitals, although the paths given to the two
    // saves end in .q19. Comparing inside EXPECT_TRUE keeps a failure from printing both files
    // whole.
    EXPECT_TRUE(LeerBytes(dir.filePath(QStringLiteral("b.Q19"))) ==
                LeerBytes(dir.filePath(QStringLiteral("a.Q19"))));
}

// The amount may be negative, which some cases use on purpose. The builder turns into bytes on
// return.
QByteArray Adeudo(qint64 importe, const QString &ref)
{
    return Registro03().importe(importe).referencia(ref);
}
QByteArray Cabecera02(const QString &acreedor, const QString &fecha = QStringLiteral("20260115"))
{
    return Registro02().acreedor(acreedor).fechaCobro(fecha);
}
// Two different creditors: a file under B merged onto one under A is what makes the guard report
// otroAcreedor.
const QString A = QStringLiteral("ES11000B12345674");
const QString B = QStringLiteral("ES11000B87654321");

// One row of the table below. Rows that leave out the last field run with the guard's refusal in
// force.
struct Caso {
    const char *nombre;
    QList<Entrada> entradas;
    bool forzar = false;
};
} // namespace

TEST(UnionEnFlujo, AwkwardInputsGiveTheWorkbenchsBytes)
{
    const QByteArray simple = Texto(RemesaSimple({100, 250}, QStringLiteral("a")));
    const QByteArray otra = Texto(RemesaSimple({7, 8, 9}, QStringLiteral("b")));
    // One creditor with two collection dates: each date closes with its own 04, and a single 05
    // covers both.
    const QByteArray dosFechas =
        Texto({Registro01(), Cabecera02(A), Adeudo(10, "d1"), Registro04(), Cabecera02(A, "20260201"),
               Adeudo(20, "d2"), Registro04(), Registro05(), Registro99()});
    const QByteArray dosAcreedores =
        Texto({Registro01(), Cabecera02(A), Adeudo(10, "x1"), Registro04(), Registro05(), Cabecera02(B),
               Adeudo(30, "x2"), Registro04().acreedor(B), Registro05().acreedor(B), Registro99()});
    // It stops after its debits, without 04, 05 or 99, so the closing records have to come from
    // the merge.
    const QByteArray sinTotales = Texto({Registro01(), Cabecera02(A), Adeudo(5, "s1"), Adeudo(6, "s2")});
    // Three groups left open: the second changes only the date, the third changes the creditor.
    // The merge has to close a group in one place, and a group and a creditor in the other.
    const QByteArray sinTotalesDosFechas =
        Texto({Registro01(), Cabecera02(A), Adeudo(5, "t1"), Cabecera02(A, "20260301"), Adeudo(6, "t2"),
               Cabecera02(B), Adeudo(7, "t3")});
    const QByteArray soloAdeudos = Texto({Adeudo(1, "o1"), Adeudo(2, "o2")});
    // The same creditor closed by a 05 twice, so a creditor total stands in the middle of the file
    // and not just at its end.
    const QByteArray conInternos =
        Texto({Registro01(), Cabecera02(A), Adeudo(40, "i1"), Registro04(), Registro05(),
               Cabecera02(A, "20260220"), Adeudo(50, "i2"), Registro04(), Registro05(), Registro99()});
    // Totals with no 02 or 03 above them, the first cut to a few characters.
    const QByteArray soloTotales = Texto({QByteArray("0419143"), Registro05(), Registro99()});
    const QByteArray totalesYBlancos = Texto({Registro01(), Cabecera02(A), Adeudo(3, "b1"), Registro04(), "",
                                              Registro05(), "   ", Registro99(), ""});
    // Joins records with a lone CR, a lone LF, CRLF, LF then CR, and CR CR LF, so both readers
    // must agree on where lines end and which empty ones appear. Lengths run from 2 bytes to 700,
    // either side of the 600 of a record, and the last line has no ending.
    const QByteArray mezcla = Registro01().bytes() + "\r" + Cabecera02(A) + "\n" + Adeudo(11, "m1") + "\r\n" +
                              Registro03().largo(120).importe(12).bytes() + "\n\r" +
                              Adeudo(13, "m3").left(200) + "\r\r\n" + Registro04().largo(30).bytes() + "\n" +
                              Registro05().bytes().left(2) + "\r" + Registro99().largo(700).bytes();
    // The length 5 is given because the literal holds a zero byte, which would otherwise end it
    // after three. Those five bytes replace the first five of a debit, so the rest of its fields
    // keep their columns.
    const QByteArray malos =
        Texto({Registro01(), Cabecera02(A), QByteArray("03\xff\x00\x80", 5) + Adeudo(9, "z").mid(5),
               QByteArray("06 cualquier cosa"), Adeudo(-5, "z2"), Registro04(), Registro99()});
    // Amount fields with inner spaces, a sign or letters, plus a 03 with another data code: both
    // merges must read them alike when adding up.
    const QByteArray importesRaros = Texto(
        {Registro01(), Cabecera02(A), Registro03().importeTexto(" 1 2 "), Registro03().importeTexto("-0007"),
         Registro03().importeTexto("abc"), Registro03().codigoDato("004"), Registro04(), Registro99()});
    const QByteArray nada = Texto({QByteArray("XX19143 ni cabecera ni adeudo"), "", "   "});
    const QByteArray cortos = Texto({QByteArray("0119143"), QByteArray("02"), QByteArray("03"),
                                     QByteArray("04"), QByteArray("05"), QByteArray("99")});

    // The refused and the forced creditor rows have the same inputs and differ only in the flag,
    // so together they cover both answers of the guard. Names can repeat from row to row because
    // Comparar works in a new temporary folder each time.
    const QList<Caso> casos = {
        {"one simple file", {F("a", simple)}},
        {"two files", {F("a", simple), F("b", otra)}},
        {"two dates", {F("a", dosFechas), F("b", otra)}},
        {"later file of two dates", {F("a", simple), F("b", dosFechas)}},
        {"two creditors", {F("a", dosAcreedores), F("b", simple)}},
        {"another creditor refused",
         {F("a", simple), F("b", Texto({Registro01(), Cabecera02(B), Adeudo(1, "q")})), F("c", otra)}},
        {"another creditor forced",
         {F("a", simple), F("b", Texto({Registro01(), Cabecera02(B), Adeudo(1, "q")})), F("c", otra)},
         true},
        {"no totals", {F("a", sinTotales)}},
        {"no totals anywhere", {F("a", sinTotales), F("b", sinTotales + "")}},
        {"no totals, groups to close", {F("a", sinTotalesDosFechas)}},
        {"no totals, groups, then a file with them", {F("a", sinTotalesDosFechas), F("b", otra)}},
        {"groups without totals, then one in the same file",
         {F("a", sinTotalesDosFechas + Texto({Registro99()}))}},
        {"totals, then a file without", {F("a", simple), F("b", sinTotales)}},
        {"debits only", {F("a", soloAdeudos), F("b", sinTotales)}},
        {"debits without header, then headers",
         {F("a", Texto({QByteArray("0319143")}) + soloAdeudos), F("b", simple)}},
        {"later file with inner totals", {F("a", simple), F("b", conInternos)}},
        {"first file with inner totals", {F("a", conInternos), F("b", simple)}},
        {"a later file of totals only", {F("a", simple), F("b", soloTotales)}},
        {"a first file of totals only", {F("a", soloTotales), F("b", simple)}},
        {"blank lines among the totals", {F("a", totalesYBlancos), F("b", totalesYBlancos)}},
        {"line ends mixed, short and long lines", {F("a", mezcla), F("b", mezcla)}},
        {"bad bytes and unknown records", {F("a", malos), F("b", otra)}},
        {"odd amounts", {F("a", importesRaros), F("b", importesRaros)}},
        {"a first file that gives nothing", {F("a", nada), F("b", simple), F("c", otra)}},
        {"records cut to their type", {F("a", cortos), F("b", cortos + "")}},
        {"no final line end", {F("a", simple.chopped(2)), F("b", otra.chopped(1))}},
        {"the same file twice", {F("a", simple), F("b", otra), Otra("a"), Otra("b")}},
        {"a link to a file already merged", {F("a", simple), Enlace("l", "a"), F("b", otra)}},
        {"not a remittance", {F("a", simple), F("x", "hola\r\n"), F("b", otra)}},
        {"an older edition", {F("a", simple), F("v", "5180xxxxxxxxx\r\n")}},
        {"too short to judge", {F("c", "0119"), F("a", simple)}},
        {"a missing file", {F("a", simple), Falta("no-existe"), F("b", otra)}},
        {"refused file first", {Falta("no-existe"), F("a", simple)}},
        {"a pipe", {Tuberia("p", otra), F("a", simple)}},
        {"nothing at all", {}},
    };
    for (const Caso &caso : casos) {
        // The checks fail inside Comparar, at lines shared by all the rows, so this name is what
        // tells which row it was.
        SCOPED_TRACE(caso.nombre);
        Comparar(caso.entradas, caso.forzar);
    }
}

namespace {
// A random remittance file built from the kinds of lines met in practice and out of it.
QByteArray FicheroAlAzar(std::mt19937 &azar)
{
    // Gives 0 to hasta - 1, so n(8) runs from 0 to 7. hasta must be above zero, as it is a
    // divisor.
    auto n = [&](int hasta) { return int(azar() % unsigned(hasta)); };
    static const char *const finales[] = {"\r\n", "\n", "\r"};
    const QString acreedores[] = {A, B};
    const QString fechas[] = {QStringLiteral("20260115"), QStringLiteral("20260201")};
    QByteArrayList lineas;
    // Two of the eight values start the file with something other than a 01, so about a quarter of
    // the files do not open as a normal remittance.
    switch (n(8)) {
    case 0:
        lineas.append(QByteArray("5180 antigua"));
        break;
    case 1:
        lineas.append(QByteArray("nada"));
        break;
    default:
        lineas.append(Registro01());
        break;
    }
    const int cuantas = n(14);
    for (int i = 0; i < cuantas; ++i) {
        QByteArray l;
        switch (n(14)) {
        case 0:
            l = Registro01();
            break;
        case 1:
        case 2:
            l = Cabecera02(acreedores[n(2)], fechas[n(2)]);
            break;
        case 3:
        case 4:
        case 5:
        case 6:
            // Ranges from -1000 to 98999, so about one amount in a hundred is negative.
            l = Adeudo(n(100000) - 1000, QStringLiteral("r%1").arg(n(1000)));
            break;
        case 7:
            l = Registro04().acreedor(acreedores[n(2)]);
            break;
        case 8:
            // The amount is drawn without looking at the debits above, so copying the input's
            // totals instead of working them out would show.
            l = Registro05().importe(n(999));
            break;
        case 9:
            l = Registro99().adeudos(n(99));
            break;
        case 10:
            l = QByteArray(n(4), ' ');
            break;
        case 11:
            l = Registro03().codigoDato(QStringLiteral("004")).importe(n(500));
            break;
        case 12:
            l = QByteArray("06\x81\xff");
            break;
        default:
            // Lengths from 0 to 699 give records both shorter and longer than 600 bytes, and
            // sometimes an empty line.
            l = Registro03().importe(n(5000)).largo(n(700));
            break;
        }
        // One line in six is cut at 0 to 609 bytes. A cut beyond its length leaves the line whole.
        if (n(6) == 0)
            l = l.left(n(610));
        lineas.append(l);
    }
    QByteArray t;
    for (const QByteArray &l : lineas)
        t += l + finales[n(3)];
    // Takes one byte from the end in a quarter of the files: after CRLF a lone CR remains, after a
    // single-byte ending the last line is left open.
    if (n(4) == 0 && !t.isEmpty())
        t.chop(1);
    return t;
}
} // namespace

TEST(UnionEnFlujo, RandomMergesGiveTheWorkbenchsBytes)
{
    // The seed is fixed, so a failing case comes back under the same number when the test is run
    // again.
    std::mt19937 azar(19143);
    for (int caso = 0; caso < 300; ++caso) {
        QList<Entrada> entradas;
        const int ficheros = 1 + int(azar() % 4);
        for (int i = 0; i < ficheros; ++i) {
            // The test on i also guards the modulo below, which would divide by zero for the first
            // file. The repeated entry may itself be a repeat; its name still leads to a file
            // written earlier.
            if (i > 0 && azar() % 5 == 0)
                entradas.append(Otra(entradas[int(azar() % unsigned(i))].nombre));
            else
                entradas.append(F(QStringLiteral("f%1").arg(i), FicheroAlAzar(azar)));
        }
        SCOPED_TRACE(caso);
        Comparar(entradas, azar() % 2 == 0);
        // Also sees fatal failures inside Comparar, which end only that call and would let the
        // loop go on.
        if (::testing::Test::HasFailure())
            break; // one failing case says enough
    }
}

// Long enough for several pieces of the listing, several blocks of the file on disk
// and several pages.
TEST(UnionEnFlujo, LongMergesAcrossPiecesAndBlocks)
{
    // 700 debits, from 100 up to 100 + 699 * 37 = 25963.
    QList<qint64> a, b;
    for (int i = 0; i < 700; ++i)
        a << 100 + i * 37;
    // Every seventh amount, 43 of the 301, is 12508550000, which alone does not fit in 32 bits.
    // Those add up to 537867650000, so the totals need 64-bit sums.
    for (int i = 0; i < 301; ++i)
        b << (i % 7 == 0 ? 12508550000 : 5 + i);
    const QByteArray dosFechas =
        Texto({Registro01(), Cabecera02(A), Adeudo(10, "d1"), Registro04(), Cabecera02(A, "20260201"),
               Adeudo(20, "d2"), Registro04(), Registro05(), Registro99()});
    // The short file of two dates goes between the long ones, so the third file is merged onto
    // more than one group. That last file ends its lines in a bare LF, the others in CRLF.
    Comparar({F("a", Texto(RemesaSimple(a, QStringLiteral("a")))), F("d", dosFechas),
              F("b", Texto(RemesaSimple(b, QStringLiteral("b")), "\n"))});
}

// Read back in any order, each line is its 600-byte record.
TEST(LineasEnDisco, GivesBackEachLineAsItsRecord)
{
    QByteArrayList lineas;
    // Every third line is a 03 of i % 700 bytes, so some pass 600, such as 699 at i = 699. The
    // others hold 0 to 4 letters: i = 1 gives "b" and i = 5 an empty line.
    for (int i = 0; i < 1500; ++i)
        lineas << (i % 3 == 0 ? Registro03().importe(i).largo(i % 700).bytes()
                              : QByteArray(i % 5, char('a' + i % 26)));
    LineasEnDisco d;
    ASSERT_TRUE(d.Abrir());
    for (const QByteArray &l : std::as_const(lineas))
        ASSERT_TRUE(d.Anadir(l));
    // Comes after the last Anadir and before the first Linea: the lines are read back only once
    // writing is closed.
    ASSERT_TRUE(d.Terminar());
    ASSERT_EQ(d.Cuantas(), lineas.size());
    // Jumps from the first line to the last and back, then to both sides of 512 and 1024, so a
    // reader that keeps a piece of the file at hand must replace it in both directions.
    for (const qsizetype i : {qsizetype(0), qsizetype(1499), qsizetype(511), qsizetype(512), qsizetype(3),
                              qsizetype(1024), qsizetype(1023)})
        EXPECT_EQ(d.Linea(i), Q19::A600(lineas[i])) << i;
    // Then all of them in order, stopping at the first that differs.
    for (qsizetype i = 0; i < lineas.size(); ++i)
        ASSERT_EQ(d.Linea(i), Q19::A600(lineas[i])) << i;
    // Has to be checked before the next read, which goes out of range on purpose and raises this
    // flag.
    EXPECT_FALSE(d.LecturaFallida());
    // Valid indexes end at 1499. One past the end gives an empty line, and the flag sets that
    // apart from a stored line, which comes back as a full record even if it was added empty.
    EXPECT_TRUE(d.Linea(1500).isEmpty());
    EXPECT_TRUE(d.LecturaFallida());
}
