// Every export read back with a reader of its own and compared, field by field, with
// the records it came from: amounts in integer cents, identifiers byte for byte,
// categories, debtor identifications and addresses. The shipped examples and a
// generated remittance with every kind of value.
#include "Ejemplos.h"
#include "Pain008Leido.h"
#include "Registros.h"
#include "check/Comprobar.h"
#include "export/CamposPain008.h"
#include "export/Pain008.h"
#include "support/Cp1252.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
QString Campo(const QByteArray &r, Q19::Campo c)
{
    return Q19::Leer(r, c).trimmed();
}

// "1234.05" in cents, read digit by digit: no floating point between us and the sum.
qint64 Centimos(const QString &importe)
{
    const qsizetype punto = importe.indexOf(u'.');
    if (punto < 0 || importe.size() - punto != 3)
        return -1;
    return importe.left(punto).toLongLong() * 100 + importe.mid(punto + 1).toLongLong();
}

QString FechaIso(const QString &aaaammdd)
{
    return aaaammdd.isEmpty() ? QString()
                              : aaaammdd.left(4) + u'-' + aaaammdd.mid(4, 2) + u'-' + aaaammdd.mid(6, 2);
}

// The record's address lines against what the message carries: the lines other than
// the code-and-town one come as AdrLine in order, that one as PstCd and TwnNm.
void CompararDireccion(const QStringList &lineas, const QString &pais, const QString &cp,
                       const QString &poblacion, const QString &ctry, const QStringList &adr,
                       const std::string &quien)
{
    if (poblacion.isEmpty()) {
        EXPECT_TRUE(ctry.isEmpty() && adr.isEmpty() && cp.isEmpty()) << quien;
        return;
    }
    EXPECT_EQ(ctry, pais) << quien;
    QStringList resto;
    bool ciudad = false;
    for (const QString &l : lineas) {
        if (!ciudad && l == cp + u' ' + poblacion)
            ciudad = true;
        else if (!l.isEmpty())
            resto.append(l);
    }
    EXPECT_TRUE(ciudad) << quien << ": no line reads " << QString(cp + u' ' + poblacion).toStdString();
    EXPECT_EQ(adr, resto) << quien;
}

QStringList Lineas(const QByteArray &r, Q19::Campo a, Q19::Campo b, Q19::Campo c)
{
    return {Campo(r, a), Campo(r, b), Campo(r, c)};
}

