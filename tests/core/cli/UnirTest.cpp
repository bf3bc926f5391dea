// q19 unir, end to end: the real command on files in a temporary folder.
#include "OrdenQ19.h"
#include "Registros.h"
#include "support/Cp1252.h"
#include "workbench/RegistroQ19.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
using Salida = SalidaQ19;

// With carpeta given, the command runs from that folder, so the tests that pass dir.path() can use
// bare relative names such as "a.q19". With the default empty value they give full paths from Ruta
// instead.
Salida Ejecutar(const QStringList &args, const QString &carpeta = {})
{
    return EjecutarQ19(args, carpeta);
}

// Cuts a file into its records without line ends, so that Forma sees bare lines. "01\r\n99\r\n"
// splits into "01\r", "99\r" and an empty piece, and comes back as "01", "99". Empty input gives
// an empty list, on which a caller must not use last().
QByteArrayList Lineas(const QByteArray &bytes)
{
    QByteArrayList l = bytes.split('\n');
    for (QByteArray &x : l)
        if (x.endsWith('\r'))
            x.chop(1);
    // The line end that closes the last record leaves one empty piece behind it. A single piece is
    // dropped, so a blank line before the end would still show up in the result.
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// GoogleTest builds a new fixture for each test, so every test starts from its own temporary
// folder holding just a.q19 and b.q19. The folder goes away with the fixture, and names made with
// Ruta must not be kept beyond it.
struct UnirTest : ::testing::Test {
    void SetUp() override
    {
        // Amounts are in cents and the text given becomes the reference, numbered from 1: debits
        // a1 of 1.00 and a2 of 2.00 here, b1 of 0.05 in the other file. The totals expected below
        // rest on these values.
        a = EscribirRemesa(dir.path(), QStringLiteral("a.q19"),
                           RemesaSimple({100, 200}, QStringLiteral("a")));
        b = EscribirRemesa(dir.path(), QStringLiteral("b.q19"), RemesaSimple({5}, QStringLiteral("b")));
    }
    // Builds a full path and does not look whether the file exists, so it serves for outputs and
    // for missing inputs alike. The name is read as Latin-1, which is why the test with raw bytes
    // in its names builds those paths itself.
    QString Ruta(const char *n) const { return dir.filePath(QString::fromLatin1(n)); }
    QTemporaryDir dir;
    QString a, b;
};
} // namespace
TEST_F(UnirTest, TwoFilesMergedIntoQ19)
{
    // The extension typed for the output is replaced, not kept: junta.txt must end up as
    // junta.Q19, with nothing under the typed name.
    const Salida s = Ejecutar({QStringLiteral("unir"), QStringLiteral("-o"), Ruta("junta.txt"), a, b});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // 100 + 200 + 5 cents make 305, shown as 3,05 €. The whole of stderr is compared, so an extra
    // warning for these two plain files would fail the test too.
    EXPECT_EQ(s.err, QStringLiteral("q19: escrito %1: 3 adeudos, total 3,05 €\n").arg(Ruta("junta.Q19")));
    const QByteArray bytes = LeerBytes(Ruta("junta.Q19"));
    EXPECT_FALSE(QFile::exists(Ruta("junta.txt")));
    // The size is taken from the raw bytes, before Lineas strips the line ends: eight records at
    // 602 bytes make 4816. A lost line end or a record of the wrong length shows here even if the
    // order of records is right.
    ASSERT_EQ(bytes.size(), 8 * 602);
    const QByteArrayList l = Lineas(bytes);
    // One header pair and one set of totals remain. The 01 and 02 of b are gone, as are the
    // closing records of both inputs, and b1 follows the debits of a in the order the files were
    // named.
    EXPECT_EQ(Forma(l), QStringLiteral("01 02 a1 a2 b1 04 05 99"));
    EXPECT_EQ(Q19::Leer(l.last(), Q19::R99::Importe).toLongLong(), 305);
    // The count in the 99 record includes the headers, the totals and the 99 itself: 2 + 3 debits
    // + 3 closing records = 8.
    EXPECT_EQ(Q19::Leer(l.last(), Q19::R99::Registros).toLongLong(), 8);
}

