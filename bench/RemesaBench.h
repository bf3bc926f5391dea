#pragma once
// Remittances for the benchmarks: one creditor, one date, n debits of varied amounts.
#include "workbench/Guardado.h"
#include "workbench/RegistroQ19.h"
#include "workbench/Remesa.h"
#include "workbench/Totales.h"

#include <QDir>
#include <QString>

namespace Banco {
inline QByteArray Registro(const char *inicio)
{
    return Q19::A600(QByteArray(inicio));
}

// The frame of every benchmark's remittance: its 01 and 02, n debits each filled by
// debito(record, i) from a blank 03, then 04, 05 (with the creditor id given, if any)
// and 99. Each benchmark keeps its own fields, as its figures depend on them.
template <typename Debito>
QByteArrayList Montar(const QByteArray &r01, const QByteArray &r02, qsizetype n, Debito debito,
                      const QByteArray &acreedor = {})
{
    QByteArrayList l;
    l.reserve(n + 5);
    l << r01 << r02;
    for (qsizetype i = 0; i < n; ++i) {
        QByteArray r = Registro("0319143003");
        debito(r, i);
        l.append(r);
    }
    l << Q19::A600("04" + acreedor) << Q19::A600("05" + acreedor) << Registro("99");
    return l;
}

// A well-formed remittance of n debits; totals are left for RecalcularTotales.
inline QByteArrayList Lineas(qsizetype n, const QString &prefijo = QStringLiteral("R"))
{
    QByteArray r02 = Registro("0219143002ES02000B26547315");
    Q19::Escribir(r02, Q19::R02::FechaCobro, u"20260115");
    return Montar(
        Registro("0119143001ES02000B26547315"), r02, n,
        [&prefijo](QByteArray &r, qsizetype i) {
            Q19::Escribir(r, Q19::R03::Referencia, QStringView(QString(prefijo + QString::number(i))));
            Q19::Escribir(r, Q19::R03::Importe, Q19::Ceros(1000 + i % 9000, 11));
            Q19::Escribir(r, Q19::R03::NombreDeudor, u"GARCIA LOPEZ MARIA");
            Q19::Escribir(r, Q19::R03::CuentaDeudor, u"ES9121000418450200051332");
        },
        "ES02000B26547315");
}

// The same with its totals, written as a file; its final name, or empty on failure.
inline QString EscribirFichero(const QString &carpeta, const QString &nombre, qsizetype n,
                               const QString &prefijo = QStringLiteral("R"))
{
    const QString ruta = QDir(carpeta).filePath(nombre);
    Remesa r;
    r.anadir(Lineas(n, prefijo));
    Q19::RecalcularTotales(r);
    if (!Q19::GuardarRemesa(r.lineas(), ruta).correcto())
        return {};
    return Q19::NombreFinal(ruta);
}
} // namespace Banco