// Exports the lines, validates the file and compares every debit with its record.
void IdaYVuelta(const QByteArrayList &lineas, const std::string &nombre)
{
    SCOPED_TRACE(nombre);
    QString motivo;
    const auto esquema = EsquemaPain008(&motivo);
    ASSERT_TRUE(esquema) << motivo.toStdString();
    QTemporaryDir dir;
    const auto g = Q19::GuardarXml(lineas, dir.filePath(QStringLiteral("r.xml")));
    ASSERT_TRUE(g.correcto()) << g.mensaje.toStdString();
    ASSERT_EQ(ErroresEsquema(*esquema, g.fichero), QString());
    const MensajeLeido m = LeerPain008(LeerBytes(g.fichero));
    ASSERT_EQ(m.error, QString());
    EXPECT_EQ(m.sinEstructura, QStringList());
    // Every element the writer wrote is one of the table, and each fixed one holds its value.
    for (const auto &[ruta, valor] : m.hojas) {
        const Q19::CampoPain008 *c = nullptr;
        for (const Q19::CampoPain008 &x : Q19::TablaPain008())
            if (ruta == QLatin1StringView(x.ruta))
                c = &x;
        ASSERT_NE(c, nullptr) << ruta.toStdString() << " is not in the field table";
        if (c->valor == Q19::ValorPain008::Fijo) {
            EXPECT_EQ(valor, QLatin1StringView(c->fijo)) << ruta.toStdString();
        }
    }

    // The debits of each payment, by reference: what the records say they are.
    QHash<QString, std::pair<const TransaccionLeida *, const PagoLeido *>> enviados;
    qint64 suma = 0;
    for (const PagoLeido &p : m.pagos) {
        qint64 sumaPago = 0;
        for (const TransaccionLeida &t : p.adeudos) {
            EXPECT_FALSE(enviados.contains(t.endToEnd)) << t.endToEnd.toStdString();
            enviados.insert(t.endToEnd, {&t, &p});
            sumaPago += Centimos(t.importe);
        }
        EXPECT_EQ(Centimos(p.suma), sumaPago);
        EXPECT_EQ(p.transacciones.toLongLong(), p.adeudos.size());
        suma += sumaPago;
    }
    EXPECT_EQ(Centimos(m.suma), suma);
    EXPECT_EQ(m.idPresentador, Campo(lineas.first(), Q19::R01::IdPresentador));

    QByteArray r02;
    qsizetype adeudos = 0;
    for (const QByteArray &r : lineas) {
        if (r.startsWith("02"))
            r02 = r;
        if (!Q19::EsAdeudoContable(r))
            continue;
        ++adeudos;
        // Identifiers go out byte for byte: the record's bytes, decoded, are the text.
        const QString ref = Campo(r, Q19::R03::Referencia);
        ASSERT_TRUE(enviados.contains(ref)) << ref.toStdString();
        const TransaccionLeida &t = *enviados.value(ref).first;
        const PagoLeido &p = *enviados.value(ref).second;
        const std::string quien = ref.toStdString();
        EXPECT_EQ(Centimos(t.importe), Campo(r, Q19::R03::Importe).toLongLong()) << quien;
        EXPECT_EQ(t.moneda, QStringLiteral("EUR")) << quien;
        EXPECT_EQ(t.mandato, Campo(r, Q19::R03::RefMandato)) << quien;
        EXPECT_EQ(t.firma, FechaIso(Campo(r, Q19::R03::FechaFirma))) << quien;
        EXPECT_EQ(t.modificacion, QStringLiteral("false")) << quien;
        EXPECT_EQ(t.iban, Campo(r, Q19::R03::CuentaDeudor)) << quien;
        const QString bic = Campo(r, Q19::R03::Bic);
        EXPECT_EQ(bic.isEmpty() ? t.otroDeudor : t.bicDeudor,
                  bic.isEmpty() ? QStringLiteral("NOTPROVIDED") : bic)
            << quien;
        EXPECT_EQ(t.categoria, Campo(r, Q19::R03::Categoria)) << quien;
        EXPECT_EQ(t.proposito, Campo(r, Q19::R03::Proposito)) << quien;
        const QString tipo = Q19::Leer(r, Q19::R03::TipoId);
        QStringList ids{Campo(r, Q19::R03::IdDeudor), Campo(r, Q19::R03::IdDeudor2)};
        ids.removeAll(QString());
        EXPECT_EQ(t.ramaId, ids.isEmpty()  ? QString()
                            : tipo == u"1" ? QStringLiteral("OrgId")
                                           : QStringLiteral("PrvtId"))
            << quien;
        EXPECT_EQ(t.idDeudor, ids) << quien;
        CompararDireccion(Lineas(r, Q19::R03::Direccion1, Q19::R03::Direccion2, Q19::R03::Direccion3),
                          Campo(r, Q19::R03::Pais), t.codigoPostal, t.poblacion, t.pais, t.direccion, quien);
        // The payment is that of the debit's group and sequence type.
        EXPECT_EQ(p.secuencia, Campo(r, Q19::R03::TipoSecuencia)) << quien;
        EXPECT_EQ(p.fecha, FechaIso(Campo(r02, Q19::R02::FechaCobro))) << quien;
        EXPECT_EQ(p.ibanAcreedor, Campo(r02, Q19::R02::CuentaAcreedor)) << quien;
        EXPECT_EQ(p.idEsquema, Campo(r02, Q19::R02::IdAcreedor)) << quien;
        CompararDireccion(Lineas(r02, Q19::R02::Direccion1, Q19::R02::Direccion2, Q19::R02::Direccion3),
                          Campo(r02, Q19::R02::Pais), p.codigoPostalAcreedor, p.poblacionAcreedor,
                          p.paisAcreedor, p.direccionAcreedor, quien);
    }
    EXPECT_EQ(m.transacciones.toLongLong(), adeudos);
    EXPECT_EQ(enviados.size(), adeudos);
}

