// The export read backwards: a remittance written as pain.008 and read again gives
// back every debit value the message carries, as the message carries it (read by
// the tests' own reader, not by ours); and a message read and written again
// validates and holds the same transactions.
#include "Ejemplos.h"
#include "Pain008Leido.h"
#include "Registros.h"
#include "export/LectorPain008.h"
#include "export/Pain008.h"
#include "workbench/FicheroQ19.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Fixtura;

namespace {
// Exports remittances as pain.008, reads the XML back into record lines and checks that the debit
// values survive the trip. Q19::LeerPain008 is the reader under test and gives lines;
// Fixtura::LeerPain008 reads the same XML on its own into a MensajeLeido, which serves as the
// reference. CompararAdeudos pairs the two by position, and OtraVez exports the read lines once
// more and compares both messages as text. The tests feed this path with the shipped examples and
// with random remittances drawn from one seeded generator.
QString Campo(const QByteArray &r, Q19::Campo c)
{
    return Q19::Leer(r, c).trimmed();
}

// Turns the record's amount, in whole cents, into the decimal text of the message without floating
// point: 4505 gives "45.05" and 5 gives "0.05", the cents being padded to two digits.
QString Euros(const QByteArray &r)
{
    const qint64 c = Campo(r, Q19::R03::Importe).toLongLong();
    return QStringLiteral("%1.%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0'));
}

// 20260110 becomes 2026-01-10. A blank date stays empty instead of turning into "--", so it equals
// a date the message does not carry.
QString Iso(const QString &aaaammdd)
{
    return aaaammdd.isEmpty() ? QString()
                              : aaaammdd.left(4) + u'-' + aaaammdd.mid(4, 2) + u'-' + aaaammdd.mid(6, 2);
}

// Every debit of the lines read back against the transaction the message holds.
void CompararAdeudos(const QByteArrayList &leidas, const MensajeLeido &m, const std::string &que)
{
    // Flattens the payments into one list of debits in message order. The pointers refer into m,
    // which has to stay alive during the call.
    QList<const TransaccionLeida *> transacciones;
    QStringList secuencias, fechas, acreedores;
    for (const PagoLeido &p : m.pagos)
        for (const TransaccionLeida &t : p.adeudos) {
            transacciones.append(&t);
            secuencias.append(p.secuencia);
            fechas.append(p.fecha);
            // The creditor's id may stand on the payment or on the single debit; the payment's one
            // wins when present.
            acreedores.append(p.idEsquema.isEmpty() ? t.acreedor : p.idEsquema);
        }
    qsizetype n = 0;
    QByteArray r02;
    for (const QByteArray &r : leidas) {
        // Remembers the latest 02 record, so each 03 below is checked against the header of its
        // own group.
        if (Q19::EsTipo(r, "02"))
            r02 = r;
        if (!Q19::EsTipo03(r))
            continue;
        // More lines than debits must stop here, before at(n) runs past the list. The assertion
        // leaves only this function, not the test that called it.
        ASSERT_LT(n, transacciones.size()) << que;
        const TransaccionLeida &t = *transacciones.at(n);
        const std::string donde = que + " debit " + std::to_string(n);
        EXPECT_EQ(Campo(r, Q19::R03::Referencia), t.endToEnd) << donde;
        EXPECT_EQ(Euros(r), t.importe) << donde;
        EXPECT_EQ(Campo(r, Q19::R03::RefMandato), t.mandato) << donde;
        EXPECT_EQ(Iso(Campo(r, Q19::R03::FechaFirma)), t.firma) << donde;
        EXPECT_EQ(Campo(r, Q19::R03::TipoSecuencia), secuencias.at(n)) << donde;
        EXPECT_EQ(Campo(r, Q19::R03::Bic), t.bicDeudor) << donde;
        EXPECT_EQ(Campo(r, Q19::R03::NombreDeudor), t.nombre) << donde;
        EXPECT_EQ(Campo(r, Q19::R03::Pais), t.pais) << donde;
        EXPECT_EQ(Campo(r, Q19::R03::CuentaDeudor), t.iban) << donde;
        EXPECT_EQ(Campo(r, Q19::R03::Proposito), t.proposito) << donde;
        EXPECT_EQ(Campo(r, Q19::R03::Concepto), t.concepto) << donde;
        // The bar keeps the three fields apart, so a message line does not match by straddling two
        // of them. Which field holds it is left open.
        const QString direccion = QStringList{Campo(r, Q19::R03::Direccion1), Campo(r, Q19::R03::Direccion2),
                                              Campo(r, Q19::R03::Direccion3)}
                                      .join(u'|');
        for (const QString &l : t.direccion)
            EXPECT_TRUE(direccion.contains(l))
                << donde << " " << l.toStdString() << " in " << direccion.toStdString();
        // Its group: the creditor, the date.
        EXPECT_EQ(Campo(r02, Q19::R02::IdAcreedor), acreedores.at(n)) << donde;
        EXPECT_EQ(Iso(Campo(r02, Q19::R02::FechaCobro)), fechas.at(n)) << donde;
        ++n;
    }
    // Catches the opposite case: debits in the message that no line gave back.
    EXPECT_EQ(n, transacciones.size()) << que;
}

// The transactions of a message, as text, without the ids the export makes up.
QStringList Transacciones(const MensajeLeido &m)
{
    QStringList t;
    for (const PagoLeido &p : m.pagos)
        for (const TransaccionLeida &x : p.adeudos)
            t.append(QStringList{p.secuencia, p.fecha, p.acreedor, p.ibanAcreedor, x.endToEnd, x.importe,
                                 x.mandato, x.firma, x.acreedor, x.bicDeudor, x.otroDeudor, x.nombre, x.pais,
                                 x.iban, x.proposito, x.concepto, x.direccion.join(u'/')}
                         .join(u'|'));
    return t;
}

// Blanks, accents and "&" matter because the export rewrites some signs. The comparisons therefore
// take the message as reference, not the generated record.
const QString Letras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ ÑÁÉÍÓÚÜÇ0123456789-./&");

// Draws 1 to largo characters and trims them, so the text can end up shorter. An all-blank draw
// becomes "X", so the result is not empty.
QString Texto(QRandomGenerator &azar, int largo)
{
    QString t;
    const int n = 1 + azar.bounded(largo);
    for (int i = 0; i < n; ++i)
        t += Letras.at(azar.bounded(Letras.size()));
    return t.trimmed().isEmpty() ? QStringLiteral("X") : t.trimmed();
}

QString Codigo(QRandomGenerator &azar, int largo)
{
    static const QString c = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-");
    QString t;
    const int n = 1 + azar.bounded(largo);
    for (int i = 0; i < n; ++i)
        t += c.at(azar.bounded(c.size()));
    return t;
}

// A remittance of one to three groups of one to twelve debits, every field the
// message carries filled at random, some left blank.
QByteArrayList Generada(QRandomGenerator &azar)
{
    static const char *const bics[] = {"CAIXESBBXXX", "BSCHESMM", "BBVAESMMXXX", ""};
    static const char *const secuencias[] = {"FRST", "RCUR", "OOFF", "FNAL"};
    QByteArrayList l{Registro01().identificacion(Codigo(azar, 35))};
    const int grupos = 1 + azar.bounded(3);
    for (int g = 0; g < grupos; ++g) {
        Registro02 r02;
        r02.acreedor(
            IdentificadorAcreedor(CifConControl(u'B', QString::number(1000000 + azar.bounded(8999999)))));
        // Days run from 01 to 28, all of them valid in February 2026.
        r02.fechaCobro(QStringLiteral("202602%1").arg(1 + azar.bounded(28), 2, 10, QLatin1Char('0')));
        r02.nombre(Texto(azar, 70));
        r02.campo(Q19::R02::Direccion1, Texto(azar, 50));
        l.append(r02);
        const int adeudos = 1 + azar.bounded(12);
        for (int a = 0; a < adeudos; ++a) {
            Registro03 r;
            r.referencia(Codigo(azar, 35)).mandato(Codigo(azar, 35)).importe(1 + azar.bounded(99999999));
            // The type is drawn per debit, so one group can end up as several payments and the
            // message order can differ from the record order.
            r.campo(Q19::R03::TipoSecuencia, QString::fromLatin1(secuencias[azar.bounded(4)]));
            r.campo(Q19::R03::Bic, QString::fromLatin1(bics[azar.bounded(4)]));
            r.nombre(Texto(azar, 70));
            if (azar.bounded(2))
                r.campo(Q19::R03::Direccion1, Texto(azar, 50));
            if (azar.bounded(2))
                r.campo(Q19::R03::Proposito, QStringLiteral("CASH"));
            r.concepto(azar.bounded(4) ? Texto(azar, 140) : QString());
            // The draw has at most nine digits and is padded to ten: 4321 gives 0000004321.
            r.cuenta(
                IbanEspanol(QStringLiteral("2100"), QStringLiteral("0418"),
                            QStringLiteral("%1").arg(azar.bounded(999999999), 10, 10, QLatin1Char('0'))));
            l.append(r);
        }
        l.append(Registro04().acreedor(Campo(r02, Q19::R02::IdAcreedor)));
        l.append(Registro05().acreedor(Campo(r02, Q19::R02::IdAcreedor)));
    }
    l.append(Registro99());
    return l;
}

struct IdaVuelta : ::testing::Test {
    void SetUp() override
    {
        QString motivo;
        const auto e = EsquemaPain008(&motivo);
        // A schema that cannot be had is a failure here, not a skip, and the test body does not
        // run after it.
        ASSERT_TRUE(e) << motivo.toStdString();
        esquema = *e;
    }
    // The message written again from what was read validates, with the same transactions.
    void OtraVez(const QByteArray &xml, const QByteArrayList &leidas, const std::string &que, bool validar)
    {
        // This second export makes ids of its own, which is why the messages are compared through
        // Transacciones and not byte for byte.
        const QByteArray otra = Q19::DocumentoPain008(leidas);
        EXPECT_EQ(Transacciones(Fixtura::LeerPain008(otra)), Transacciones(Fixtura::LeerPain008(xml))) << que;
        if (!validar)
            return;
        const QString f = dir.filePath(QStringLiteral("otra.xml"));
        QFile s(f);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write(otra);
        // Closed before validating, so the whole document is on disk when the validator opens it.
        s.close();
        EXPECT_EQ(ErroresEsquema(esquema, f), QString()) << que;
    }
    QTemporaryDir dir;
    QString esquema;
};
} // namespace

TEST_F(IdaVuelta, ExamplesComeBackDebitForDebit)
{
    for (const Ejemplo &e : Ejemplos()) {
        if (!e.esRemesa)
            continue;
        const QByteArray xml = Q19::DocumentoPain008(Q19::PartirLineas(e.bytes));
        const Q19::LecturaPain008 r = Q19::LeerPain008(xml, e.nombre);
        ASSERT_TRUE(r.aceptada) << e.nombre.toStdString() << r.motivo.toStdString();
        CompararAdeudos(r.lineas, Fixtura::LeerPain008(xml), e.nombre.toStdString());
        OtraVez(xml, r.lineas, e.nombre.toStdString(), true);
    }
}

TEST_F(IdaVuelta, GeneratedRemittancesComeBackDebitForDebit)
{
    // The fixed seed gives the same remittances in each run. The generator carries on from one to
    // the next, so number 7 is reproduced only by generating the ones before it.
    QRandomGenerator azar(20260110);
    for (int vuelta = 0; vuelta < 2000; ++vuelta) {
        const QByteArrayList lineas = Generada(azar);
        const QByteArray xml = Q19::DocumentoPain008(lineas);
        const Q19::LecturaPain008 r = Q19::LeerPain008(xml);
        const std::string que = "remittance " + std::to_string(vuelta);
        ASSERT_TRUE(r.aceptada) << que << r.motivo.toStdString();
        CompararAdeudos(r.lineas, Fixtura::LeerPain008(xml), que);
        // The schema is asked about some of them: xmllint takes a while.
        OtraVez(xml, r.lineas, que, vuelta % 400 == 0);
        // Stops at the first remittance with a failure, so the output speaks of that one alone.
        if (HasFailure())
            break;
    }
}
