#pragma once
// What the peers of "q19 listado" show of a debit record, in the listing's notation:
// a field without its blanks, cents as "1.234,56", an IBAN in groups of four.
#include <QByteArray>
#include <QFile>
#include <QPdfWriter>
#include <QString>
#include <memory>

namespace Textos {
// The page both peers draw, as the listing lays it out: the same rows, widths and pages.
// Twips of the page, turned into device pixels at 1200 dpi.
constexpr double Px = 1200.0 / 1440.0;
constexpr double AnchoPagina = 11906, AltoPagina = 16838, Fila = 240, Inicio = 567, Reserva = 283.5;
constexpr double Anchos[] = {3000, 960, 3000, 3600};

inline QString Campo(const QByteArray &r, int inicio, int largo)
{
    return QString::fromLatin1(r.mid(inicio - 1, largo)).trimmed();
}

inline QString Euros(qint64 centimos)
{
    QString cifras = QString::number(centimos / 100);
    for (qsizetype i = cifras.size() - 3; i > 0; i -= 3)
        cifras.insert(i, u'.');
    return cifras + u',' + QString::number(centimos % 100).rightJustified(2, u'0');
}

inline QString Iban(const QString &c)
{
    QString r = QStringLiteral("IBAN");
    for (qsizetype i = 0; i < c.size(); i += 4)
        r += u' ' + c.mid(i, 4);
    return r;
}
// From the command line "PEER REMESA.Q19 SALIDA.pdf": the remittance opened and the
// A4 PDF at 1200 dpi to draw on; nullptr when either is missing.
inline std::unique_ptr<QPdfWriter> Abrir(int argc, char **argv, QFile &entrada)
{
    if (argc != 3)
        return nullptr;
    entrada.setFileName(QString::fromLocal8Bit(argv[1]));
    if (!entrada.open(QIODevice::ReadOnly))
        return nullptr;
    auto pdf = std::make_unique<QPdfWriter>(QString::fromLocal8Bit(argv[2]));
    pdf->setResolution(1200);
    pdf->setPageSize(QPageSize(QPageSize::A4));
    return pdf;
}
} // namespace Textos
