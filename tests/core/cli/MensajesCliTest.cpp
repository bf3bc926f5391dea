// The same fault reads the same in every command: a full disk, a full temporary
// folder, a read-only file system, a failing sync, an input that cannot be read.
// Faults are made by the fault library under the real q19; each message is one
// line that starts with "q19:" or the name of the file it is about.
#include "Registros.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

using namespace Fixtura;

namespace {
// Result of one run of q19. Output stays as raw bytes, since a test compares it with a written
// file byte for byte, while errors are decoded to text to be matched with accented messages.
struct Salida {
    int codigo = -1;
    QByteArray out;
    QString err;
};

// Runs q19 to its end and collects what it said. The entries of fallos are plain environment
// variables, so TMPDIR travels the same way as the faults; any entry at all also preloads the
// fault library.
Salida Orden(const QStringList &args, const QMap<QString, QString> &fallos = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Dropped so that the outcome does not depend on the desktop session the tests happen to run
    // in.
    for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(v));
    if (!fallos.isEmpty()) {
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(UNIRQ19_FALLOS));
        // In a build with AddressSanitizer the preloaded library comes before the sanitizer's
        // runtime, which would otherwise stop the program over the link order. Leak detection is
        // turned off for these runs, and an inherited ASAN_OPTIONS is replaced.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("verify_asan_link_order=0:detect_leaks=0"));
        for (auto i = fallos.cbegin(); i != fallos.cend(); ++i)
            env.insert(i.key(), i.value());
    }
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(UNIRQ19_Q19), args);
    // EXPECT and not ASSERT, because the fatal macros can only be used in a function that returns
    // void.
    EXPECT_TRUE(p.waitForFinished(60000));
    // A crash gives -1, which cannot be mistaken for the 0, 1 or 2 that the tests expect.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

QStringList Contenido(const QString &carpeta)
{
    // Hidden and system entries count too, so a temporary file left behind under a dot name shows
    // up. The order by name lets callers compare the list directly.
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                   QDir::Name);
}

// Every line starts with "q19:" or one of the names.
void UnaVoz(const QString &err, const QStringList &nombres, const std::string &que)
{
    // Each message ends in a line break, so without skipping empty parts the last piece would be
    // an empty line that matches no prefix.
    for (const QString &l : err.split(u'\n', Qt::SkipEmptyParts)) {
        bool bien = l.startsWith(QStringLiteral("q19: "));
        // Only the colon is asked for after a name, because a line number may follow it, as in
        // "a.q19:4: aviso".
        for (const QString &n : nombres)
            bien = bien || l.startsWith(n + u':');
        EXPECT_TRUE(bien) << que << ": " << l.toStdString();
    }
}

// Gives each test a fresh folder. Inputs sit at its top and outputs go to "sal", so listing "sal"
// shows just what the commands left there.
struct Mensajes : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sal")));
        sal = dir.filePath(QStringLiteral("sal"));
        // Amounts are in cents: two debits of 45,00 and 19,99. Tests that count debits or add up
        // totals rely on these figures.
        a = EscribirRemesa(dir.path(), QStringLiteral("a.q19"),
                           RemesaSimple({4500, 1999}, QStringLiteral("a")));
    }
    QTemporaryDir dir;
    QString sal, a;
};
} // namespace

