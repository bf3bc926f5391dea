/*
 * Tests how remittance files are merged into one and how the totals of the result are worked out.
 * CargarFichero loads a file into Preview, and Importar takes it from there into Acumulado: the
 * first file gives the headers, and later ones add their debits to a matching group or open a new
 * one. UnirFicheros does the same for a list of files, and CompletarTotales closes a remittance
 * that has no totals. MesaTrabajo holds the state between calls, and its record of imported files
 * stops one from entering twice.
 */
#include "Registros.h"
#include "workbench/Importacion.h"
#include "workbench/Totales.h"
#include "workbench/CompletarTotales.h"
#include "support/NombreFichero.h"

#include <QTemporaryDir>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
// GoogleTest builds a new fixture object for each test, so each one starts with an empty folder
// and an empty MesaTrabajo.
class ImportarTest : public ::testing::Test {
protected:
    // Loads a file into the preview as selecting it in the file list does.
    void Previsualizar(const QString &nombre, const QByteArrayList &lineas)
    {
        const QString ruta = EscribirRemesa(dir.path(), nombre, lineas);
        // A failed ASSERT here leaves only this helper. The calling test goes on, with whatever
        // the preview then holds.
        ASSERT_EQ(mesa.CargarFichero(ruta, mesa.Preview), Q19::Comprobacion::Aceptado);
    }
    QTemporaryDir dir;
    MesaTrabajo mesa;
};
} // namespace

TEST_F(ImportarTest, FirstImportKeepsTheWholeFile)
{
    const QByteArrayList a = RemesaSimple({1000, 2500}, QStringLiteral("a"));
    Previsualizar(QStringLiteral("a.q19"), a);
    Q19::Importar(mesa);
    EXPECT_EQ(mesa.Acumulado.lineas(), a); // totals already right: unchanged
    EXPECT_TRUE(mesa.Importado);
    EXPECT_EQ(mesa.Importados, MesaTrabajo::Clave(dir.filePath(QStringLiteral("a.q19"))));
}

TEST_F(ImportarTest, LaterImportAddsDebitsUnderFirstHeadersWithItsTotals)
{
    Previsualizar(QStringLiteral("a.q19"), RemesaSimple({100, 200}, QStringLiteral("a")));
    Q19::Importar(mesa);
    QByteArrayList b = RemesaSimple({1, 2, 3}, QStringLiteral("b"));
    // In b the order is 01, 02, three debits, 04, so index 5 is its 04. Neither this creditor nor
    // the name changed in its 02 may reach the result.
    b[5] = Registro04().acreedor(QStringLiteral("ES-DE-B")); // a 04 naming another creditor
    b[1] = Registro02().nombre(QStringLiteral("ACREEDOR B"));
    Previsualizar(QStringLiteral("b.q19"), b);
    Q19::Importar(mesa);

    EXPECT_EQ(Forma(mesa.Acumulado.lineas()), QStringLiteral("01 02 a1 a2 b1 b2 b3 04 05 99"));
    EXPECT_EQ(Q19::Leer(mesa.Acumulado.linea(1), Q19::R02::NombreAcreedor).trimmed(),
              QStringLiteral("ACADEMIA DE PRUEBA SL"));
    // Two headers and five debits come first, so the 04 is at index 7. Its amount is 100 + 200 + 1
    // + 2 + 3 = 306, and the 99 counts all ten lines, itself included.
    const QByteArray t04 = mesa.Acumulado.linea(7);
    // The 04 names its group's creditor, whatever the file's 04 said.
    EXPECT_EQ(Q19::Leer(t04, Q19::R04::IdAcreedor), Q19::Leer(mesa.Acumulado.linea(1), Q19::R02::IdAcreedor));
    EXPECT_EQ(Q19::Leer(t04, Q19::R04::Importe).toLongLong(), 306);
    EXPECT_EQ(Q19::Leer(t04, Q19::R04::Adeudos).toLongLong(), 5);
    EXPECT_EQ(Q19::Leer(mesa.Acumulado.linea(9), Q19::R99::Registros).toLongLong(), 10);
    // Each imported file leaves one key in Importados, and each key has one opening bracket, so
    // counting brackets counts files.
    EXPECT_EQ(mesa.Importados.count(u'['), 2);
}

