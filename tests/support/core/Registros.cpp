/*
 * Gives the record builders their default contents and puts them together into whole remittances,
 * with helpers to inspect, convert, write and read back lists of records. A test can change one
 * builder, or take the list from RemesaSimple and replace single records by index, as
 * RemesaConFallos does. The totals are set when the list is made and don't follow later changes to
 * it.
 */
#include "Registros.h"

#include <QDir>
#include <QTemporaryDir>
#include "support/Cp1252.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace Fixtura {
namespace {
// The check digits are right: B12345674 with ES00 leaves 87 modulo 97, hence 11. It is set during
// static initialisation, so builders should not be created in the initialisers of globals
// elsewhere.
const QString Acreedor = QStringLiteral("ES11000B12345674");
}

Registro01::Registro01() : Registro("0119143001")
{
    presentador(Acreedor).nombre(QStringLiteral("ACADEMIA DE PRUEBA SL")).fecha(QStringLiteral("20260110"));
    identificacion(QStringLiteral("PRE20260110120000000001"));
    campo(Q19::R01::Entidad, QStringLiteral("2100")).campo(Q19::R01::Oficina, QStringLiteral("0418"));
}

// The account belongs to the same bank and office, 2100 and 0418, that Registro01 names.
Registro02::Registro02() : Registro("0219143002")
{
    acreedor(Acreedor).fechaCobro(QStringLiteral("20260115")).nombre(QStringLiteral("ACADEMIA DE PRUEBA SL"));
    campo(Q19::R02::Pais, QStringLiteral("ES")).cuenta(QStringLiteral("ES9121000418450200051332"));
}

// The default debit has an account with correct check digits and a signature date before the
// default collection date; the amount is zero until a test sets it.
Registro03::Registro03() : Registro("0319143003")
{
    referencia(QStringLiteral("REF1")).mandato(QStringLiteral("MANDATO1"));
    campo(Q19::R03::TipoSecuencia, QStringLiteral("RCUR")).importe(0);
    campo(Q19::R03::FechaFirma, QStringLiteral("20250901")).nombre(QStringLiteral("DEUDOR DE PRUEBA"));
    campo(Q19::R03::Pais, QStringLiteral("ES")).campo(Q19::R03::TipoCuenta, QStringLiteral("A"));
    cuenta(QStringLiteral("ES7921000813610123456789")).concepto(QStringLiteral("CUOTA ENERO 2026"));
}

Registro04::Registro04() : Registro("04")
{
    acreedor(Acreedor).importe(0).adeudos(0).registros(0);
}

Registro05::Registro05() : Registro("05")
{
    acreedor(Acreedor).importe(0).adeudos(0).registros(0);
}

Registro99::Registro99() : Registro("99")
{
    importe(0).adeudos(0).registros(0);
}

QByteArrayList RemesaSimple(const QList<qint64> &importes, const QString &prefijo)
{
    const QString fecha = QStringLiteral("20260115");
    // Each builder converts itself to its bytes on entering the list. The 02 and the 04 take the
    // same date, so the block agrees.
    QByteArrayList r{Registro01(), Registro02().fechaCobro(fecha)};
    qint64 suma = 0;
    for (qsizetype i = 0; i < importes.size(); ++i) {
        const QString ref = prefijo + QString::number(i + 1);
        r.append(Registro03().referencia(ref).mandato(QStringLiteral("M-") + ref).importe(importes[i]));
        suma += importes[i];
    }
    const qint64 n = importes.size();
    // The three counts grow outwards: the 04 covers its 02, the debits and itself; the 05 adds
    // itself; the 99 adds the 01 and itself. Two amounts give 4, 5 and 7, and an empty list gives
    // 2, 3 and 5 with no debits.
    r.append(Registro04().fechaCobro(fecha).importe(suma).adeudos(n).registros(n + 2));
    r.append(Registro05().importe(suma).adeudos(n).registros(n + 3));
    r.append(Registro99().importe(suma).adeudos(n).registros(n + 5));
    return r;
}