TEST_F(UnirTest, FileNamedTwiceImportedOnce)
{
    // The second naming is relative, from the folder itself: same full name.
    const Salida s = Ejecutar({QStringLiteral("unir"), QStringLiteral("-o"), QStringLiteral("junta"),
                               QStringLiteral("a.q19"), b, a},
                              dir.path());
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // If names were compared as typed, "a.q19" and its full path would pass for two files and a1
    // a2 would come again after b1. The place of the first naming is the one that counts.
    EXPECT_EQ(Forma(Lineas(LeerBytes(Ruta("junta.Q19")))), QStringLiteral("01 02 a1 a2 b1 04 05 99"));
}

TEST_F(UnirTest, RejectedOrMissingFileStopsWithNothingWritten)
{
    // The bad file is later put between two good ones, so that neither a good start nor a good end
    // can hide the refusal. A text beginning with 5180 must get the message about the edition, not
    // the one about the type.
    const QString notas = EscribirRemesa(dir.path(), QStringLiteral("NOTAS.q19"), {"Lista de la compra"});
    const QString vieja = EscribirRemesa(dir.path(), QStringLiteral("V.q19"), {"5180 antigua"});
    struct Caso {
        const char *nombre;
        QString fichero;
        QString mensaje;
    } casos[] = {
        {"not a remittance", notas, QStringLiteral("!!! El archivo no parece ser tipo Q19 ¡¡¡")},
        {"older edition", vieja, QStringLiteral("!!! Versión incorrecta de archivo Q19 ¡¡¡")},
        {"missing", Ruta("falta.q19"),
         QStringLiteral("No se puede leer el archivo: no existe el archivo o la carpeta")},
        {"a folder", dir.path(), QStringLiteral("No se puede leer el archivo: es una carpeta")},
    };
    for (const Caso &c : casos) {
        const Salida s =
            Ejecutar({QStringLiteral("unir"), QStringLiteral("-o"), Ruta("junta"), a, c.fichero, b});
        EXPECT_EQ(s.codigo, 1) << c.nombre;
        EXPECT_TRUE(s.err.contains(c.mensaje)) << c.nombre << ": " << s.err.toStdString();
        // The text must run from the file name to the line end without a gap, which fixes the form
        // "name: reason" and rules out anything added after the reason.
        EXPECT_TRUE(s.err.contains(c.fichero + QStringLiteral(": ") + c.mensaje + u'\n')) << c.nombre;
        // One line names the file once: no line holding only the name again.
        EXPECT_FALSE(s.err.split(u'\n').contains(c.fichero)) << c.nombre << ": " << s.err.toStdString();
        // The cases share one output name, so a file left behind by one case would also make the
        // following ones fail. The first failing label is the one to look at.
        EXPECT_FALSE(QFile::exists(Ruta("junta.Q19"))) << c.nombre;
    }
}