TEST_F(ImportarTest, FilesWithSeveralDatesKeepEachDebitInItsGroup)
{
    // A: two collection dates, each closed by its own "04".
    Previsualizar(QStringLiteral("a.q19"), {Registro01(), Registro02().fechaCobro(QStringLiteral("20260105")),
                                            Registro03().referencia(QStringLiteral("a1")).importe(100),
                                            Registro04(), Registro02().fechaCobro(QStringLiteral("20260120")),
                                            Registro03().referencia(QStringLiteral("a2")).importe(200),
                                            Registro04(), Registro05(), Registro99()});
    Q19::Importar(mesa);
    // B: one of A's dates and one of its own: b1 joins A's first group, b2 becomes a
    // group of its own after A's last one, in the same creditor block.
    Previsualizar(QStringLiteral("b.q19"), {Registro01(), Registro02().fechaCobro(QStringLiteral("20260105")),
                                            Registro03().referencia(QStringLiteral("b1")).importe(10),
                                            Registro04(), Registro02().fechaCobro(QStringLiteral("20260301")),
                                            Registro03().referencia(QStringLiteral("b2")).importe(20),
                                            Registro04(), Registro05(), Registro99()});
    Q19::Importar(mesa);

    ASSERT_EQ(Forma(mesa.Acumulado.lineas()), QStringLiteral("01 02 a1 b1 04 02 a2 04 02 b2 04 05 99"));
    const auto numero = [&](qsizetype i, Q19::Campo c) {
        return Q19::Leer(mesa.Acumulado.linea(i), c).toLongLong();
    };
    // A group's record count takes in its 02 and its 04: the first has 02, a1, b1 and 04, which
    // makes 4, and 100 + 10 gives 110. The files' own 04 lines were all built alike, so the three
    // different dates can only come from each group's 02.
    struct Total04 {
        qsizetype linea;
        qint64 importe, adeudos, registros;
        const char *fecha;
    } grupos[] = {{4, 110, 2, 4, "20260105"}, {7, 200, 1, 3, "20260120"}, {10, 20, 1, 3, "20260301"}};
    for (const Total04 &g : grupos) {
        SCOPED_TRACE(g.linea);
        EXPECT_EQ(numero(g.linea, Q19::R04::Importe), g.importe);
        EXPECT_EQ(numero(g.linea, Q19::R04::Adeudos), g.adeudos);
        EXPECT_EQ(numero(g.linea, Q19::R04::Registros), g.registros);
        EXPECT_EQ(Q19::Leer(mesa.Acumulado.linea(g.linea), Q19::R04::FechaCobro),
                  QString::fromLatin1(g.fecha));
    }
    // The 05 covers the three groups and itself, 4 + 3 + 3 + 1 = 11 records. The 99 adds the 01
    // and itself, which makes 13, the length of the whole list.
    EXPECT_EQ(numero(11, Q19::R05::Importe), 330);
    EXPECT_EQ(numero(11, Q19::R05::Registros), 11);
    EXPECT_EQ(numero(12, Q19::R99::Importe), 330);
    EXPECT_EQ(numero(12, Q19::R99::Adeudos), 4);
    EXPECT_EQ(numero(12, Q19::R99::Registros), 13);
}

