#include "RegistroQ19.h"

namespace Q19 {
QString Ceros(qint64 n, qsizetype w)
{
    const QString t = QString(w, u'0') + QString::number(n);
    return t.right(w);
}

QString FechaDMA(const QString &f)
{
    return f.mid(6, 2) + u'/' + f.mid(4, 2) + u'/' + f.mid(0, 4);
}

QString A600(const QString &registro)
{
    if (registro.size() >= LargoRegistro)
        return registro.left(LargoRegistro);
    return registro + QString(LargoRegistro - registro.size(), u' ');
}
} // namespace Q19
