#include "Comprobar.h"
#include "Reglas.h"
#include "CorteLineas.h"
#include "Reparto.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace Q19 {
namespace {
bool DeTipo(QByteArrayView l, const char *tipo)
{
    return !tipo || (l.size() >= 2 && l[0] == tipo[0] && l[1] == tipo[1]);
}

// A DOS end-of-file mark (0x1A) after the last record is no part of the remittance:
// on a line of its own, or right after the last record's bytes.
bool FinDos(QByteArrayView ultima)
{
    return ultima == QByteArrayView("\x1A") ||
           (ultima.size() == LargoRegistro + 1 && ultima.back() == '\x1A');
}

// Every line of a source in turn, from the list or from its reader.
bool Recorrer(const FuenteRemesa &f, const std::function<void(QByteArrayView)> &porLinea)
{
    if (f.recorrer)
        return f.recorrer(porLinea);
    for (const QByteArray &l : f.lineas)
        porLinea(l);
    return true;
}

// The record rules that apply to each kind of line, in the table's order: looked up
// once per line instead of testing every rule's type on every debit. A share of the
// table ([desde, hasta)) for a worker that runs only those.
class ReglasPorTipo {
public:
    ReglasPorTipo(const QList<Reglas::ReglaRegistro> &tabla, qsizetype desde, qsizetype hasta)
    {
        for (qsizetype k = desde; k < hasta; ++k)
            m_todas.push_back(&tabla.at(k));
        static constexpr const char *Tipos[] = {"01", "02", "03", "04", "05", "99"};
        for (size_t k = 0; k < std::size(Tipos); ++k)
            for (const Reglas::ReglaRegistro *regla : m_todas)
                if (!regla->tipo || std::strcmp(regla->tipo, Tipos[k]) == 0)
                    m_listas[k].push_back(regla);
    }
    // The rules for a line of a known type; for any other line, those of its type.
    void Comprobar(const Reglas::Registro &r, QByteArrayView l, Reglas::Informe &informe) const
    {
        if (const auto *reglas = De(l)) {
            for (const Reglas::ReglaRegistro *regla : *reglas) {
                informe.Empezar(r.fuente(), regla->gravedad);
                regla->comprobar(r, informe);
            }
            return;
        }
        for (const Reglas::ReglaRegistro *regla : m_todas) {
            if (!DeTipo(l, regla->tipo))
                continue;
            informe.Empezar(r.fuente(), regla->gravedad);
            regla->comprobar(r, informe);
        }
    }

private:
    const std::vector<const Reglas::ReglaRegistro *> *De(QByteArrayView l) const
    {
        if (l.size() < 2)
            return nullptr;
        const char a = l[0], b = l[1];
        if (a == '0' && b >= '1' && b <= '5')
            return &m_listas[size_t(b - '1')];
        if (a == '9' && b == '9')
            return &m_listas[5];
        return nullptr;
    }
    std::vector<const Reglas::ReglaRegistro *> m_todas;
    std::vector<const Reglas::ReglaRegistro *> m_listas[6];
};

// The record rules go to a few workers, a contiguous share of the table each, and the
// rules that follow the lines (Recorrido) to one more: every worker walks every line
// with its own copy of the walk's state and writes its own findings. Record rules
// write only at the line they are given, so the findings of the shares, then those of
// the walk, put in one list and sorted by line and field (stably), come out in the
// order of a single walk that runs the whole table and then the walk's rules.
constexpr qsizetype Partes = 5;

// The lines were written by the reader's core: a worker asks for a line's bytes a few
// lines before it looks at them.
constexpr size_t Adelanto = 4;
inline void Traer(QByteArrayView l)
{
    for (qsizetype k = 0; k < l.size(); k += 64)
        __builtin_prefetch(l.data() + k);
}

// One worker's walk through a source.
struct Etapa {
    Reglas::Fuente *f = nullptr;
    DestinoHallazgos destino;                                              // of its part
    const ReglasPorTipo *reglas = nullptr;                                 // its share; or none
    std::vector<std::unique_ptr<Reglas::Recorrido>> *recorridos = nullptr; // or none
    const QList<Reglas::ReglaRecorrido> *tablaRecorrido = nullptr;