TEST_F(ImportarTest, OtherLinesSkippedAndNothingPadded)
{
    // Each insertion moves the later lines down, so the file ends up as 01, 02, corto, A1, a line
    // of type 07, an empty line, 04, 05 and 99. The import drops the 07 and the empty line. The
    // 580-character debit keeps its length, as padding to 600 is left to the saving.
    QByteArrayList p = RemesaSimple({5});
    p.insert(3, QByteArray());
    p.insert(3, Registro01().en(1, QStringLiteral("07")));
    p.insert(2, Registro03().referencia(QStringLiteral("corto")).largo(580));
    Previsualizar(QStringLiteral("p.q19"), p);
    Q19::Importar(mesa);
    EXPECT_EQ(Forma(mesa.Acumulado.lineas()), QStringLiteral("01 02 corto A1 04 05 99"));
    EXPECT_EQ(mesa.Acumulado.linea(2).size(), 580);
}

TEST_F(ImportarTest, SameFileTwiceAndEmpezar)
{
    Previsualizar(QStringLiteral("a.q19"), RemesaSimple({1}, QStringLiteral("a")));
    Q19::Importar(mesa);
    const QByteArrayList antes = mesa.Acumulado.lineas();
    // The second call finds Importado set, so the debit is not added again and the totals stay as
    // they were.
    Q19::Importar(mesa); // "IMPORTADO" shown: nothing happens
    EXPECT_EQ(mesa.Acumulado.lineas(), antes);
    // Selecting it again (any letter case of the name) still shows it imported.
    ASSERT_EQ(mesa.CargarFichero(dir.filePath(QStringLiteral("a.q19")), mesa.Preview),
              Q19::Comprobacion::Aceptado);
    EXPECT_TRUE(mesa.Importado);

    // After Empezar, B then A keeps B's headers.
    Previsualizar(QStringLiteral("b.q19"), [] {
        QByteArrayList b = RemesaSimple({2}, QStringLiteral("b"));
        b[0] = Registro01().nombre(QStringLiteral("PRESENTADOR B"));
        return b;
    }());
    // Empezar clears the accumulated work and the record of imports but leaves the preview, so the
    // import below takes b without loading it again. As the first import of the new remittance, it
    // supplies the headers.
    mesa.Empezar();
    EXPECT_FALSE(mesa.Importado);
    Q19::Importar(mesa);
    ASSERT_EQ(mesa.CargarFichero(dir.filePath(QStringLiteral("a.q19")), mesa.Preview),
              Q19::Comprobacion::Aceptado);
    // a.q19 was imported before Empezar, but that record is gone, so it counts as new and goes in
    // after b.
    EXPECT_FALSE(mesa.Importado);
    Q19::Importar(mesa);
    EXPECT_EQ(Forma(mesa.Acumulado.lineas()), QStringLiteral("01 02 b1 a1 04 05 99"));
    EXPECT_EQ(Q19::Leer(mesa.Acumulado.linea(0), Q19::R01::NombrePresentador).trimmed(),
              QStringLiteral("PRESENTADOR B"));
}

TEST_F(ImportarTest, StartUpFileCountsAsImported)
{
    // Start-up: the file goes straight into Acumulado and is recorded as imported.
    const QString a =
        EscribirRemesa(dir.path(), QStringLiteral("a.q19"), RemesaSimple({10}, QStringLiteral("a")));
    // CargarFichero takes its target as an argument and here fills Acumulado directly, without
    // passing through Importar. It leaves the file's key in ClaveActual, and the caller has to
    // copy that into Importados; otherwise the file could be imported a second time.
    ASSERT_EQ(mesa.CargarFichero(a, mesa.Acumulado), Q19::Comprobacion::Aceptado);
    mesa.Importados = mesa.ClaveActual;

    ASSERT_EQ(mesa.CargarFichero(a, mesa.Preview), Q19::Comprobacion::Aceptado);
    EXPECT_TRUE(mesa.Importado);
    // Does nothing, because the file just previewed is already recorded: a1 appears once below.
    Q19::Importar(mesa);
    EXPECT_EQ(Forma(mesa.Acumulado.lineas()), QStringLiteral("01 02 a1 04 05 99"));

    QByteArrayList b = RemesaSimple({20}, QStringLiteral("b"));
    b[0] = Registro01().nombre(QStringLiteral("OTRO"));
    Previsualizar(QStringLiteral("b.q19"), b);
    Q19::Importar(mesa); // not a first import: a's headers stay
    EXPECT_EQ(Forma(mesa.Acumulado.lineas()), QStringLiteral("01 02 a1 b1 04 05 99"));
    EXPECT_NE(Q19::Leer(mesa.Acumulado.linea(0), Q19::R01::NombrePresentador).trimmed(),
              QStringLiteral("OTRO"));
}

