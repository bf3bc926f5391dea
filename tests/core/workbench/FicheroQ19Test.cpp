/*
 * Tests how a Q19 file is recognised and cut into lines, and how bytes become Windows-1252 text
 * and back. The file tests mostly write chosen bytes into a temporary folder through escribir and
 * pass the path on, so real files are read. ComprobarQ19 gives a verdict, LeerLineas gives lines,
 * and LeerQ19 must give both from one read. For large input PartirLineas serves as the reference,
 * and for single bytes Cp1252::Caracter does.
 */
#include "support/Cp1252.h"
#include "workbench/FicheroQ19.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <chrono>
#include <sys/stat.h>

using Q19::Comprobacion;

namespace {
// WriteOnly empties an existing file, so a test may reuse one name for many cases. The QFile
// closes as it goes out of scope, so the bytes are written out before the caller opens the path.
QString escribir(const QTemporaryDir &dir, const QString &nombre, const QByteArray &bytes)
{
    const QString ruta = dir.filePath(nombre);
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return ruta;
}
} // namespace

TEST(ComprobarQ19, FirstSevenBytesDecide)
{
    // Seven bytes are enough and nothing after them counts: "0119143" alone is accepted, and so is
    // a header followed by a junk line. "019143x" is seven bytes long too, but one digit is gone
    // and the rest sits a place early, so it is refused.
    struct Caso {
        const char *nombre;
        QByteArray bytes;
        Comprobacion esperado;
    } casos[] = {
        {"presenter header", "0119143001" + QByteArray(590, ' ') + "\r\nbasura\r\n", Comprobacion::Aceptado},
        {"creditor header first", "0219143002" + QByteArray(590, ' '), Comprobacion::Aceptado},
        {"exactly seven bytes", "0119143", Comprobacion::Aceptado},
        {"older edition", "5180xxxxxxx", Comprobacion::VersionIncorrecta},
        {"five bytes", "01191", Comprobacion::NoEsQ19},
        {"empty file", "", Comprobacion::NoEsQ19},
        {"other text", "Hola, esto no es una remesa", Comprobacion::NoEsQ19},
        {"mark one place off", "019143x", Comprobacion::NoEsQ19},
    };
    QTemporaryDir dir;
    for (const Caso &c : casos) {
        // The case name doubles as the file name and has no extension, so the verdict can only
        // come from the bytes.
        const QString ruta = escribir(dir, QString::fromLatin1(c.nombre), c.bytes);
        EXPECT_EQ(Q19::ComprobarQ19(ruta), c.esperado) << c.nombre;
    }
}

TEST(ComprobarQ19, MessagesOfRejection)
{
    EXPECT_EQ(Q19::MensajeComprobacion(Comprobacion::VersionIncorrecta, {}),
              QStringLiteral("!!! Versión incorrecta de archivo Q19 ¡¡¡"));
    EXPECT_EQ(Q19::MensajeComprobacion(Comprobacion::NoEsQ19, {}),
              QStringLiteral("!!! El archivo no parece ser tipo Q19 ¡¡¡"));
    EXPECT_TRUE(Q19::MensajeComprobacion(Comprobacion::Aceptado, {}).isEmpty());
    EXPECT_TRUE(Q19::MensajeComprobacion(Comprobacion::NoLegible, QStringLiteral("/x/R.Q19"))
                    .contains(QStringLiteral("/x/R.Q19")));
}

TEST(ComprobarQ19, UnreadableFiles)
{
    QTemporaryDir dir;
    EXPECT_EQ(Q19::ComprobarQ19(dir.filePath(QStringLiteral("no-existe.Q19"))), Comprobacion::NoLegible);
    // A folder exists but cannot be read as a file, so it gets the same verdict as a missing one.
    EXPECT_EQ(Q19::ComprobarQ19(dir.path()), Comprobacion::NoLegible);
    EXPECT_FALSE(Q19::LeerLineas(dir.filePath(QStringLiteral("no-existe.Q19"))).has_value());
    EXPECT_FALSE(Q19::LeerLineas(dir.path()).has_value());
}