// Runs four faults against three commands and expects one sentence for all twelve, with only the
// path and the reason changing. A command that worded a failure in its own way would break it.
TEST_F(Mensajes, ElMismoFalloSeDiceIgualEnCadaOrden)
{
    // The fault variables carry an errno number, and razon is the text expected for that number.
    // The two sync rows share EIO, so they must read alike whichever kind of temporary file is in
    // use.
    const struct {
        const char *que;
        QMap<QString, QString> fallos;
        QString razon;
    } fallos[] = {
        {"full disk",
         {{u"UNIRQ19_FALLO_ESCRITURA"_qs, QString::number(ENOSPC)}, {u"UNIRQ19_FALLO_EN"_qs, sal}},
         u"no queda espacio en el disco"_qs},
        {"read-only file system",
         {{u"UNIRQ19_FALLO_ABRIR"_qs, QString::number(EROFS)}, {u"UNIRQ19_FALLO_EN"_qs, sal}},
         u"el sistema de archivos es de solo lectura"_qs},
        {"failing sync",
         {{u"UNIRQ19_FALLO_FSYNC"_qs, QString::number(EIO)}},
         u"error de entrada o salida"_qs},
        {"failing sync, named temporary file",
         {{u"UNIRQ19_FALLO_FSYNC"_qs, QString::number(EIO)}, {u"UNIRQ19_FALLO_TMPFILE"_qs, u"1"_qs}},
         u"error de entrada o salida"_qs},
    };
    const struct {
        const char *orden, *salida;
    } ordenes[] = {{"unir", "r.Q19"}, {"xml", "r.xml"}, {"listado", "r.pdf"}};
    for (const auto &f : fallos) {
        for (const auto &o : ordenes) {
            const QString salida = QDir(sal).filePath(QString::fromLatin1(o.salida));
            {
                // An earlier result is put in place first, to prove that a failed run keeps it.
                // The inner block closes the file, so its bytes are on disk before q19 starts.
                QFile viejo(salida);
                ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
                viejo.write("viejo");
            }
            const std::string que = std::string(o.orden) + ", " + f.que;
            const Salida s = Orden({QString::fromLatin1(o.orden), QStringLiteral("-o"), salida, a}, f.fallos);
            // 1 means the work failed; 2 is kept for a wrong command line, as the tests of options
            // below expect.
            EXPECT_EQ(s.codigo, 1) << que << ": " << s.err.toStdString();
            // after the check's warnings, for xml
            EXPECT_TRUE(s.err.endsWith(
                            u'\n' + QStringLiteral("q19: no se ha escrito %1: %2\n").arg(salida, f.razon)) ||
                        s.err == QStringLiteral("q19: no se ha escrito %1: %2\n").arg(salida, f.razon))
                << que << ": " << s.err.toStdString();
            UnaVoz(s.err, {salida, a}, que);
            EXPECT_FALSE(s.err.contains(u"La remesa no se ha guardado"_qs)) << que;
            QFile viejo(salida);
            ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
            // The old bytes must survive, so the target may be replaced only once the new file is
            // complete and synced.
            EXPECT_EQ(viejo.readAll(), QByteArray("viejo")) << que;
            // The old file alone: no half-written temporary file may stay beside it.
            EXPECT_EQ(Contenido(sal), QStringList{QString::fromLatin1(o.salida)}) << que;
            // Removed for the next round, where the folder must hold one name. Left here, r.Q19
            // would make the xml round find two.
            QFile::remove(salida);
        }
    }

    // The listing keeps the merged lines in the temporary folder: when that is full,
    // it says so and where.
    QTemporaryDir temporal;
    // The fault now points at the temporary folder and the output folder is left working, so the
    // message has to name both: the listing that was not written and the folder that filled up.
    const Salida s =
        Orden({QStringLiteral("listado"), QStringLiteral("-o"), QDir(sal).filePath(u"l.pdf"_qs), a},
              {{u"UNIRQ19_FALLO_ESCRITURA"_qs, QString::number(ENOSPC)},
               {u"UNIRQ19_FALLO_EN"_qs, temporal.path()},
               {u"TMPDIR"_qs, temporal.path()}});
    EXPECT_EQ(s.codigo, 1);
    // The whole of the error text is compared, so a second line or a warning would fail here too.
    EXPECT_EQ(s.err, QStringLiteral(
                         "q19: no se ha escrito %1: no se ha podido guardar la remesa unida en la carpeta "
                         "temporal %2: no queda espacio en el disco\n")
                         .arg(QDir(sal).filePath(u"l.pdf"_qs), temporal.path()));
    EXPECT_FALSE(s.err.contains(u"desconocido"_qs));
    EXPECT_TRUE(Contenido(sal).isEmpty());
    // Qt's runtime folder aside, nothing stays there.
    EXPECT_TRUE(Contenido(temporal.path()).filter(u"q19"_qs).isEmpty())
        << Contenido(temporal.path()).join(u' ').toStdString();
}

