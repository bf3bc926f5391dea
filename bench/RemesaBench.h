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

// A well-formed remittance of n debits; totals are left for RecalcularTotales.
inline QByteArrayList Lineas(qsizetype n, const QString &prefijo = QStringLiteral("R"))
{
    QByteArrayList l;
    l.reserve(n + 5);
    l.append(Registro("0119143001ES02000B26547315"));
    QByteArray r02 = Registro("0219143002ES02000B26547315");
    Q19::Escribir(r02, Q19::R02::FechaCobro, u"20260115");
    l.append(r02);
    for (qsizetype i = 0; i < n; ++i) {
        QByteArray r = Registro("0319143003");
        Q19::Escribir(r, Q19::R03::Referencia, QStringView(QString(prefijo + QString::number(i))));
        Q19::Escribir(r, Q19::R03::Importe, Q19::Ceros(1000 + i % 9000, 11));
        Q19::Escribir(r, Q19::R03::NombreDeudor, u"GARCIA LOPEZ MARIA");
        Q19::Escribir(r, Q19::R03::CuentaDeudor, u"ES9121000418450200051332");
        l.append(r);
    }
    l << Registro("04ES02000B26547315") << Registro("05ES02000B26547315") << Registro("99");
    return l;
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
