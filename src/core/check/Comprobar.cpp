#include "Comprobar.h"
#include "Reglas.h"

#include <algorithm>

namespace Q19 {
namespace {
Reglas::Fuente Analizar(const FuenteRemesa &fuente, qsizetype numero, const QDate &hoy)
{
    Reglas::Fuente f;
    f.fuente = &fuente;
    f.numero = numero;
    f.hoy = hoy;
    const QByteArrayList &l = fuente.lineas;
    f.grupo.resize(l.size());
    qsizetype grupo = -1;
    for (qsizetype i = 0; i < l.size(); ++i) {
        const QByteArray &r = l.at(i);
        const bool es01 = r.startsWith("01"), es02 = r.startsWith("02");
        if (es01 && f.primer01 < 0)
            f.primer01 = i;
        if (es02) {
            grupo = i;
            if (f.primer02 < 0)
                f.primer02 = i;
        }
        f.grupo[i] = grupo;
        if (r.startsWith("05") || r.startsWith("99"))
            grupo = -1;
    }
    return f;
}

bool DeTipo(const QByteArray &l, const char *tipo)
{
    return !tipo || (l.size() >= 2 && l[0] == tipo[0] && l[1] == tipo[1]);
}
} // namespace

QList<Hallazgo> ComprobarRemesa(const QList<FuenteRemesa> &fuentes, const QDate &hoy)
{
    QList<Reglas::Fuente> analizadas;
    analizadas.reserve(fuentes.size());
    for (qsizetype n = 0; n < fuentes.size(); ++n)
        analizadas.append(Analizar(fuentes.at(n), n, hoy));

    QList<QList<Hallazgo>> porFuente(fuentes.size());
    Reglas::Informe informe(porFuente);
    const auto &registro = Reglas::TablaRegistro();
    for (const Reglas::Fuente &f : analizadas) {
        const QByteArrayList &l = f.lineas();
        for (qsizetype i = 0; i < l.size(); ++i) {
            const Reglas::Registro r(f, i);
            for (const Reglas::ReglaRegistro &regla : registro) {
                if (!DeTipo(l.at(i), regla.tipo))
                    continue;
                informe.Empezar(f, regla.gravedad);
                regla.comprobar(r, informe);
            }
        }
        for (const Reglas::ReglaFuente &regla : Reglas::TablaFuente()) {
            informe.Empezar(f, regla.gravedad);
            regla.comprobar(f, informe);
        }
    }
    if (!analizadas.isEmpty()) {
        for (const Reglas::ReglaRemesa &regla : Reglas::TablaRemesa()) {
            informe.Empezar(analizadas.first(), regla.gravedad);
            regla.comprobar(analizadas, informe);
        }
    }

    QList<Hallazgo> todos;
    for (QList<Hallazgo> &lista : porFuente) {
        std::stable_sort(lista.begin(), lista.end(),
                         [](const Hallazgo &a, const Hallazgo &b) {
                             // within a line, in the order of its fields
                             return a.linea != b.linea ? a.linea < b.linea : a.campo.inicio < b.campo.inicio;
                         });
        todos.append(std::move(lista));
    }
    return todos;
}

QString TextoHallazgo(const Hallazgo &h)
{
    return QStringLiteral("%1:%2: %3: %4")
        .arg(h.fichero)
        .arg(h.linea)
        .arg(h.gravedad == Gravedad::Error ? QStringLiteral("error") : QStringLiteral("aviso"), h.texto);
}

qsizetype ContarErrores(const QList<Hallazgo> &hallazgos)
{
    return std::count_if(hallazgos.cbegin(), hallazgos.cend(),
                         [](const Hallazgo &h) { return h.gravedad == Gravedad::Error; });
}

qsizetype ContarAvisos(const QList<Hallazgo> &hallazgos)
{
    return hallazgos.size() - ContarErrores(hallazgos);
}

QString ResumenHallazgos(const QList<Hallazgo> &hallazgos, qsizetype ficheros)
{
    const qsizetype e = ContarErrores(hallazgos), a = ContarAvisos(hallazgos);
    const QString en = ficheros == 1 ? QStringLiteral("en 1 fichero") : QStringLiteral("en %1 ficheros").arg(ficheros);
    if (e == 0 && a == 0)
        return QStringLiteral("Sin errores ni avisos ") + en;
    const QString errores = e == 1 ? QStringLiteral("1 error") : QStringLiteral("%1 errores").arg(e);
    const QString avisos = a == 1 ? QStringLiteral("1 aviso") : QStringLiteral("%1 avisos").arg(a);
    return QStringLiteral("%1 y %2 %3").arg(errores, avisos, en);
}

QList<Hallazgo> ErroresPrimero(QList<Hallazgo> hallazgos)
{
    std::stable_partition(hallazgos.begin(), hallazgos.end(),
                          [](const Hallazgo &h) { return h.gravedad == Gravedad::Error; });
    return hallazgos;
}
} // namespace Q19