TEST_F(ImportarTest, FileWithoutTotalsKeepsTheAccumulatedOnes)
{
    Previsualizar(QStringLiteral("a.q19"), RemesaSimple({100}, QStringLiteral("a")));
    Q19::Importar(mesa);
    // This file stops after its debit. The 04, 05 and 99 already accumulated stay at the end and
    // are worked out afresh, 100 + 50 = 150 in the 99.
    Previsualizar(QStringLiteral("sin.q19"),
                  {Registro01(), Registro02(), Registro03().referencia(QStringLiteral("s1")).importe(50)});
    Q19::Importar(mesa);
    EXPECT_EQ(Forma(mesa.Acumulado.lineas()), QStringLiteral("01 02 a1 s1 04 05 99"));
    EXPECT_EQ(Q19::Leer(mesa.Acumulado.linea(6), Q19::R99::Importe).toLongLong(), 150);
    EXPECT_TRUE(mesa.Importado);
}

TEST_F(ImportarTest, NothingPreviewedDoesNothing)
{
    // With an empty preview there is no file to record either, so Importados must stay empty as
    // well as the lines.
    Q19::Importar(mesa);
    EXPECT_TRUE(mesa.Acumulado.isEmpty());
    EXPECT_TRUE(mesa.Importados.isEmpty());
    EXPECT_FALSE(mesa.Importado);
}

TEST(UnirFicheros, MergesInOrderAndNamesEveryRejectedFile)
{
    QTemporaryDir dir;
    const QString a =
        EscribirRemesa(dir.path(), QStringLiteral("a.q19"), RemesaSimple({1}, QStringLiteral("a")));
    const QString b =
        EscribirRemesa(dir.path(), QStringLiteral("b.q19"), RemesaSimple({2}, QStringLiteral("b")));
    const QString notas = EscribirRemesa(dir.path(), QStringLiteral("notas.q19"), {"Hola"});
    {
        MesaTrabajo mesa;
        // The same file named twice is imported once.
        EXPECT_TRUE(Q19::UnirFicheros(mesa, {a, b, a}).correcto());
        EXPECT_EQ(Forma(mesa.Acumulado.lineas()), QStringLiteral("01 02 a1 b1 04 05 99"));
    }
    {
        MesaTrabajo mesa;
        const QString falta = dir.filePath(QStringLiteral("falta.q19"));
        // Three of the five names are refused, and the call goes on past the first of them. State,
        // file and message of the result describe the first refusal, notas.q19, while rechazos
        // keeps all three in the order given.
        const Q19::ResultadoUnion r = Q19::UnirFicheros(mesa, {a, notas, b, falta, dir.path()});
        EXPECT_EQ(r.estado, Q19::Comprobacion::NoEsQ19);
        EXPECT_EQ(r.fichero, notas);
        EXPECT_EQ(r.mensaje, QStringLiteral("!!! El archivo no parece ser tipo Q19 ¡¡¡"));
        ASSERT_EQ(r.rechazos.size(), 3);
        EXPECT_EQ(r.rechazos[1].fichero, falta);
        EXPECT_EQ(r.rechazos[1].estado, Q19::Comprobacion::NoLegible);
        EXPECT_EQ(r.rechazos[2].fichero, dir.path()) << "a folder is refused too";
        // The files that were accepted bring their own totals, so none had to be supplied.
        EXPECT_FALSE(r.totalesAnadidos);
    }
    {
        MesaTrabajo mesa;
        const Q19::ResultadoUnion r = Q19::UnirFicheros(mesa, {dir.filePath(QStringLiteral("falta.q19"))});
        EXPECT_EQ(r.estado, Q19::Comprobacion::NoLegible);
        EXPECT_TRUE(r.mensaje.contains(QStringLiteral("falta.q19")));
    }
}

