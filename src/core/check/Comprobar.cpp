#include "Comprobar.h"
#include "Reglas.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Q19 {
namespace {
bool DeTipo(const QByteArray &l, const char *tipo)
{
    return !tipo || (l.size() >= 2 && l[0] == tipo[0] && l[1] == tipo[1]);
}
} // namespace

QList<Hallazgo> ComprobarRemesa(const QList<FuenteRemesa> &fuentes, const QDate &hoy)
{
    qsizetype total = 0;
    for (const FuenteRemesa &f : fuentes)
        total += f.lineas.size();
    const auto &registro = Reglas::TablaRegistro();
    const auto &recorrido = Reglas::TablaRecorrido();
    std::vector<std::unique_ptr<Reglas::Recorrido>> recorridos;
    for (const Reglas::ReglaRecorrido &regla : recorrido)
        recorridos.push_back(regla.crear(total));

    // Rules across sources keep pointers to the earlier ones: all live to the end.
    std::vector<Reglas::Fuente> vistas(size_t(fuentes.size()));
    QList<QList<Hallazgo>> porFuente(fuentes.size());
    Reglas::Informe informe(porFuente);
    for (qsizetype n = 0; n < fuentes.size(); ++n) {
        Reglas::Fuente &f = vistas[size_t(n)];
        f.fuente = &fuentes.at(n);
        f.numero = n;
        f.inicio = n == 0 ? 0 : vistas[size_t(n - 1)].inicio + fuentes.at(n - 1).lineas.size();
        f.hoy = hoy;
        for (size_t k = 0; k < recorridos.size(); ++k) {
            informe.Empezar(f, recorrido.at(qsizetype(k)).gravedad);
            recorridos[k]->Empezar(f, informe);
        }
        const QByteArrayList &l = f.lineas();
        for (qsizetype i = 0; i < l.size(); ++i) {
            const QByteArray &linea = l.at(i);
            // The headers this line stands under, known once the walk reaches it.
            if (DeTipo(linea, "01") && f.primer01 < 0) {
                f.primer01 = i;
                f.creacion = Reglas::NumeroFecha(Ver(linea, R01::FechaCreacion));
            }
            if (DeTipo(linea, "02")) {
                f.grupo = i;
                f.cobroGrupo = Reglas::NumeroFecha(Ver(linea, R02::FechaCobro));
                if (f.primer02 < 0)
                    f.primer02 = i;
            }
            const Reglas::Registro r(f, i);
            for (const Reglas::ReglaRegistro &regla : registro) {
                if (!DeTipo(linea, regla.tipo))
                    continue;
                informe.Empezar(f, regla.gravedad);
                regla.comprobar(r, informe);
            }
            for (size_t k = 0; k < recorridos.size(); ++k) {
                informe.Empezar(f, recorrido.at(qsizetype(k)).gravedad);
                recorridos[k]->Linea(r, informe);
            }
            if (DeTipo(linea, "05") || DeTipo(linea, "99")) {
                f.grupo = -1;
                f.cobroGrupo = -1;
            }
        }
        for (size_t k = 0; k < recorridos.size(); ++k) {
            informe.Empezar(f, recorrido.at(qsizetype(k)).gravedad);
            recorridos[k]->Terminar(f, informe);
        }
        for (const Reglas::ReglaFuente &regla : Reglas::TablaFuente()) {
            informe.Empezar(f, regla.gravedad);
            regla.comprobar(f, informe);
        }
    }

    QList<Hallazgo> todos;
    for (QList<Hallazgo> &lista : porFuente) {
        std::stable_sort(lista.begin(), lista.end(), [](const Hallazgo &a, const Hallazgo &b) {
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

QString CuentaHallazgos(const QList<Hallazgo> &hallazgos)
{
    const qsizetype e = ContarErrores(hallazgos), a = ContarAvisos(hallazgos);
    const QString errores = e == 1 ? QStringLiteral("1 error") : QStringLiteral("%1 errores").arg(e);
    const QString avisos = a == 1 ? QStringLiteral("1 aviso") : QStringLiteral("%1 avisos").arg(a);
    return QStringLiteral("%1 y %2").arg(errores, avisos);
}

QString ResumenHallazgos(const QList<Hallazgo> &hallazgos, qsizetype ficheros)
{
    const QString en = ficheros == 1 ? QStringLiteral("en 1 fichero") : QStringLiteral("en %1 ficheros").arg(ficheros);
    if (hallazgos.isEmpty())
        return QStringLiteral("Sin errores ni avisos ") + en;
    return CuentaHallazgos(hallazgos) + u' ' + en;
}

QList<Hallazgo> ErroresPrimero(QList<Hallazgo> hallazgos)
{
    std::stable_partition(hallazgos.begin(), hallazgos.end(),
                          [](const Hallazgo &h) { return h.gravedad == Gravedad::Error; });
    return hallazgos;
}
} // namespace Q19
