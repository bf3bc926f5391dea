#include "AjusteTotales.h"
#include "RegistroQ19.h"
#include "Totales.h"

#include <QList>
#include <utility>

namespace Q19 {
namespace {
struct Diferencia {
    qint64 importe = 0;
    qint64 adeudos = 0;
    qint64 registros = 0;
    bool nula() const { return importe == 0 && adeudos == 0 && registros == 0; }
};

// Headers and totals shape the groups; a change among them is no mere difference.
bool EsEstructura(const QByteArray &r)
{
    return EsTipo(r, "02") || EsTotal(r);
}

// What one line adds to the sums of the totals below it, with the sign given.
void Contar(const QByteArray &r, qint64 signo, Diferencia &d)
{
    if (!EsTipo03(r))
        return; // any other line is left out of every sum by the full pass too
    if (EsAdeudoContable(r)) {
        d.importe += signo * LeerImporte(Ver(r, R03::Importe));
        d.adeudos += signo;
    }
    d.registros += signo;
}

// A total field moved by a difference, in place. Only a field of plain digits in its
// full width can be read back as the number the full pass wrote, and only a result
// that fits the field is written the same way by both.
bool Mover(QByteArray &r, Campo c, qint64 diferencia)
{
    const QByteArrayView campo = Ver(r, c);
    if (campo.size() != c.largo)
        return false;
    qint64 valor = 0;
    for (const char ch : campo) {
        if (ch < '0' || ch > '9')
            return false;
        valor = valor * 10 + (ch - '0');
    }
    qint64 tope = 1;
    for (qsizetype i = 0; i < c.largo; ++i)
        tope *= 10;
    const qint64 nuevo = valor + diferencia;
    if (nuevo < 0 || nuevo >= tope)
        return false;
    Escribir(r, c, QByteArrayView(Ceros(nuevo, c.largo)));
    return true;
}

struct CamposTotal {
    Campo importe, adeudos, registros;
};
constexpr CamposTotal Campos04{R04::Importe, R04::Adeudos, R04::Registros};
constexpr CamposTotal Campos05{R05::Importe, R05::Adeudos, R05::Registros};
constexpr CamposTotal Campos99{R99::Importe, R99::Adeudos, R99::Registros};

bool Mover(QByteArray &r, const CamposTotal &c, const Diferencia &d)
{
    return Mover(r, c.importe, d.importe) && Mover(r, c.adeudos, d.adeudos) &&
           Mover(r, c.registros, d.registros);
}

using Nuevas = QList<std::pair<qsizetype, QByteArray>>;

// The creditor of the block the line at `pos` stands in, as the shape (Estructura) has
// it: that of the last "02" above it; null above the first.
QByteArray AcreedorEn(const Remesa &lista, qsizetype pos)
{
    for (qsizetype i = std::min(pos, lista.size()) - 1; i >= 0; --i)
        if (EsTipo(lista.linea(i), "02"))
            return Ver(lista.linea(i), R02::IdAcreedor).toByteArray();
    return {};
}

// The totals that sum the lines above `desde`: the "04" lines up to the next "02"
// (a date group ends only there), the first "05" of the block (which ends there, or
// at a "02" of another creditor) and every "99".
bool MoverTotales(const Remesa &lista, qsizetype desde, const Diferencia &d, Nuevas &nuevas)
{
    bool enGrupo = true;
    bool enAcreedor = true;
    QByteArray acreedor = AcreedorEn(lista, desde);
    for (qsizetype i = desde; i < lista.size(); ++i) {
        const QByteArray &r = lista.linea(i);
        const CamposTotal *campos = nullptr;
        if (EsTipo(r, "02")) {
            enGrupo = false;
            // Above the first "02" the lines count in the first block.
            if (acreedor.isNull())
                acreedor = Ver(r, R02::IdAcreedor).toByteArray();
            else if (Ver(r, R02::IdAcreedor) != acreedor)
                enAcreedor = false;
        } else if (EsTipo(r, "04")) {
            if (enGrupo)
                campos = &Campos04;
        } else if (EsTipo(r, "05")) {
            if (enAcreedor)
                campos = &Campos05;
            enAcreedor = false;
        } else if (EsTipo(r, "99")) {
            campos = &Campos99;
        }
        if (!campos)
            continue;
        QByteArray nuevo = r;
        if (!Mover(nuevo, *campos, d))
            return false;
        nuevas.append({i, std::move(nuevo)});
    }
    return true;
}

// A header whose collection date changed: the "04" lines of its group take the new one.
void CambiarFecha(const Remesa &lista, qsizetype cabecera, Nuevas &nuevas)
{
    const QByteArrayView fecha = Ver(lista.linea(cabecera), R02::FechaCobro);
    for (qsizetype i = cabecera + 1; i < lista.size() && !EsTipo(lista.linea(i), "02"); ++i) {
        if (EsTipo(lista.linea(i), "04")) {
            QByteArray nuevo = lista.linea(i);
            Escribir(nuevo, R04::FechaCobro, fecha);
            nuevas.append({i, std::move(nuevo)});
        }
    }
}

bool Diferencias(const Remesa &lista, const CambioLineas &c, Nuevas &nuevas)
{
    if (c.pos < 0 || c.puestas < 0 || c.pos > lista.size() || c.puestas > lista.size() - c.pos)
        return false;
    if (c.quitadas.size() == 1 && c.puestas == 1 && EsTipo(c.quitadas[0], "02") &&
        EsTipo(lista.linea(c.pos), "02")) {
        // Another creditor moves the group to another block, and its totals name it.
        if (Ver(c.quitadas[0], R02::IdAcreedor) != Ver(lista.linea(c.pos), R02::IdAcreedor))
            return false;
        if (Ver(c.quitadas[0], R02::FechaCobro) != Ver(lista.linea(c.pos), R02::FechaCobro))
            CambiarFecha(lista, c.pos, nuevas);
        return true;
    }
    Diferencia d;
    for (const QByteArray &r : c.quitadas) {
        if (EsEstructura(r))
            return false;
        Contar(r, -1, d);
    }
    for (qsizetype i = c.pos; i < c.pos + c.puestas; ++i) {
        if (EsEstructura(lista.linea(i)))
            return false;
        Contar(lista.linea(i), +1, d);
    }
    return d.nula() || MoverTotales(lista, c.pos + c.puestas, d, nuevas);
}
} // namespace

bool AjustarTotales(Remesa &lista, const CambioLineas &cambio)
{
    // Worked out in full before a line is written: a total that cannot take the
    // difference leaves the list to the full pass, untouched.
    Nuevas nuevas;
    if (!Diferencias(lista, cambio, nuevas)) {
        RecalcularTotales(lista);
        return false;
    }
    for (const auto &[i, linea] : nuevas)
        lista.cambiar(i, linea);
    return true;
}

void CuadrarTotales(MesaTrabajo &mesa, const CambioLineas &cambio)
{
    if (mesa.TotalesAlDia)
        AjustarTotales(mesa.Acumulado, cambio);
    else
        RecalcularTotales(mesa.Acumulado);
    mesa.TotalesAlDia = true;
}
} // namespace Q19