// The output is begun before the inputs are all read: a refusal found late must still
// leave an earlier output as it was and no half-written file beside it.
TEST_F(UnirTest, LateRefusalLeavesTheFolderAsItWas)
{
    // A well-formed remittance whose 02 names another creditor. It can be refused just for not
    // matching the files before it, which makes the refusal come late.
    const QString otro =
        EscribirRemesa(dir.path(), QStringLiteral("otro.q19"),
                       {Registro01(), Registro02().acreedor(QStringLiteral("ES11000B87654321")),
                        Registro03().importe(9), Registro99()});
    const QString notas = EscribirRemesa(dir.path(), QStringLiteral("NOTAS.q19"), {"Lista de la compra"});
    // An earlier output with a text no merge would produce, so equal bytes afterwards prove that
    // it was not rewritten. It is closed before the command runs, since buffered bytes might
    // otherwise not be on disk yet.
    QFile previo(Ruta("junta.Q19"));
    ASSERT_TRUE(previo.open(QIODevice::WriteOnly));
    previo.write("la remesa de ayer\r\n");
    previo.close();
    // Taken after the last input is written, or those files would count as changes. Hidden entries
    // are included because a temporary file may well have a name that begins with a dot.
    const QStringList antes =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    struct Caso {
        const char *nombre;
        QString ultimo;
    } casos[] = {
        {"a file that is no remittance, last", notas},
        {"another creditor, last", otro},
    };
    for (const Caso &c : casos) {
        const Salida s =
            Ejecutar({QStringLiteral("unir"), QStringLiteral("-o"), Ruta("junta"), a, b, c.ultimo});
        EXPECT_EQ(s.codigo, 1) << c.nombre << ": " << s.err.toStdString();
        EXPECT_EQ(LeerBytes(Ruta("junta.Q19")), QByteArray("la remesa de ayer\r\n")) << c.nombre;
        // Compares names alone, in the sorted order entryList gives by default. That the old
        // output also kept its content is what the line before checks; the two together show an
        // untouched folder.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), antes)
            << c.nombre;
    }
}

TEST_F(UnirTest, OutputNamingAnInputIsRefused)
{
    const QString mayus =
        EscribirRemesa(dir.path(), QStringLiteral("C.Q19"), RemesaSimple({9}, QStringLiteral("c")));
    // The link is named with the final extension because the command adds .Q19 to "enlace" before
    // it writes. Writing through enlace.Q19 would then land on C.Q19, an input.
    QFile::link(mayus, Ruta("enlace.Q19"));
    const QByteArray antes = LeerBytes(mayus);
    struct Caso {
        const char *nombre;
        QString salida;
        QString entrada;
    } casos[] = {
        {"same name", mayus, mayus},
        {"other extension, same final name", Ruta("C.txt"), mayus},
        {"no extension", Ruta("C"), mayus},
        {"through a dot-dot path", dir.filePath(QStringLiteral("x/../C")), mayus},
        {"a link to the input", Ruta("enlace"), mayus},
        {"the input as typed, lower-case extension", Ruta("c.q19"), Ruta("c.q19")},
    };
    // The table above holds just paths, so c.q19 and the folder x may be made after it, but they
    // must exist before the loop. Without x the path "x/../C" would not lead anywhere on disk.
    EscribirRemesa(dir.path(), QStringLiteral("c.q19"), RemesaSimple({8}, QStringLiteral("m")));
    QDir(dir.path()).mkdir(QStringLiteral("x"));
    for (const Caso &c : casos) {
        // Besides the good file a, the input under test goes in as well. For the last case the
        // final name would be c.Q19, a different name from c.q19 where letter case counts, yet the
        // output as typed names an input and must be refused.
        const Salida s = Ejecutar({QStringLiteral("unir"), QStringLiteral("-o"), c.salida, a, c.entrada});
        EXPECT_EQ(s.codigo, 1) << c.nombre;
        EXPECT_TRUE(s.err.contains(QStringLiteral("entrada"))) << c.nombre << ": " << s.err.toStdString();
        // C.Q19 is compared after each case, also the one about c.q19, so damage done through a
        // link or a path with dots is noticed at once and under the right label.
        EXPECT_EQ(LeerBytes(mayus), antes) << c.nombre;
    }
    EXPECT_FALSE(QFile::exists(Ruta("c.Q19"))) << "nothing written beside the input";
}