// A remittance of two groups whose sequence types come mixed, with every kind of
// value: identifiers with each sign SEPA takes, categories, debtor ids of both
// types, addresses in Spain, Portugal and Switzerland, debtors with and without BIC.
QByteArrayList Generada(int n)
{
    QRandomGenerator azar(20261115);
    const char *secuencias[] = {"FRST", "RCUR", "OOFF", "FNAL"};
    const char *categorias[] = {"", "SALA", "SUPP", "TRAD"};
    const char *signos[] = {"-", "?", ":", "(", ")", ".", ",", "'", "+", "/"};
    struct Sitio {
        const char *pais, *calle, *ciudad, *provincia;
    } sitios[] = {
        {"ES", "CALLE MAYOR 14", "26001 LOGRONO", "LA RIOJA"},
        {"ES", "AVDA. DE LA PAZ 7, 2 B", "", "28013 MADRID"},
        {"PT", "RUA DO SOL 3", "1000-001 LISBOA", ""},
        {"CH", "BAHNHOFSTRASSE 1", "8001 ZURICH", "ZURICH"},
        {"ES", "", "", ""},
    };
    QByteArrayList l{Registro01()};
    for (int grupo = 0; grupo < 2; ++grupo) {
        Registro02 r02;
        r02.fechaCobro(grupo == 0 ? QStringLiteral("20270115") : QStringLiteral("20270220"));
        r02.campo(Q19::R02::Direccion1, QStringLiteral("PLAZA DEL MERCADO 1"))
            .campo(Q19::R02::Direccion2, QStringLiteral("26001 LOGRONO"));
        l.append(r02);
        for (int i = 0; i < n / 2; ++i) {
            const QString k = QString::number(grupo * n + i);
            const QString signo = QString::fromLatin1(signos[azar.bounded(int(std::size(signos)))]);
            Registro03 r;
            r.referencia(QStringLiteral("R") + signo + k + QStringLiteral("x(y)"))
                .mandato(QStringLiteral("M'") + k + signo + QStringLiteral("+z"))
                .importe(azar.bounded(1, 100000000));
            r.campo(Q19::R03::TipoSecuencia, QString::fromLatin1(secuencias[azar.bounded(4)]))
                .campo(Q19::R03::Categoria, QString::fromLatin1(categorias[azar.bounded(4)]))
                .campo(Q19::R03::FechaFirma, QStringLiteral("20250901"));
            const Sitio &s = sitios[azar.bounded(int(std::size(sitios)))];
            r.campo(Q19::R03::Direccion1, QString::fromLatin1(s.calle))
                .campo(Q19::R03::Direccion2, QString::fromLatin1(s.ciudad))
                .campo(Q19::R03::Direccion3, QString::fromLatin1(s.provincia))
                .campo(Q19::R03::Pais, QString::fromLatin1(s.pais));
            switch (azar.bounded(3)) {
            case 0:
                break;
            case 1:
                r.campo(Q19::R03::TipoId, QStringLiteral("1"))
                    .campo(Q19::R03::IdDeudor, QStringLiteral("B1234567") + k);
                break;
            default:
                r.campo(Q19::R03::TipoId, QStringLiteral("2"))
                    .campo(Q19::R03::IdDeudor, QStringLiteral("X") + k)
                    .campo(Q19::R03::IdDeudor2, QStringLiteral("SOCIO-") + k);
            }
            if (azar.bounded(2))
                r.campo(Q19::R03::Bic, QStringLiteral("CAIXESBBXXX"));
            l.append(r);
        }
        l.append(Registro04());
    }
    l.append(Registro05());
    l.append(Registro99());
    return l;
}
} // namespace

TEST(Pain008IdaVuelta, EveryShippedExampleComesBackFieldByField)
{
    int exportados = 0;
    for (const Ejemplo &e : Ejemplos()) {
        if (!e.esRemesa || !e.limpia)
            continue;
        QByteArrayList l = e.bytes.split('\n');
        for (QByteArray &x : l)
            if (x.endsWith('\r'))
                x.chop(1);
        while (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        IdaYVuelta(l, e.nombre.toStdString());
        ++exportados;
    }
    EXPECT_GE(exportados, 3);
}

TEST(Pain008IdaVuelta, AGeneratedRemittanceComesBackFieldByField)
{
    const QByteArrayList l = Generada(400);
    // The totals are the merge's business: only what a bank would refuse matters here.
    for (const Q19::Hallazgo &h : Q19::ComprobarRemesa({{QStringLiteral("g.q19"), l}}, QDate(2026, 12, 18)))
        if (h.gravedad == Q19::Gravedad::Error && h.tipo == u"03") {
            ADD_FAILURE() << Q19::TextoHallazgo(h).toStdString();
        }
    IdaYVuelta(l, "generated");
}