QByteArrayList RemesaSimple(std::initializer_list<qint64> importes, const QString &prefijo)
{
    return RemesaSimple(QList<qint64>(importes), prefijo);
}

QByteArrayList RemesaConFallos(qsizetype adeudos, const QString &prefijo)
{
    // The parentheses matter: braces would make a list of two amounts instead of adeudos copies of
    // 1500.
    QByteArrayList l = RemesaSimple(QList<qint64>(adeudos, 1500), prefijo);
    // Skips the 01 and 02 in front and the three totals behind. i is the place in the list, so
    // references start at 2; at place 7 the reference is 7 / 2 = 3, which repeats that of place 3.
    for (qsizetype i = 2; i < l.size() - 3; ++i) {
        Registro03 d;
        d.referencia(prefijo + QString::number(i % 7 == 0 ? i / 2 : i))
            .nombre(QString())
            .importeTexto(QStringLiteral("1A"));
        // The default account with its last digit lowered from 9 to 8, which breaks the check
        // digits.
        d.cuenta(QStringLiteral("ES7921000813610123456788"));
        l[i] = d;
    }
    return l;
}

QByteArrayList SoloAdeudos(const QByteArrayList &lineas)
{
    QByteArrayList a;
    for (const QByteArray &l : lineas)
        if (Q19::EsTipo03(l))
            a.append(l);
    return a;
}

QString Forma(const QByteArrayList &lineas)
{
    QStringList partes;
    for (const QByteArray &l : lineas)
        partes.append(Q19::EsTipo03(l) ? ReferenciaDe(l) : Cp1252::Decodificar(l.left(2)));
    return partes.join(u' ');
}

void EscribirTexto(QString &registro, Q19::Campo c, QStringView texto)
{
    const qsizetype desde = c.inicio - 1;
    // Field positions count from 1. With ten characters, a field of width 5 at position 9 and five
    // characters of text, just two are written. A field starting past the end makes n negative and
    // the loop does nothing. A shorter text leaves the rest of the field as it was.
    const qsizetype n = std::min({texto.size(), c.largo, registro.size() - desde});
    for (qsizetype i = 0; i < n; ++i)
        registro[desde + i] = texto[i];
}

QStringList Textos(const QByteArrayList &lineas)
{
    QStringList r;
    for (const QByteArray &l : lineas)
        r.append(Cp1252::Decodificar(l));
    return r;
}

QByteArrayList Bytes(const QStringList &lineas)
{
    QByteArrayList r;
    for (const QString &l : lineas)
        r.append(Cp1252::Codificar(l));
    return r;
}

QString ReferenciaDe(const QByteArray &registro)
{
    return Q19::Leer(registro, Q19::R03::Referencia).trimmed();
}

QString EscribirRemesa(const QString &carpeta, const QString &nombre, const QByteArrayList &lineas)
{
    const QString ruta = QDir(carpeta).filePath(nombre);
    QFile f(ruta);
    // A failed open marks the test as failed but doesn't stop it. The file is closed when f goes
    // out of scope, so the caller can read it at once.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << ruta.toStdString();
    for (const QByteArray &l : lineas)
        f.write(l + "\r\n");
    return ruta;
}

QByteArray LeerBytes(const QString &fichero)
{
    QFile f(fichero);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
QByteArrayList LineasDeFichero(const QString &fichero)
{
    // A final line break leaves one empty piece after it, removed below; blank lines before that
    // are kept.
    QByteArrayList l = LeerBytes(fichero).split('\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    for (QByteArray &x : l)
        if (x.endsWith('\r'))
            x.chop(1);
    return l;
}
} // namespace Fixtura

namespace Fixtura {
QString RutaCaptura(const QString &nombre)
{
    const QString guardar = qEnvironmentVariable("UNIRQ19_CAPTURAS");
    if (!guardar.isEmpty()) {
        QDir().mkpath(guardar);
        return QDir(guardar).filePath(nombre);
    }
    // Made on the first call that needs it and shared by later ones; its destructor removes the
    // folder when the program ends.
    static QTemporaryDir propia;
    return propia.filePath(nombre);
}
} // namespace Fixtura