// The batch recomputes the totals once at the end; the merged bytes must be those of
// previewing and importing the files one by one, inner totals of the first file, a
// stray line and a file without totals included.
TEST(UnirFicheros, GivesWhatImportingOneByOneGives)
{
    QTemporaryDir dir;
    QByteArrayList primera = RemesaSimple({100, 200}, QStringLiteral("a"));
    // Each index counts the line inserted before it. The result is 01 02 a1 a2 04 02 a9 04 05 99
    // with the note at the end: two groups with different dates, the first closed by a 04 in the
    // middle of the file.
    primera.insert(4, Registro04());
    primera.insert(5, Registro02().fechaCobro(QStringLiteral("20260301")));
    primera.insert(6, Registro03().referencia(QStringLiteral("a9")).importe(9));
    primera.append("nota final");
    QByteArrayList sinTotales = RemesaSimple({5}, QStringLiteral("c"));
    // Keeps 01, 02 and c1 and drops the totals.
    sinTotales.resize(3);
    const QStringList ficheros{
        EscribirRemesa(dir.path(), QStringLiteral("a.q19"), primera),
        EscribirRemesa(dir.path(), QStringLiteral("b.q19"), RemesaSimple({7, 8}, QStringLiteral("b"))),
        EscribirRemesa(dir.path(), QStringLiteral("c.q19"), sinTotales),
    };

    // The reference result: the same files in the same order, with the totals brought up to date
    // at each import instead of once.
    MesaTrabajo unoAUno;
    for (const QString &f : ficheros) {
        ASSERT_EQ(unoAUno.CargarFichero(f, unoAUno.Preview), Q19::Comprobacion::Aceptado);
        Q19::Importar(unoAUno);
    }
    MesaTrabajo lote;
    ASSERT_TRUE(Q19::UnirFicheros(lote, ficheros).correcto());
    EXPECT_EQ(lote.Acumulado.lineas(), unoAUno.Acumulado.lineas());
    // b and c share the first group's key: they join it, not the last group.
    EXPECT_EQ(Forma(lote.Acumulado.lineas()), QStringLiteral("01 02 a1 a2 b1 b2 c1 04 02 a9 04 05 99"));
    // The batch must not return with the recalculation still pending.
    EXPECT_TRUE(lote.TotalesAlDia);
}

TEST(UnirFicheros, OneFileUnderSeveralNamesIsImportedOnce)
{
    QTemporaryDir dir;
    const QString a =
        EscribirRemesa(dir.path(), QStringLiteral("a.Q19"), RemesaSimple({1}, QStringLiteral("a")));
    const QByteArray c = QFile::encodeName(dir.path());
    // The link's target is relative, so it is resolved from the folder that holds the link and not
    // from the working folder of the test.
    ASSERT_EQ(::symlink("a.Q19", QByteArray(c + "/enlace.Q19").constData()), 0);
    // Nothing in the path of a hard link ties it to a.Q19. Comparing tidied or resolved paths
    // would take it for a second file, so the files themselves have to be compared.
    ASSERT_EQ(::link(QByteArray(c + "/a.Q19").constData(), QByteArray(c + "/duro.Q19").constData()), 0);
    const QStringList nombres[] = {
        {a, dir.filePath(QStringLiteral("enlace.Q19"))},
        {a, dir.filePath(QStringLiteral("duro.Q19"))},
        {a, dir.path() + QStringLiteral("/./a.Q19")},
        {a, dir.path() + QStringLiteral("//a.Q19")},
    };
    for (const QStringList &n : nombres) {
        MesaTrabajo mesa;
        EXPECT_TRUE(Q19::UnirFicheros(mesa, n).correcto());
        EXPECT_EQ(Forma(mesa.Acumulado.lineas()), QStringLiteral("01 02 a1 04 05 99"))
            << n.last().toStdString();
        EXPECT_EQ(mesa.Importados.count(u'['), 1);
    }
}

