#include "Comprobar.h"
#include "Reglas.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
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
// once per line instead of testing every rule's type on every debit.
class ReglasPorTipo {
public:
    explicit ReglasPorTipo(const QList<Reglas::ReglaRegistro> &tabla)
    {
        static constexpr const char *Tipos[] = {"01", "02", "03", "04", "05", "99"};
        for (size_t k = 0; k < std::size(Tipos); ++k)
            for (const Reglas::ReglaRegistro &regla : tabla)
                if (!regla.tipo || std::strcmp(regla.tipo, Tipos[k]) == 0)
                    m_listas[k].push_back(&regla);
    }
    // The rules for a line of a known type; nullptr for any other line.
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

private:
    std::vector<const Reglas::ReglaRegistro *> m_listas[6];
};
} // namespace

void ComprobarRemesa(const QList<FuenteRemesa> &fuentes, const QDate &hoy, const DestinoHallazgos &destino)
{
    qsizetype total = 0;
    for (const FuenteRemesa &f : fuentes)
        total += f.recorrer ? f.previstas : f.lineas.size();
    const auto &tabla = Reglas::TablaRegistro();
    const ReglasPorTipo registro(tabla);
    const auto &recorrido = Reglas::TablaRecorrido();
    std::vector<std::unique_ptr<Reglas::Recorrido>> recorridos;
    for (const Reglas::ReglaRecorrido &regla : recorrido)
        recorridos.push_back(regla.crear(total));

    // Rules across sources keep pointers to the earlier ones: all live to the end.
    std::vector<Reglas::Fuente> vistas(size_t(fuentes.size()));
    Reglas::Informe informe(destino);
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
        const auto pasar = [&](QByteArrayView v) {
            const qsizetype i = f.lineas;
            const QByteArray linea = QByteArray::fromRawData(v.data(), v.size());
            f.actual = i;
            f.bytesActual = v;
            // The headers this line stands under, known once the walk reaches it.
            if (DeTipo(linea, "01") && f.primer01 < 0) {
                f.primer01 = i;
                f.lineaCabecera = v.toByteArray();
                f.creacion = Reglas::NumeroFecha(Ver(linea, R01::FechaCreacion));
            }
            if (DeTipo(linea, "02")) {
                f.grupo = i;
                f.lineaGrupo = v.toByteArray();
                f.cobroGrupo = Reglas::NumeroFecha(Ver(linea, R02::FechaCobro));
                if (f.primer02 < 0)
                    f.primer02 = i;
            }
            if (EsAdeudoContable(linea))
                ++f.adeudosContables;
            const Reglas::Registro r(f, i, linea);
            if (const auto *reglas = registro.De(v)) {
                for (const Reglas::ReglaRegistro *regla : *reglas) {
                    informe.Empezar(f, regla->gravedad);
                    regla->comprobar(r, informe);
                }
            } else {
                for (const Reglas::ReglaRegistro &regla : tabla) {
                    if (!DeTipo(linea, regla.tipo))
                        continue;
                    informe.Empezar(f, regla.gravedad);
                    regla.comprobar(r, informe);
                }
            }
            for (size_t k = 0; k < recorridos.size(); ++k) {
                informe.Empezar(f, recorrido.at(qsizetype(k)).gravedad);
                recorridos[k]->Linea(r, informe);
            }
            if (DeTipo(linea, "05") || DeTipo(linea, "99")) {
                f.grupo = -1;
                f.cobroGrupo = -1;
            }
            f.largoTipoUltima = std::min<qsizetype>(2, v.size());
            if (f.largoTipoUltima > 0) // an empty line's view may have no data at all
                std::memcpy(f.tipoUltima, v.data(), size_t(f.largoTipoUltima));
            f.lineas = i + 1;
        };
        // Each line waits for the next one: the last may be a DOS end-of-file mark.
        QByteArray anterior;
        bool hayAnterior = false;
        const bool leido = Recorrer(*f.fuente, [&](QByteArrayView v) {
            if (hayAnterior)
                pasar(anterior);
            anterior.resize(v.size());
            if (!v.isEmpty()) // an empty line's view may have no data at all
                std::memcpy(anterior.data(), v.data(), size_t(v.size()));
            hayAnterior = true;
        });
        if (hayAnterior && !FinDos(anterior))
            pasar(anterior);
        else if (hayAnterior && anterior.size() > 1)
            pasar(QByteArrayView(anterior).chopped(1));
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
    QList<QList<Hallazgo>> porFuente(fuentes.size());
    ComprobarRemesa(fuentes, hoy, [&porFuente](qsizetype n, qsizetype, Hallazgo &&h) {
        porFuente[n].append(std::move(h));
    });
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