TEST_F(UnirTest, UsageErrorsAndHelp)
{
    struct Caso {
        const char *nombre;
        QStringList args;
        QStringList dice; // what the message says is wrong
    } casos[] = {
        {"nothing", {}, {}},
        {"no files",
         {QStringLiteral("unir"), QStringLiteral("-o"), Ruta("j")},
         {u"no se ha indicado ningún FICHERO"_qs}},
        {"no -o", {QStringLiteral("unir"), a}, {u"falta -o SALIDA"_qs}},
        {"neither",
         {QStringLiteral("unir")},
         {u"falta -o SALIDA"_qs, u"no se ha indicado ningún FICHERO"_qs}},
        {"-q alone", {QStringLiteral("unir"), QStringLiteral("-q")}, {u"falta -o SALIDA"_qs}},
        {"-o without value",
         {QStringLiteral("unir"), a, QStringLiteral("-o")},
         {u"falta el nombre de SALIDA"_qs}},
        {"two outputs",
         {QStringLiteral("unir"), QStringLiteral("-o"), Ruta("j"), QStringLiteral("-o"), Ruta("k"), a},
         {u"más de una SALIDA"_qs}},
        {"unknown subcommand",
         {QStringLiteral("mezclar"), QStringLiteral("-o"), Ruta("j"), a},
         {u"q19: orden desconocida: mezclar"_qs}},
        {"unknown option",
         {QStringLiteral("unir"), QStringLiteral("-x"), QStringLiteral("-o"), Ruta("j"), a},
         {u"q19: opción desconocida: -x"_qs}},
    };
    for (const Caso &c : casos) {
        const Salida s = Ejecutar(c.args);
        // Exit code 2 is for a command line that cannot be understood; the refusals of files and
        // outputs in the other tests give 1. Scripts can tell the two apart, so a change here is a
        // change of interface.
        EXPECT_EQ(s.codigo, 2) << c.nombre;
        EXPECT_TRUE(s.err.contains(QStringLiteral("Uso:"))) << c.nombre << ": " << s.err.toStdString();
        for (const QString &d : c.dice)
            EXPECT_TRUE(s.err.contains(d)) << c.nombre << ": " << s.err.toStdString();
        // The reverse check: a message about a missing -o may appear just where the case lists it.
        // "-o without value" is the telling one, since there the option is present and only its
        // name is missing.
        if (!c.dice.contains(u"falta -o SALIDA"_qs)) {
            EXPECT_FALSE(s.err.contains(u"falta -o SALIDA"_qs)) << c.nombre;
        }
        EXPECT_TRUE(s.out.isEmpty()) << c.nombre;
    }
    // Several of the cases name j as the output along with some mistake, so the file would exist
    // if one of them had gone on to write.
    EXPECT_FALSE(QFile::exists(Ruta("j.Q19")));

    // Help that was asked for is a success: code 0, text on stdout and nothing on stderr, the
    // opposite of a usage error. Asked after "unir" it still shows the usage of comprobar too.
    for (const QStringList &args : {QStringList{QStringLiteral("--help")},
                                    QStringList{QStringLiteral("unir"), QStringLiteral("--help")}}) {
        const Salida ayuda = Ejecutar(args);
        EXPECT_EQ(ayuda.codigo, 0) << args.join(u' ').toStdString();
        for (const char *uso : {"q19 unir [--forzar] [--cabecera-unica] -o SALIDA FICHERO...",
                                "q19 comprobar [--estricto] FICHERO..."})
            EXPECT_TRUE(ayuda.out.contains(QString::fromUtf8(uso))) << args.join(u' ').toStdString() << uso;
        EXPECT_TRUE(ayuda.err.isEmpty()) << args.join(u' ').toStdString();
    }
}