// The check keeps a big report's findings in the temporary folder: when that is full
// or named wrong it says so and where, and writes no report at all, never a short
// one that would read as complete. A small report needs no temporary file.
TEST_F(Mensajes, ComprobarSinSitioParaLosHallazgos)
{
    // The size matters: the report must be big enough for its findings to go to a temporary file.
    // With a smaller one the command would succeed and the faults below would not be met.
    const QString grande = EscribirRemesa(dir.path(), QStringLiteral("grande.q19"), RemesaConFallos(15000));
    QTemporaryDir temporal;
    const QString noTerminada = u"q19: no se ha podido terminar la comprobación: no se han podido guardar "
                                u"los hallazgos en la carpeta temporal %1: %2\n"_qs;
    // First pass: the folder exists but writes fail with ENOSPC. Second pass: no write fault is
    // set, and the error comes from a folder that really does not exist.
    for (const bool lleno : {true, false}) {
        const QString carpeta = lleno ? temporal.path() : temporal.filePath(u"no-existe"_qs);
        QMap<QString, QString> fallos{{u"TMPDIR"_qs, carpeta}};
        if (lleno) {
            fallos.insert(u"UNIRQ19_FALLO_ESCRITURA"_qs, QString::number(ENOSPC));
            fallos.insert(u"UNIRQ19_FALLO_EN"_qs, temporal.path());
        }
        const Salida s = Orden({QStringLiteral("comprobar"), grande}, fallos);
        EXPECT_EQ(s.codigo, 1) << lleno;
        // Standard output must be empty, not merely short. Only 200 bytes are shown on failure, as
        // the report could be very long.
        EXPECT_TRUE(s.out.isEmpty()) << lleno << s.out.left(200).toStdString();
        EXPECT_EQ(s.err, noTerminada.arg(carpeta, lleno ? u"no queda espacio en el disco"_qs
                                                        : u"no existe el archivo o la carpeta"_qs))
            << s.err.toStdString();
    }
    EXPECT_TRUE(Contenido(temporal.path()).filter(u"q19"_qs).isEmpty());
    // The disk is still "full" here, so any attempt to use the temporary folder would show up as
    // an error.
    const Salida s =
        Orden({QStringLiteral("comprobar"), a}, {{u"UNIRQ19_FALLO_ESCRITURA"_qs, QString::number(ENOSPC)},
                                                 {u"UNIRQ19_FALLO_EN"_qs, temporal.path()},
                                                 {u"TMPDIR"_qs, temporal.path()}});
    EXPECT_TRUE(s.err.isEmpty()) << s.err.toStdString();
    EXPECT_TRUE(s.out.endsWith("en 1 fichero\n")) << s.out.toStdString();
}

TEST_F(Mensajes, EntradasQueNoSePuedenLeerDicenPorQue)
{
    const QString tubo = dir.filePath(QStringLiteral("tubo.q19"));
    // A pipe that nobody writes to. A plain blocking open would wait for a writer for ever, so
    // this also checks that q19 does not hang; the time limit in Orden would catch it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tubo).constData(), 0600), 0);
    // Three ways to fail: a pipe with no writer, a file that opens but whose first read fails,
    // since address 0 of the process is not mapped, and a path that is not there.
    const struct {
        QString fichero;
        QString razon;
    } casos[] = {
        {tubo, u"nadie escribe en la tubería"_qs},
        {u"/proc/self/mem"_qs, u"error de entrada o salida"_qs},
        {dir.filePath(u"falta.q19"_qs), u"no existe el archivo o la carpeta"_qs},
    };
    for (const auto &c : casos) {
        // A good file goes along with each bad one, to show that a single rejected input stops the
        // whole merge.
        const Salida s =
            Orden({QStringLiteral("unir"), QStringLiteral("-o"), QDir(sal).filePath(u"r"_qs), a, c.fichero});
        EXPECT_EQ(s.codigo, 1) << c.fichero.toStdString();
        EXPECT_TRUE(
            s.err.contains(c.fichero + QStringLiteral(": No se puede leer el archivo: ") + c.razon + u'\n'))
            << s.err.toStdString();
        EXPECT_TRUE(s.err.contains(u"q19: 1 archivo rechazado de 2; no se ha escrito nada\n"_qs))
            << s.err.toStdString();
        UnaVoz(s.err, {c.fichero}, c.fichero.toStdString());
    }
    EXPECT_TRUE(Contenido(sal).isEmpty());
}