    void Pasar(QByteArrayView v, Reglas::Informe &informe) const
    {
        Reglas::Fuente &fu = *f;
        const qsizetype i = fu.lineas;
        const QByteArray linea = QByteArray::fromRawData(v.data(), v.size());
        fu.actual = i;
        fu.bytesActual = v;
        // The headers this line stands under, known once the walk reaches it.
        if (DeTipo(linea, "01") && fu.primer01 < 0) {
            fu.primer01 = i;
            fu.lineaCabecera = v.toByteArray();
            fu.creacion = Reglas::NumeroFecha(Ver(linea, R01::FechaCreacion));
        }
        if (DeTipo(linea, "02")) {
            fu.grupo = i;
            fu.lineaGrupo = v.toByteArray();
            fu.cobroGrupo = Reglas::NumeroFecha(Ver(linea, R02::FechaCobro));
            if (fu.primer02 < 0)
                fu.primer02 = i;
        }
        if (EsAdeudoContable(linea))
            ++fu.adeudosContables;
        const Reglas::Registro r(fu, i, linea);
        if (reglas)
            reglas->Comprobar(r, linea, informe);
        if (recorridos)
            for (size_t k = 0; k < recorridos->size(); ++k) {
                informe.Empezar(fu, tablaRecorrido->at(qsizetype(k)).gravedad);
                (*recorridos)[k]->Linea(r, informe);
            }
        if (DeTipo(linea, "05") || DeTipo(linea, "99")) {
            fu.grupo = -1;
            fu.cobroGrupo = -1;
        }
        fu.largoTipoUltima = std::min<qsizetype>(2, v.size());
        if (fu.largoTipoUltima > 0) // an empty line's view may have no data at all
            std::memcpy(fu.tipoUltima, v.data(), size_t(fu.largoTipoUltima));
        fu.lineas = i + 1;
    }
};

// The last line of a source may be a DOS end-of-file mark, or end in one.
void SinFinDos(Reparto::Lote &lote)
{
    if (lote.Lineas() == 0 || !FinDos(lote.Linea(lote.Lineas() - 1)))
        return;
    if (--lote.lineas.back().second == 0)
        lote.lineas.pop_back();
}

// Reads a file straight into the batches, cut into lines there. Each batch hands on
// all its lines but the last, which goes on to the next one with the bytes not yet
// cut: the very last line of the file must be seen before it is handed on.
bool RepartirFichero(const std::function<qint64(char *, qsizetype)> &leer, Reparto &reparto)
{
    constexpr size_t Bloque = 1024 * 1024;
    Reparto::Lote *lote = &reparto.Libre();
    size_t cortado = 0; // bytes of the batch already cut into lines
    bool lfPendiente = false;
    for (;;) {
        char *sitio = lote->Sitio(std::max(Bloque, lote->usados)); // doubles for a line longer than that
        const qint64 r = leer(sitio, qsizetype(lote->bytes.size() - lote->usados));
        if (r < 0) {
            SinFinDos(*lote);
            reparto.Publicar();
            return false;
        }
        const char *p = lote->bytes.data();
        if (r == 0) {
            if (lote->usados > cortado)
                lote->lineas.emplace_back(cortado, lote->usados - cortado);
            SinFinDos(*lote);
            reparto.Publicar();
            return true;
        }
        lote->usados += size_t(r);
        cortado = size_t(
            CortarLineas(p, qsizetype(cortado), qsizetype(lote->usados), lfPendiente,
                         [&](QByteArrayView v) { lote->lineas.emplace_back(v.data() - p, v.size()); }));
        if (lote->Lineas() < 2)
            continue;
        const auto [desde, largo] = lote->lineas.back();
        lote->lineas.pop_back();
        reparto.Publicar(); // the workers only read it: its last bytes can still be copied
        Reparto::Lote &otro = reparto.Libre();
        const size_t siguen = lote->usados - desde;
        std::memcpy(otro.Sitio(siguen), p + desde, siguen);
        otro.usados = siguen;
        otro.lineas.emplace_back(0, largo);
        cortado -= desde;
        lote = &otro;
    }
}

// Reads the source's lines into batches for the workers.
bool Repartir(const FuenteRemesa &f, Reparto &reparto)
{
    if (f.abrir) {
        const auto leer = f.abrir();
        if (!leer) {
            reparto.Publicar();
            return false;
        }
        return RepartirFichero(leer, reparto);
    }
    Reparto::Lote *lote = &reparto.Libre();
    std::vector<char> resto;
    const bool leido = Recorrer(f, [&](QByteArrayView v) {
        if (lote->Lineas() == Reparto::LineasLote + 1) {
            const QByteArrayView ultima = lote->Linea(Reparto::LineasLote);
            resto.assign(ultima.begin(), ultima.end());
            lote->lineas.pop_back();
            reparto.Publicar();
            lote = &reparto.Libre();
            lote->Anadir(QByteArrayView(resto.data(), qsizetype(resto.size())));
        }
        lote->Anadir(v);
    });
    SinFinDos(*lote);
    reparto.Publicar();
    return leido;
}
} // namespace