TEST_F(UnirTest, EveryRejectedFileIsNamed)
{
    const QString notas = EscribirRemesa(dir.path(), QStringLiteral("notas.q19"), {QByteArray("Hola")});
    const QString falta = Ruta("falta.q19");
    const QString vieja = EscribirRemesa(dir.path(), QStringLiteral("V.q19"), {QByteArray("5180 antigua")});
    // Bad and good files alternate, so the command has to go on reading after the first refusal to
    // report the other two.
    const Salida s =
        Ejecutar({QStringLiteral("unir"), QStringLiteral("-o"), Ruta("junta"), notas, a, falta, b, vieja});
    EXPECT_EQ(s.codigo, 1);
    const QStringList lineas = s.err.split(u'\n', Qt::SkipEmptyParts);
    // filter matches a part of a line, and the colon ties it to the "name:" form. A size of 1
    // fails both when a file is passed over and when it is reported twice.
    for (const QString &f : {notas, falta, vieja})
        EXPECT_EQ(lineas.filter(f + u':').size(), 1) << f.toStdString() << "\n" << s.err.toStdString();
    // a was accepted and must not be blamed. The full path keeps this from matching the end of
    // falta.q19, which also finishes in "a.q19".
    EXPECT_FALSE(s.err.contains(a + u':'));
    EXPECT_TRUE(s.err.contains(u"q19: 3 archivos rechazados de 5"_qs)) << s.err.toStdString();
    // One refusal out of two takes the singular, "1 archivo rechazado", where three took the
    // plural.
    const Salida uno = Ejecutar({QStringLiteral("unir"), QStringLiteral("-o"), Ruta("junta"), a, notas});
    EXPECT_TRUE(uno.err.contains(u"q19: 1 archivo rechazado de 2;"_qs)) << uno.err.toStdString();
    EXPECT_FALSE(QFile::exists(Ruta("junta.Q19")));
}

TEST_F(UnirTest, SuccessLineQuietAndBigTotals)
{
    // 125,085,500.00 euros: every digit is printed, with the Spanish separators.
    const QString grande = EscribirRemesa(dir.path(), QStringLiteral("g.q19"),
                                          RemesaSimple({12000000000LL, 508550000LL}, QStringLiteral("g")));
    // 12,000,000,000 + 508,550,000 = 12,508,550,000 cents. The first debit alone is beyond 32
    // bits, so a sum or a conversion made in a plain int would show up as a wrong total.
    const Salida s = Ejecutar({QStringLiteral("unir"), QStringLiteral("-o"), Ruta("uno"), grande});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(s.err,
              QStringLiteral("q19: escrito %1: 2 adeudos, total 125.085.500,00 €\n").arg(Ruta("uno.Q19")));

    // A single debit of 5 cents tests two edges together: the singular "1 adeudo", and the zeros
    // that must fill the euros and the tenths in 0,05.
    const Salida uno = Ejecutar({QStringLiteral("unir"), QStringLiteral("-o"), Ruta("dos"), b});
    EXPECT_TRUE(uno.err.contains(u": 1 adeudo, total 0,05 €"_qs)) << uno.err.toStdString();

    // The second pass finds the tres.Q19 of the first already there and must still end with 0, so
    // an existing output is no obstacle when it is not an input.
    for (const char *q : {"-q", "--silencio"}) {
        const Salida callado =
            Ejecutar({QStringLiteral("unir"), QString::fromLatin1(q), QStringLiteral("-o"), Ruta("tres"), a});
        EXPECT_EQ(callado.codigo, 0) << q;
        EXPECT_TRUE(callado.err.isEmpty()) << q << ": " << callado.err.toStdString();
        EXPECT_TRUE(QFile::exists(Ruta("tres.Q19"))) << q;
    }
}

