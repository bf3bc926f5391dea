#include "Procedencia.h"

namespace Q19 {
namespace {
// The line of `fuente` from `desde` that is `linea`, passing over the lines the
// merge leaves out; -1 once a debit of its own stands in the way.
qsizetype Buscar(const QByteArrayList &fuente, qsizetype desde, const QByteArray &linea)
{
    for (qsizetype j = desde; j < fuente.size(); ++j) {
        if (fuente.at(j) == linea)
            return j;
        if (fuente.at(j).startsWith("03"))
            return -1;
    }
    return -1;
}
} // namespace

QList<Procedencia> Procedencias(const QByteArrayList &unidas, const QList<QByteArrayList> &fuentes)
{
    QList<Procedencia> p(unidas.size());
    qsizetype f = 0, desde = 0;
    for (qsizetype i = 0; i < unidas.size(); ++i) {
        for (qsizetype g = f; g < fuentes.size(); ++g) {
            const qsizetype j = Buscar(fuentes.at(g), g == f ? desde : 0, unidas.at(i));
            if (j >= 0) {
                p[i] = {g, j + 1};
                f = g;
                desde = j + 1;
                break;
            }
        }
    }
    return p;
}

namespace {
// The file a finding now names, and the cited line moved to its file and line there,
// worded from that file. A cited line the merge made (a total) is kept as it is.
void MoverCita(Hallazgo &h, qsizetype fuente, const QList<Procedencia> &procedencias,
               const QStringList &nombres)
{
    Cita &c = h.cita;
    const qsizetype i = c.linea - 1;
    if (i < 0 || i >= procedencias.size() || procedencias.at(i).fuente < 0 ||
        c.desde + c.largo > h.texto.size())
        return;
    const Procedencia &p = procedencias.at(i);
    c.fichero = nombres.value(p.fuente);
    c.linea = p.linea;
    const QString nueva = TextoCita(c.fichero, c.linea, p.fuente == fuente);
    h.texto.replace(c.desde, c.largo, nueva);
    c.largo = nueva.size();
}
} // namespace

void Reubicar(QList<Hallazgo> &hallazgos, const QList<Procedencia> &procedencias, const QStringList &nombres)
{
    for (Hallazgo &h : hallazgos) {
        qsizetype i = h.linea - 1;
        if (i >= 0 && i < procedencias.size() && procedencias.at(i).fuente >= 0) {
            h.fichero = nombres.value(procedencias.at(i).fuente);
            h.linea = procedencias.at(i).linea;
        } else {
            while (i >= 0 && (i >= procedencias.size() || procedencias.at(i).fuente < 0))
                --i;
            h.fichero = nombres.value(i >= 0 ? procedencias.at(i).fuente : 0);
            h.linea = 0;
        }
        MoverCita(h, i >= 0 ? procedencias.at(i).fuente : 0, procedencias, nombres);
    }
}
} // namespace Q19