void ComprobarRemesa(const QList<FuenteRemesa> &fuentes, const QDate &hoy, const DestinoHallazgos &destino)
{
    qsizetype total = 0;
    for (const FuenteRemesa &f : fuentes)
        total += f.recorrer ? f.previstas : f.lineas.size();
    const auto &tabla = Reglas::TablaRegistro();
    std::vector<std::unique_ptr<ReglasPorTipo>> partes;
    for (qsizetype p = 0; p < Partes; ++p)
        partes.push_back(std::make_unique<ReglasPorTipo>(tabla, tabla.size() * p / Partes,
                                                         tabla.size() * (p + 1) / Partes));
    const auto &recorrido = Reglas::TablaRecorrido();
    std::vector<std::unique_ptr<Reglas::Recorrido>> recorridos;
    for (const Reglas::ReglaRecorrido &regla : recorrido)
        recorridos.push_back(regla.crear(total));

    // Rules across sources keep pointers to the earlier ones: all live to the end.
    std::vector<Reglas::Fuente> vistas(size_t(fuentes.size()));
    std::vector<Etapa> etapas(size_t(Partes) + 1);
    // Each worker is a part of its own: ties go by part, as one walk over the whole table
    // and then the walk's rules would make them.
    for (size_t t = 0; t < etapas.size(); ++t)
        etapas[t].destino = [&destino, t](qsizetype n, qsizetype, Hallazgo &&h) {
            destino(n, qsizetype(t), std::move(h));
        };
    for (qsizetype p = 0; p < Partes; ++p)
        etapas[size_t(p)].reglas = partes[size_t(p)].get();
    Etapa &recorre = etapas.back();
    recorre.recorridos = &recorridos;
    recorre.tablaRecorrido = &recorrido;
    Reglas::Informe informe(recorre.destino);
    for (qsizetype n = 0; n < fuentes.size(); ++n) {
        Reglas::Fuente &f = vistas[size_t(n)];
        f.fuente = &fuentes.at(n);
        f.numero = n;
        f.inicio = n == 0 ? 0 : vistas[size_t(n - 1)].inicio + vistas[size_t(n - 1)].lineas;
        f.hoy = hoy;
        for (size_t k = 0; k < recorridos.size(); ++k) {
            informe.Empezar(f, recorrido.at(qsizetype(k)).gravedad);
            recorridos[k]->Empezar(f, informe);
        }
        std::vector<Reglas::Fuente> copias(size_t(Partes), f);
        for (qsizetype p = 0; p < Partes; ++p)
            etapas[size_t(p)].f = &copias[size_t(p)];
        recorre.f = &f;
        Reparto reparto(etapas.size());
        bool leido = false;
        {
            std::vector<std::jthread> trabajadores;
            // Whatever happens to the reader, the workers see the end before they are joined.
            struct Cierre {
                Reparto &r;
                ~Cierre() { r.Cerrar(); }
            } cierre{reparto};
            std::vector<Etapa *> aMano; // those no thread could be started for
            for (size_t t = 0; t < etapas.size(); ++t) {
                try {
                    trabajadores.emplace_back([&reparto, &etapa = etapas[t], t] {
                        Reglas::Informe suyo(etapa.destino);
                        while (const Reparto::Lote *lote = reparto.Siguiente(t)) {
                            for (size_t k = 0; k < lote->Lineas(); ++k) {
                                if (k + Adelanto < lote->Lineas())
                                    Traer(lote->Linea(k + Adelanto));
                                etapa.Pasar(lote->Linea(k), suyo);
                            }
                            reparto.Hecho(t);
                        }
                    });
                } catch (const std::system_error &) {
                    aMano.push_back(&etapas[t]);
                    reparto.Retirar(t, [&aMano](const Reparto::Lote &lote) {
                        for (Etapa *e : aMano) {
                            Reglas::Informe suyo(e->destino);
                            for (size_t k = 0; k < lote.Lineas(); ++k)
                                e->Pasar(lote.Linea(k), suyo);
                        }
                    });
                }
            }
            leido = Repartir(*f.fuente, reparto);
        }
        f.actual = -1;
        f.bytesActual = {};
        for (size_t k = 0; k < recorridos.size(); ++k) {
            informe.Empezar(f, recorrido.at(qsizetype(k)).gravedad);
            recorridos[k]->Terminar(f, informe);
        }
        for (const Reglas::ReglaFuente &regla : Reglas::TablaFuente()) {
            informe.Empezar(f, regla.gravedad);
            regla.comprobar(f, informe);
        }
        if (!leido) {
            informe.Empezar(f, Gravedad::Error);
            informe.AnotarFichero(QStringLiteral("no se ha podido leer el fichero entero"));
        }
    }

    // The second read, for the rare suspicions of the repeat rules.
    std::vector<Reglas::Recorrido *> releer;
    for (const auto &r : recorridos)
        if (r->Releer())
            releer.push_back(r.get());
    if (!releer.empty()) {
        for (const Reglas::Fuente &f : vistas) {
            qsizetype i = 0;
            Recorrer(*f.fuente, [&](QByteArrayView v) {
                if (i < f.lineas)
                    for (Reglas::Recorrido *r : releer)
                        r->LineaOtraVez(f, i, v);
                ++i;
            });
        }
    }
    for (size_t k = 0; k < recorridos.size(); ++k) {
        if (!recorridos[k]->Releer())
            continue;
        informe.Empezar(vistas.front(), recorrido.at(qsizetype(k)).gravedad); // some line was suspect
        recorridos[k]->Confirmar(informe);
    }
}