TEST_F(UnirTest, OutputThatIsNoFileNameIsRefused)
{
    QDir(dir.path()).mkdir(QStringLiteral("carpeta"));
    const struct {
        QString salida;
        QString carpeta; // where stray output would appear
    } casos[] = {
        {QStringLiteral("carpeta/"), dir.filePath(QStringLiteral("carpeta"))},
        {QStringLiteral("carpeta"), dir.path()},
        {QStringLiteral("."), dir.path()},
        {QStringLiteral(".."), dir.path()},
        {QStringLiteral(".Q19"), dir.path()},
        {QStringLiteral("/"), QStringLiteral("/")},
    };
    for (const auto &c : casos) {
        // Listed anew for each case, since the folder to watch differs. Hidden entries matter
        // most: adding the extension to an empty name would give a file called just ".Q19".
        const QStringList antes = QDir(c.carpeta).entryList(QDir::AllEntries | QDir::Hidden);
        const Salida s = Ejecutar({QStringLiteral("unir"), QStringLiteral("-o"), c.salida, a}, dir.path());
        EXPECT_EQ(s.codigo, 1) << c.salida.toStdString();
        // Either reason will do. The cases differ in kind, some naming a folder and others no name
        // at all, and the test does not fix which one gets which message.
        EXPECT_TRUE(s.err.contains(u"es una carpeta, no un archivo"_qs) ||
                    s.err.contains(u"le falta el nombre del archivo"_qs))
            << c.salida.toStdString() << ": " << s.err.toStdString();
        EXPECT_EQ(QDir(c.carpeta).entryList(QDir::AllEntries | QDir::Hidden), antes)
            << c.salida.toStdString();
    }
}

TEST_F(UnirTest, FailureReasonsAreSpanish)
{
    // a.q19 is a file: a folder under it cannot exist (ENOTDIR).
    const Salida s =
        Ejecutar({QStringLiteral("unir"), QStringLiteral("-o"), a + QStringLiteral("/sub/x"), b});
    EXPECT_EQ(s.codigo, 1);
    // The name in the message is the final one, with .Q19 already added, because that is the file
    // that could not be made. The comparison is of the whole text, so no system message can be
    // tacked on.
    EXPECT_EQ(s.err, QStringLiteral("q19: no se ha escrito %1: no existe la carpeta\n")
                         .arg(a + QStringLiteral("/sub/x.Q19")));
    for (const char *ingles : {"No such file", "Not a directory", "directory", "Permission"})
        EXPECT_FALSE(s.err.contains(QString::fromLatin1(ingles))) << s.err.toStdString();
}

TEST_F(UnirTest, SemicolonInANameIsNoLineBreak)
{
    // The name contains a semicolon and must come out in one piece, followed directly by its
    // reason. If messages were joined and cut again at semicolons, "cobros" and "enero.q19" would
    // land on separate lines.
    const QString raro = EscribirRemesa(dir.path(), QStringLiteral("cobros;enero.q19"), {QByteArray("Hola")});
    const Salida s = Ejecutar({QStringLiteral("unir"), QStringLiteral("-o"), Ruta("junta"), raro});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.contains(raro + QStringLiteral(": !!! El archivo no parece ser tipo Q19")))
        << s.err.toStdString();
    // The same for an output: the folder "no;hay" does not exist, and the message must hold the
    // full path, extension included.
    const Salida lejos = Ejecutar({QStringLiteral("unir"), QStringLiteral("-o"), Ruta("no;hay/junta"), a});
    EXPECT_TRUE(lejos.err.contains(Ruta("no;hay/junta.Q19"))) << lejos.err.toStdString();
}

TEST_F(UnirTest, LinkedAndCaseDifferentNames)
{
    QFile::link(a, Ruta("enlace.q19"));
    // A hard link is a second name of equal rank, and resolving paths does not lead from it to
    // a.q19. Only the identity of the file itself can show that both are one.
    ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(Ruta("duro.q19")).constData()), 0);
    const Salida s = Ejecutar({QStringLiteral("unir"), QStringLiteral("-o"), Ruta("junta"), a,
                               Ruta("enlace.q19"), Ruta("duro.q19"), QStringLiteral("./a.q19")},
                              dir.path());
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // Four names, one file: the symbolic link, the hard link and the "./" form add nothing to a1
    // a2.
    EXPECT_EQ(Forma(Lineas(LeerBytes(Ruta("junta.Q19")))), QStringLiteral("01 02 a1 a2 04 05 99"));

    const QString mayus =
        EscribirRemesa(dir.path(), QStringLiteral("A.Q19"), RemesaSimple({7}, QStringLiteral("M")));
    // Where letter case is ignored, writing A.Q19 has just replaced a.q19, so both names read the
    // same and there are no two files to tell apart.
    if (LeerBytes(mayus) == LeerBytes(a))
        GTEST_SKIP() << "this folder ignores letter case";
    const Salida dos = Ejecutar({QStringLiteral("unir"), QStringLiteral("-o"), Ruta("dos"), a, mayus});
    ASSERT_EQ(dos.codigo, 0) << dos.err.toStdString();
    // Names that differ just in case are two files here, and the debit of the second must not be
    // dropped as a repeat.
    EXPECT_EQ(Forma(Lineas(LeerBytes(Ruta("dos.Q19")))), QStringLiteral("01 02 a1 a2 M1 04 05 99"));
}