TEST(UnirFicheros, NamesDifferingInCaseAreTwoFiles)
{
    QTemporaryDir dir;
    const QString mayus =
        EscribirRemesa(dir.path(), QStringLiteral("A.Q19"), RemesaSimple({1}, QStringLiteral("M")));
    const QString minus =
        EscribirRemesa(dir.path(), QStringLiteral("a.q19"), RemesaSimple({2}, QStringLiteral("m")));
    // Where case is ignored, the second write replaced the first file and both names read the same
    // lines. There are then no two files to tell apart. The amounts and references differ on
    // purpose, so equal lines can only mean this.
    if (Q19::LeerLineas(mayus) == Q19::LeerLineas(minus))
        GTEST_SKIP() << "this folder ignores letter case";
    MesaTrabajo mesa;
    EXPECT_TRUE(Q19::UnirFicheros(mesa, {mayus, minus}).correcto());
    EXPECT_EQ(Forma(mesa.Acumulado.lineas()), QStringLiteral("01 02 M1 m1 04 05 99"));
    // In capitals both names read the same, so the name shown cannot serve to tell the two files
    // apart.
    EXPECT_EQ(mesa.FicheroActual, minus.toUpper()) << "shown in capitals all the same";
}

TEST(UnirFicheros, NameThatIsNotUtf8IsRead)
{
    QTemporaryDir dir;
    const QString tmp =
        EscribirRemesa(dir.path(), QStringLiteral("tmp.Q19"), RemesaSimple({3}, QStringLiteral("n")));
    // The escape ends at "o", which is no hexadecimal digit, so it gives the single byte 0xF1.
    // Followed by a plain letter, that byte is not valid UTF-8.
    const QByteArray latin = QFile::encodeName(dir.path()) + "/Mu\xf1oz.Q19";
    // The system call takes the name as raw bytes, so this one reaches the folder without passing
    // through a QString.
    ASSERT_EQ(::rename(QFile::encodeName(tmp).constData(), latin.constData()), 0);
    MesaTrabajo mesa;
    // The decoded name has to lead back to the same bytes when the file is opened; a replacement
    // character in it would make the file look missing.
    const Q19::ResultadoUnion r = Q19::UnirFicheros(mesa, {NombreFichero::Decodificar(latin)});
    EXPECT_TRUE(r.correcto()) << r.mensaje.toStdString();
    EXPECT_EQ(Forma(mesa.Acumulado.lineas()), QStringLiteral("01 02 n1 04 05 99"));
    ::unlink(latin.constData()); // QTemporaryDir cannot remove a name it cannot decode
}

namespace {
// Gives the two-character type of each line, which is enough here because the debits below are
// told apart by amount and not by reference.
QString Tipos(const QByteArrayList &lineas)
{
    QStringList t;
    for (const QByteArray &l : lineas)
        t.append(QString::fromLatin1(l.left(2)));
    return t.join(u' ');
}
} // namespace