QList<Hallazgo> ComprobarRemesa(const QList<FuenteRemesa> &fuentes, const QDate &hoy)
{
    // By source and part, each in the order made: put together, parts in order, and
    // sorted by line and field (stably), the report's order.
    QList<QList<QList<Hallazgo>>> porFuente(fuentes.size());
    std::mutex cerrojo; // parts hand their findings from their threads
    ComprobarRemesa(fuentes, hoy, [&porFuente, &cerrojo](qsizetype n, qsizetype parte, Hallazgo &&h) {
        const std::lock_guard<std::mutex> cerrado(cerrojo);
        if (porFuente[n].size() <= parte)
            porFuente[n].resize(parte + 1);
        porFuente[n][parte].append(std::move(h));
    });
    QList<Hallazgo> todos;
    for (qsizetype n = 0; n < fuentes.size(); ++n) {
        QList<Hallazgo> lista;
        for (QList<Hallazgo> &deParte : porFuente[n])
            lista.append(std::move(deParte));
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
    return CuentaHallazgos(ContarErrores(hallazgos), ContarAvisos(hallazgos));
}

QString CuentaHallazgos(qsizetype e, qsizetype a)
{
    const QString errores = e == 1 ? QStringLiteral("1 error") : QStringLiteral("%1 errores").arg(e);
    const QString avisos = a == 1 ? QStringLiteral("1 aviso") : QStringLiteral("%1 avisos").arg(a);
    return QStringLiteral("%1 y %2").arg(errores, avisos);
}

QString ResumenHallazgos(const QList<Hallazgo> &hallazgos, qsizetype ficheros)
{
    return ResumenHallazgos(ContarErrores(hallazgos), ContarAvisos(hallazgos), ficheros);
}

QString ResumenHallazgos(qsizetype errores, qsizetype avisos, qsizetype ficheros)
{
    const QString en =
        ficheros == 1 ? QStringLiteral("en 1 fichero") : QStringLiteral("en %1 ficheros").arg(ficheros);
    if (errores == 0 && avisos == 0)
        return QStringLiteral("Sin errores ni avisos ") + en;
    return CuentaHallazgos(errores, avisos) + u' ' + en;
}

QList<Hallazgo> ErroresPrimero(QList<Hallazgo> hallazgos)
{
    std::stable_partition(hallazgos.begin(), hallazgos.end(),
                          [](const Hallazgo &h) { return h.gravedad == Gravedad::Error; });
    return hallazgos;
}
} // namespace Q19