TEST_F(UnirTest, NamesThatAreNotUtf8GoThroughAsBytes)
{
    // Through the shell, so that the bytes reach q19 exactly as a terminal gives them.
    ASSERT_EQ(::rename(QFile::encodeName(a).constData(),
                       QByteArray(QFile::encodeName(dir.path()) + "/Mu\xf1oz.Q19").constData()),
              0);
    // In UTF-8 the byte F1 cannot be followed by "o", so a QString could not carry this name
    // unchanged. The script stays plain ASCII: bash itself turns \xf1 inside $'...' into the byte,
    // and "$0" is the path of the command.
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral("bash"),
            {QStringLiteral("-c"), QStringLiteral("\"$0\" unir -o $'sal\\xf1' $'Mu\\xf1oz.Q19'"),
             QStringLiteral(UNIRQ19_Q19)});
    ASSERT_TRUE(p.waitForFinished(60000));
    // Kept in a variable because reading empties the buffer and the text is needed again below. It
    // stays a QByteArray, as decoding it would destroy the very byte being looked for.
    const QByteArray err = p.readAllStandardError();
    ASSERT_EQ(p.exitCode(), 0) << err.constData();
    const QByteArray salida = QFile::encodeName(dir.path()) + "/sal\xf1.Q19";
    struct stat st;
    ASSERT_EQ(::stat(salida.constData(), &st), 0) << "exactly the bytes given, then .Q19";
    QFile f;
    // The file is opened by descriptor to avoid passing its name through QString. AutoCloseHandle
    // leaves the closing to QFile; if ::open fails, the -1 makes f.open fail and the test stops
    // here.
    ASSERT_TRUE(
        f.open(::open(salida.constData(), O_RDONLY), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    EXPECT_EQ(Forma(Lineas(f.readAll())), QStringLiteral("01 02 a1 a2 04 05 99"));
    EXPECT_TRUE(err.contains("sal\xf1.Q19")) << "the success line names it by its bytes";
    // QTemporaryDir cannot remove names it cannot decode.
    ::unlink(salida.constData());
    ::unlink(QByteArray(QFile::encodeName(dir.path()) + "/Mu\xf1oz.Q19").constData());
}

TEST_F(UnirTest, MissingTotalsAreAddedWithAWarning)
{
    auto cortada = RemesaSimple({40, 2}, QStringLiteral("c"));
    // Seven records come from two debits: 01, 02, c1, c2, 04, 05, 99. Keeping four cuts off
    // exactly the totals and leaves the debits whole.
    cortada.resize(4);
    const QString c = EscribirRemesa(dir.path(), QStringLiteral("cortada.q19"), cortada);
    const Salida s =
        Ejecutar({QStringLiteral("unir"), QStringLiteral("-q"), QStringLiteral("-o"), Ruta("junta"), c});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(s.err.contains(u"no traía los registros de totales"_qs))
        << "warned even with -q: " << s.err.toStdString();
    const QByteArrayList l = Lineas(LeerBytes(Ruta("junta.Q19")));
    EXPECT_EQ(Forma(l), QStringLiteral("01 02 c1 c2 04 05 99"));
    // 40 + 2 cents, summed from the debits, as the input no longer had a total to copy.
    EXPECT_EQ(Q19::Leer(l.last(), Q19::R99::Importe).toLongLong(), 42);
}

TEST_F(UnirTest, OutOfMemoryIsToldInSpanishAndWritesNothing)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
#endif
#endif
    // A remittance start, then 3 GB without a line end (sparse: no disk used): holding
    // it cannot fit under the address-space limit the child gets.
    const QString enorme = Ruta("enorme.q19");
    {
        QFile f(enorme);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0119143001");
        // Extends the file to 3,221,225,472 bytes, three times the limit of 1,073,741,824 set
        // below. The surrounding block closes the file before the command opens it.
        ASSERT_TRUE(f.resize(3LL << 30));
    }
    QProcess p;
    // Runs in the child between fork and exec, so the limit holds for q19 and not for the test
    // program. Code placed here must keep to calls that are allowed after a fork, with no
    // allocation.
    p.setChildProcessModifier([] {
        rlimit r{};
        r.rlim_cur = r.rlim_max = rlim_t(1) << 30;
        ::setrlimit(RLIMIT_AS, &r);
    });
    p.start(QStringLiteral(UNIRQ19_Q19),
            {QStringLiteral("unir"), QStringLiteral("-o"), Ruta("junta"), a, enorme});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    // An exception that nobody catches would abort the process and count as a crash. A normal exit
    // with code 1 shows that the lack of memory was handled and reported.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(u"No queda memoria"_qs)) << err.toStdString();
    EXPECT_FALSE(err.contains(u"bad_alloc"_qs)) << err.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(u"junta"_qs), QStringList());
}

