/*
 * Builds zero-padded numbers, day-first dates and fixed-length records for the Q19 code.
 */
#include "RegistroQ19.h"

namespace Q19 {
QByteArray Ceros(qint64 n, qsizetype w)
{
    const QByteArray t = QByteArray(w, '0') + QByteArray::number(n);
    // Ceros(42, 5) keeps "00042" of "0000042"; with 123456 the leading 1 is lost.
    return t.right(w);
}

QString FechaDMA(const QString &f)
{
    return f.mid(6, 2) + u'/' + f.mid(4, 2) + u'/' + f.mid(0, 4);
}

QByteArray A600(const QByteArray &registro)
{
    if (registro.size() >= LargoRegistro)
        return registro.left(LargoRegistro);
    QByteArray r;
    r.reserve(LargoRegistro);
    r.append(registro).append(LargoRegistro - registro.size(), ' ');
    return r;
}
} // namespace Q19