// The order of the steps matters: the files written by the first loop are what the second loop
// compares standard output with.
TEST_F(Mensajes, SalidaSinExtensionYSalidaEstandar)
{
    // Each command adds its own extension to a bare name.
    for (const char *orden : {"unir", "xml", "listado"}) {
        const Salida s = Orden({QString::fromLatin1(orden), QStringLiteral("-q"), QStringLiteral("-o"),
                                QDir(sal).filePath(u"nombre"_qs), a});
        EXPECT_EQ(s.codigo, 0) << orden << ": " << s.err.toStdString();
    }
    // Names sort by case, capitals first, which puts "Q19" before "pdf".
    EXPECT_EQ(Contenido(sal), (QStringList{u"nombre.Q19"_qs, u"nombre.pdf"_qs, u"nombre.xml"_qs}));

    // "-o -": the very bytes of the file, on standard output; no file called "-".
    for (const auto &[orden, fichero] : {std::pair{"unir", "nombre.Q19"}, std::pair{"xml", "nombre.xml"}}) {
        const Salida s = Orden({QString::fromLatin1(orden), QStringLiteral("-o"), QStringLiteral("-"), a});
        EXPECT_EQ(s.codigo, 0) << orden << ": " << s.err.toStdString();
        QFile f(QDir(sal).filePath(QString::fromLatin1(fichero)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray esperado = f.readAll();
        QByteArray dado = s.out;
        if (QByteArray(orden) == "xml") {
            // the message's creation time, and the identifiers made from it, differ
            // from run to run
            const auto sinHora = [](const QByteArray &x) {
                // Empties the three elements and keeps their tags: "<MsgId>abc</MsgId>" becomes
                // "<MsgId></MsgId>". Everything else in the XML is still compared byte for byte.
                return QString::fromUtf8(x)
                    .replace(QRegularExpression(u"<(MsgId|CreDtTm|PmtInfId)>[^<]*<"_qs), u"<\\1><"_qs)
                    .toUtf8();
            };
            esperado = sinHora(esperado);
            dado = sinHora(dado);
        }
        EXPECT_EQ(dado, esperado) << orden;
        // The success line goes to standard error, since on standard output it would end up inside
        // the data.
        EXPECT_TRUE(s.err.contains(u"q19: escrito (salida estándar): 2 adeudos"_qs)) << s.err.toStdString();
    }
    const Salida listado = Orden({QStringLiteral("listado"), QStringLiteral("-o"), QStringLiteral("-"), a});
    // Refused as a wrong command line, hence 2 and not 1, and before a single byte is put out.
    EXPECT_EQ(listado.codigo, 2);
    EXPECT_TRUE(listado.out.isEmpty());
    EXPECT_TRUE(listado.err.startsWith(u"q19: el listado no puede ir a la salida estándar"_qs))
        << listado.err.toStdString();
    // Relative paths, because q19 inherits the working directory of the test and a file named
    // after "-" would appear there.
    EXPECT_FALSE(QFile::exists(u"-.pdf"_qs));
    EXPECT_FALSE(QFile::exists(u"-.Q19"_qs));
}

// A wrong command line gives 2, the complaint and the usage text. A suggestion is made only for a
// near spelling; where none is expected, the line break right after the option proves that nothing
// was added.
TEST_F(Mensajes, OpcionDesconocidaSugiereLaCercana)
{
    const struct {
        QStringList args;
        QString dice;
    } casos[] = {
        {{u"unir"_qs, u"--force"_qs, u"-o"_qs, u"x"_qs, a},
         u"q19: opción desconocida: --force; ¿quería decir --forzar?\n"_qs},
        {{u"xml"_qs, u"--forza"_qs, u"-o"_qs, u"x"_qs, a},
         u"q19: opción desconocida: --forza; ¿quería decir --forzar?\n"_qs},
        {{u"listado"_qs, u"--referncia"_qs, u"-o"_qs, u"x"_qs, a},
         u"q19: opción desconocida: --referncia; ¿quería decir --referencia?\n"_qs},
        {{u"comprobar"_qs, u"--estrito"_qs, a},
         u"q19: opción desconocida: --estrito; ¿quería decir --estricto?\n"_qs},
        {{u"unir"_qs, u"--silenci"_qs, u"-o"_qs, u"x"_qs, a}, u"¿quería decir --silencio?"_qs},
        // nothing near: no guess
        {{u"unir"_qs, u"-x"_qs, u"-o"_qs, u"x"_qs, a}, u"q19: opción desconocida: -x\n"_qs},
        {{u"unir"_qs, u"--zzzzzz"_qs, u"-o"_qs, u"x"_qs, a}, u"q19: opción desconocida: --zzzzzz\n"_qs},
        {{u"comprobar"_qs}, u"q19: no se ha indicado ningún FICHERO\n"_qs},
    };
    for (const auto &c : casos) {
        const Salida s = Orden(c.args);
        EXPECT_EQ(s.codigo, 2) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(s.err.contains(c.dice)) << c.args.join(u' ').toStdString() << ": " << s.err.toStdString();
        EXPECT_TRUE(s.err.contains(u"Uso:"_qs));
    }
}

TEST_F(Mensajes, ImportesQueNoSonCifrasSeAvisanEnSuLinea)
{
    // Lines 4 to 6: a sign and a letter end the reading, as the bank's would.
    QByteArrayList lineas = RemesaSimple({1500, 1, 2, 3}, QStringLiteral("s"));
    lineas[3] = Registro03().referencia(u"s2"_qs).mandato(u"M-s2"_qs).importeTexto(u"-0000004500"_qs);
    lineas[4] = Registro03().referencia(u"s3"_qs).mandato(u"M-s3"_qs).importeTexto(u"+0000005000"_qs);
    // The digits before the letter are 00001, so it counts as one cent. In the two lines above the
    // sign comes first, no digit is read and the amount is zero.
    lineas[5] = Registro03().referencia(u"s4"_qs).mandato(u"M-s4"_qs).importeTexto(u"00001A00100"_qs);
    const QString raro = EscribirRemesa(dir.path(), QStringLiteral("raro.q19"), lineas);
    const QString avisos =
        QStringLiteral("%1:4: aviso: importe \"-0000004500\" con caracteres que no son cifras; "
                       "se cuenta como 0,00 €\n"
                       "%1:5: aviso: importe \"+0000005000\" con caracteres que no son cifras; "
                       "se cuenta como 0,00 €\n"
                       "%1:6: aviso: importe \"00001A00100\" con caracteres que no son cifras; "
                       "se cuenta como 0,01 €\n")
            .arg(raro);

    const QString q19 = QDir(sal).filePath(u"r.Q19"_qs);
    const Salida u = Orden({QStringLiteral("unir"), QStringLiteral("-o"), q19, a, raro});
    ASSERT_EQ(u.codigo, 0) << u.err.toStdString();
    // The warnings must come first and in file order, and the listing below has to give the very
    // same text.
    EXPECT_TRUE(u.err.startsWith(avisos)) << u.err.toStdString();
    // Two debits from a and four from raro: 4500 + 1999 + 1500 + 0 + 0 + 1 = 8000 cents. Debits
    // that count as zero are still counted as debits.
    EXPECT_TRUE(u.err.endsWith(u"6 adeudos, total 80,00 €\n"_qs)) << u.err.toStdString();
    QFile f(q19);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The last record is 600 characters plus a two-byte line end, so it starts 602 bytes before
    // the end of the file.
    f.seek(f.size() - 602);
    const QByteArray total99 = f.read(600);
    ASSERT_TRUE(total99.startsWith("99"));
    // 45,00 + 19,99 + 15,00 + 0,01: no sign, no amount taken off
    EXPECT_EQ(total99.mid(2, 17), QByteArray("00000000000008000"));

    const QString pdf = QDir(sal).filePath(u"r.pdf"_qs);
    const Salida l = Orden({QStringLiteral("listado"), QStringLiteral("-o"), pdf, a, raro});
    ASSERT_EQ(l.codigo, 0) << l.err.toStdString();
    EXPECT_TRUE(l.err.startsWith(avisos)) << l.err.toStdString();
    // The total row of the printed listing, read back from the PDF, is the sum of the
    // cells above it.
    QProcess texto;
    // Needs pdftotext on the machine; without it the wait fails and so does the test. The layout
    // option keeps each table row on one line of text, which the search for the total row depends
    // on.
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(60000));
    const QString leido = QString::fromUtf8(texto.readAllStandardOutput());
    // A figure must follow the word, so a heading that merely says "Total" is not taken for the
    // row.
    const QStringList filasTotal = leido.split(u'\n').filter(QRegularExpression(u"^\\s*Total\\s+[0-9]"_qs));
    ASSERT_EQ(filasTotal.size(), 1) << leido.toStdString();
    EXPECT_TRUE(filasTotal.first().trimmed().endsWith(u"80,00"_qs)) << filasTotal.first().toStdString();
    EXPECT_FALSE(leido.contains(u"-45,00"_qs) || leido.contains(u"-490"_qs)) << leido.toStdString();
}

TEST_F(Mensajes, XmlRechazadoPorLaComprobacionHablaConUnaVoz)
{
    // An amount of zero is an error the bank would refuse: nothing is written.
    const QString cero = EscribirRemesa(dir.path(), QStringLiteral("cero.q19"), RemesaSimple({0}, u"c"_qs));
    const QString salida = QDir(sal).filePath(u"r.xml"_qs);
    const Salida s = Orden({QStringLiteral("xml"), QStringLiteral("-o"), salida, cero});
    EXPECT_EQ(s.codigo, 1);
    // The line break in front requires something before the count, so the finding itself has to be
    // reported first.
    EXPECT_TRUE(s.err.contains(u"\nq19: 1 error"_qs)) << s.err.toStdString();
    // No reason follows the path, unlike after a failed write: the errors listed above it are the
    // reason.
    EXPECT_TRUE(s.err.endsWith(QStringLiteral("\nq19: no se ha escrito %1\n").arg(salida)))
        << s.err.toStdString();
    UnaVoz(s.err, {salida, cero}, "xml");
    EXPECT_TRUE(Contenido(sal).isEmpty());
}