TEST(LeerLineas, EveryLineEndAndLengthKept)
{
    // A line end closes a line and does not open another: two lines that both end in CR LF give
    // two entries, not three. An empty file still gives a value, an empty list, which sets it
    // apart from a file that cannot be read.
    struct Caso {
        const char *nombre;
        QByteArray bytes;
        QByteArrayList esperado;
    } casos[] = {
        {"crlf", "a\r\nbb\r\n", {"a", "bb"}},
        {"bare cr", "a\rbb\r", {"a", "bb"}},
        {"bare lf", "a\nbb\n", {"a", "bb"}},
        {"mixed ends", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"final line without end", "a\r\nlast", {"a", "last"}},
        {"blank lines kept", "a\r\n\r\n\r\nb\r\n", {"a", "", "", "b"}},
        {"cr then lf is one end", "a\r\n\nb", {"a", "", "b"}},
        {"empty file", "", {}},
    };
    QTemporaryDir dir;
    for (const Caso &c : casos) {
        const QString ruta = escribir(dir, QString::fromLatin1(c.nombre), c.bytes);
        const auto lineas = Q19::LeerLineas(ruta);
        ASSERT_TRUE(lineas.has_value()) << c.nombre;
        EXPECT_EQ(*lineas, c.esperado) << c.nombre;
    }
    // Longer than the 600 characters of a record: reading must not cut a line, whatever its
    // length.
    const QByteArray largo(5000, 'z');
    const auto lineas = Q19::LeerLineas(escribir(dir, QStringLiteral("largo"), largo + "\r\n"));
    ASSERT_TRUE(lineas.has_value());
    EXPECT_EQ(lineas->front().size(), 5000);
}

TEST(LeerLineas, LineEndsAcrossReadBlocks)
{
    // The file is read in blocks of a power-of-two size: a line end split between two
    // blocks, or a line longer than a block, must read as in one piece.
    struct Final {
        const char *nombre;
        QByteArray resto;
        QByteArrayList despues;
    } finales[] = {
        {"crlf split", "\r\nb\r\n", {"b"}},
        {"bare cr", "\rb", {"b"}},
        {"crlf then blank line", "\r\n\nb", {"", "b"}},
        {"lf then cr", "\n\rb", {"", "b"}},
        {"cr at the very end", "\r", {}},
    };
    QTemporaryDir dir;
    for (int potencia = 12; potencia <= 21; ++potencia) {
        // One byte short of the power of two, so the first byte of resto is the last of a block
        // and the second opens the next. With 2^12 the line fills offsets 0 to 4094, CR falls on
        // 4095 and LF on 4096.
        const QByteArray primera((qsizetype(1) << potencia) - 1, 'a');
        for (const Final &f : finales) {
            const auto lineas = Q19::LeerLineas(escribir(dir, QStringLiteral("bloque"), primera + f.resto));
            ASSERT_TRUE(lineas.has_value()) << f.nombre << " after 2^" << potencia;
            EXPECT_EQ(*lineas, QByteArrayList{primera} + f.despues) << f.nombre << " after 2^" << potencia;
        }
    }
}

TEST(LeerLineas, SameAsSplittingTheWholeText)
{
    // A few megabytes of lines of every length, with every kind of line end and every
    // byte value in them, read as the plain splitter cuts the decoded whole.
    QByteArray bytes;
    quint32 semilla = 12345;
    const auto azar = [&semilla](quint32 tope) {
        // Unsigned arithmetic wraps at 32 bits, and the fixed seed gives the same bytes on every
        // run, so a failure can be repeated. The low bits of such a generator repeat quickly,
        // hence the shift by 8 before the remainder.
        semilla = semilla * 1103515245u + 12345u;
        return (semilla >> 8) % tope;
    };
    const char *finales[] = {"\r\n", "\r", "\n", "\r\n\r\n", "\n\n"};
    while (bytes.size() < 3 * 1024 * 1024) {
        // About one line in ten may reach 19999 bytes, the others 1299. Length zero is possible
        // too, which puts two line ends side by side.
        const quint32 largo = azar(10) == 0 ? azar(20000) : azar(1300);
        for (quint32 i = 0; i < largo; ++i) {
            char c = char(azar(256));
            bytes.append(c == '\r' || c == '\n' ? 'x' : c);
        }
        bytes.append(finales[azar(5)]);
    }
    bytes.append("sin final");
    QTemporaryDir dir;
    const auto lineas = Q19::LeerLineas(escribir(dir, QStringLiteral("mezcla"), bytes));
    ASSERT_TRUE(lineas.has_value());
    // Both lists come from the same bytes. Their sizes are compared first, so that at(i) stays in
    // range in the loop.
    const QByteArrayList esperado = Q19::PartirLineas(bytes);
    ASSERT_EQ(lineas->size(), esperado.size());
    for (qsizetype i = 0; i < esperado.size(); ++i)
        ASSERT_EQ(lineas->at(i), esperado.at(i)) << "line " << i;
}