// A remittance from a pipe is read once and whole: the same bytes as from the file.
TEST_F(UnirTest, PipesGiveTheSameMergeAsTheFiles)
{
    const Salida ref = Ejecutar({QStringLiteral("unir"), QStringLiteral("-o"), Ruta("ref"), a, b});
    ASSERT_EQ(ref.codigo, 0) << ref.err.toStdString();
    const QByteArray esperado = LeerBytes(Ruta("ref.Q19"));
    // Makes sure the reference is a full merge, so the comparisons below cannot succeed between
    // two empty arrays.
    ASSERT_EQ(esperado.size(), 8 * 602);

    // cat a | q19 unir -o SALIDA /dev/stdin b
    QProcess p;
    p.start(QStringLiteral(UNIRQ19_Q19),
            {QStringLiteral("unir"), QStringLiteral("-o"), Ruta("tubo"), QStringLiteral("/dev/stdin"), b});
    ASSERT_TRUE(p.waitForStarted());
    p.write(LeerBytes(a));
    // Closing the channel gives q19 the end of file. Without it the command would go on waiting
    // for more input and the test would run into the timeout.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(LeerBytes(Ruta("tubo.Q19")), esperado);

    // q19 unir -o SALIDA <(cat a) <(cat b)
    if (QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty())
        GTEST_SKIP() << "bash is needed for process substitution";
    QProcess s;
    s.setProgram(QStringLiteral("bash"));
    // bash replaces each <(...) with a path to a pipe, which has no size known beforehand and
    // cannot be read again from the start. The paths go in as $1 to $3, so the script needs no
    // quoting of its own.
    s.setArguments({QStringLiteral("-c"), QStringLiteral("\"$0\" unir -o \"$1\" <(cat \"$2\") <(cat \"$3\")"),
                    QStringLiteral(UNIRQ19_Q19), Ruta("sustitucion"), a, b});
    s.start();
    ASSERT_TRUE(s.waitForFinished(60000));
    EXPECT_EQ(s.exitCode(), 0) << s.readAllStandardError().toStdString();
    EXPECT_EQ(LeerBytes(Ruta("sustitucion.Q19")), esperado);
}