TEST(CompletarTotales, AddedOnlyWhenNoneAtAll)
{
    // Three groups under two creditors. The first two differ only in date, so each gets a 04 but
    // they share one 05. The last two share the date, so only the change of creditor separates
    // them.
    const QByteArrayList sinTotales = {
        Registro01(),
        Registro02().acreedor(QStringLiteral("ES-A")).fechaCobro(QStringLiteral("20260105")),
        Registro03().importe(100),
        Registro03().importe(250),
        Registro02().acreedor(QStringLiteral("ES-A")).fechaCobro(QStringLiteral("20260120")),
        Registro03().importe(7),
        Registro02().acreedor(QStringLiteral("ES-B")).fechaCobro(QStringLiteral("20260120")),
        Registro03().importe(1000)};
    Remesa r;
    r.reemplazar(sinTotales);
    ASSERT_TRUE(Q19::CompletarTotales(r));
    const QByteArrayList &l = r.lineas();
    EXPECT_EQ(Tipos(l), QStringLiteral("01 02 03 03 04 02 03 04 05 02 03 04 05 99"));
    // An independent sum: each group, creditor and the file, by hand.
    EXPECT_EQ(Q19::Leer(l[4], Q19::R04::Importe).toLongLong(), 350);
    // The sums climb level by level: 100 + 250 = 350 and 7 for the groups of ES-A, 357 for that
    // creditor, 1000 for ES-B, and 1357 in the 99. Its 14 records are the 8 lines given plus three
    // 04, two 05 and the 99.
    EXPECT_EQ(Q19::Leer(l[7], Q19::R04::Importe).toLongLong(), 7);
    EXPECT_EQ(Q19::Leer(l[8], Q19::R05::Importe).toLongLong(), 357);
    EXPECT_EQ(Q19::Leer(l[8], Q19::R05::IdAcreedor).trimmed(), QStringLiteral("ES-A"));
    EXPECT_EQ(Q19::Leer(l[11], Q19::R04::IdAcreedor).trimmed(), QStringLiteral("ES-B"));
    EXPECT_EQ(Q19::Leer(l[12], Q19::R05::Importe).toLongLong(), 1000);
    EXPECT_EQ(Q19::Leer(l[13], Q19::R99::Importe).toLongLong(), 1357);
    EXPECT_EQ(Q19::Leer(l[13], Q19::R99::Adeudos).toLongLong(), 4);
    EXPECT_EQ(Q19::Leer(l[13], Q19::R99::Registros).toLongLong(), 14);
    for (const QByteArray &linea : l)
        EXPECT_EQ(linea.size(), 600);

    EXPECT_FALSE(Q19::CompletarTotales(r)) << "now it has them";
    Remesa vacia;
    // An empty remittance gets no totals, not even a 99 of zero.
    EXPECT_FALSE(Q19::CompletarTotales(vacia));
    Remesa conUno;
    // The lone 99 at the end stops the whole completion, so neither a 04 nor a 05 is added before
    // it.
    conUno.reemplazar({Registro01(), Registro02(), Registro03().importe(1), Registro99()});
    EXPECT_FALSE(Q19::CompletarTotales(conUno)) << "one total is enough: the others are not guessed";
    EXPECT_EQ(Tipos(conUno.lineas()), QStringLiteral("01 02 03 99"));
}

TEST(UnirFicheros, FileWithoutTotalsGetsThemAndSaysSo)
{
    QTemporaryDir dir;
    auto cortada = RemesaSimple({40, 2}, QStringLiteral("c"));
    // Keeps 01, 02, c1 and c2. The completed 99 must then hold 40 + 2 = 42.
    cortada.resize(4); // cut after the debits
    const QString c = EscribirRemesa(dir.path(), QStringLiteral("cortada.q19"), cortada);
    MesaTrabajo mesa;
    const Q19::ResultadoUnion r = Q19::UnirFicheros(mesa, {c});
    EXPECT_TRUE(r.correcto());
    EXPECT_TRUE(r.totalesAnadidos);
    EXPECT_EQ(Forma(mesa.Acumulado.lineas()), QStringLiteral("01 02 c1 c2 04 05 99"));
    EXPECT_EQ(Q19::Leer(mesa.Acumulado.lineas().last(), Q19::R99::Importe).toLongLong(), 42);

    MesaTrabajo otra;
    ASSERT_EQ(otra.CargarFichero(c, otra.Preview), Q19::Comprobacion::Aceptado);
    // Importar returns true when it had to supply the totals, just as totalesAnadidos does for the
    // batch. Both ways must end in the same lines.
    EXPECT_TRUE(Q19::Importar(otra)) << "the window's import says so too";
    EXPECT_EQ(otra.Acumulado.lineas(), mesa.Acumulado.lineas());
}