TEST(Cp1252, RoundTripOfAll256Bytes)
{
    QByteArray todos;
    for (int b = 0; b < 256; ++b)
        todos.append(char(b));
    const QString texto = Cp1252::Decodificar(todos);
    ASSERT_EQ(texto.size(), 256);
    EXPECT_EQ(Cp1252::Codificar(texto), todos);
    EXPECT_EQ(texto[0x80], QChar(0x20AC));
    EXPECT_EQ(texto[0xF1], QChar(u'ñ'));
    // Windows-1252 assigns no character to 0x81. It passes through as U+0081, without which the
    // round trip above would lose a byte.
    EXPECT_EQ(texto[0x81], QChar(0x81));
    EXPECT_EQ(Cp1252::Codificar(QStringLiteral("€ñ\u4e2d")), QByteArray("\x80\xf1?"));
}

TEST(Cp1252, EveryByteAtEveryPlaceOfALine)
{
    // Both directions work on several characters at a time; a byte must come out the
    // same wherever it falls in such a block, and a block with one odd byte must not
    // disturb its neighbours.
    for (int b = 0; b < 256; ++b) {
        for (int p = 0; p < 20; ++p) {
            QByteArray bytes(20, 'a');
            bytes[p] = char(b);
            const QString texto = Cp1252::Decodificar(bytes);
            QString esperado(20, u'a');
            esperado[p] = Cp1252::Caracter(uchar(b));
            ASSERT_EQ(texto, esperado) << "byte " << b << " at " << p;
            ASSERT_EQ(Cp1252::Codificar(texto), bytes) << "byte " << b << " at " << p;
        }
    }
    // None of these has a byte. U+0080 is the subtle one: byte 0x80 decodes to the euro sign, so
    // the control character itself must become "?" and not 0x80.
    for (const char16_t fuera : {u'\u0080', u'\u0100', u'\u4e2d', u'\uffff'}) {
        for (int p = 0; p < 20; ++p) {
            QString texto(20, u'b');
            texto[p] = QChar(fuera);
            QByteArray esperado(20, 'b');
            esperado[p] = '?';
            ASSERT_EQ(Cp1252::Codificar(texto), esperado)
                << "U+" << std::hex << int(fuera) << " at " << std::dec << p;
        }
    }
}

// The check and the lines come from one read, with the check's own verdicts.
TEST(LeerQ19, CheckAndLinesFromTheSameRead)
{
    // A refused file hands over no lines even when it holds some, as the older edition does. In
    // the remittance the closing "99" has no line end and still counts as the third line.
    struct Caso {
        const char *nombre;
        QByteArray bytes;
        Comprobacion estado;
        qsizetype lineas;
    } casos[] = {
        {"remittance", "0119143001\r\n0319143003\r\n99", Comprobacion::Aceptado, 3},
        {"first line shorter than the mark", "01\r\n19143", Comprobacion::NoEsQ19, 0},
        {"older edition", "5180xxxxxxx\r\n", Comprobacion::VersionIncorrecta, 0},
        {"empty", "", Comprobacion::NoEsQ19, 0},
    };
    QTemporaryDir dir;
    for (const Caso &c : casos) {
        const Q19::LecturaQ19 r = Q19::LeerQ19(escribir(dir, QString::fromLatin1(c.nombre), c.bytes));
        EXPECT_EQ(r.estado, c.estado) << c.nombre;
        EXPECT_EQ(r.lineas.size(), c.lineas) << c.nombre;
    }
    EXPECT_EQ(Q19::LeerQ19(dir.filePath(QStringLiteral("no-existe"))).estado, Comprobacion::NoLegible);
    EXPECT_EQ(Q19::LeerQ19(dir.path()).estado, Comprobacion::NoLegible);

    // Opening a pipe for reading normally waits until somebody opens it for writing, so without
    // the time limit this call could hang. Mode 0600 lets the owner open it, which rules out
    // permissions as the cause of the verdict.
    const QString tubo = dir.filePath(QStringLiteral("tubo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tubo).constData(), 0600), 0);
    EXPECT_EQ(Q19::LeerQ19(tubo, std::chrono::milliseconds(100)).estado, Comprobacion::NoLegible)
        << "a pipe nobody writes to";
}
