// The check of the workbench in the main window: the "Comprobar remesa" button, the
// question before importing a file of another creditor or collection date, and the
// check before saving. Kept apart from frmUnirQ19.cpp; the rules are all in core.
#include "frmUnirQ19.h"
#include "check/Comprobar.h"
#include "workbench/GuardaGrupos.h"
#include "dialogs/MyBox.h"
#include "support/Formulario.h"
#include "workbench/RegistroQ19.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {
// What the window checks: the accumulated remittance as it would be saved, every
// line made 600 characters (lines of that length are shared, not copied).
QList<Q19::Hallazgo> ComprobarMesa(const MesaTrabajo &mesa)
{
    PunteroRaton(QStringLiteral("reloj"));
    QByteArrayList lineas = mesa.Acumulado.lineas();
    for (QByteArray &l : lineas)
        if (l.size() != Q19::LargoRegistro)
            l = Q19::A600(l);
    const QList<Q19::Hallazgo> h = Q19::ComprobarRemesa({{QString(), lineas}}, QDate::currentDate());
    PunteroRaton(QStringLiteral("normal"));
    return h;
}

} // namespace

void frmUnirQ19::cmdComprobar_Click()
{
    if (m_mesa.Acumulado.isEmpty()) {
        MyMsgBox(QStringLiteral("No hay ninguna remesa que comprobar."), QString(), 10, 1, 1, -1, -1, nullptr,
                 true);
        return;
    }
    const QList<Q19::Hallazgo> h = Q19::ErroresPrimero(ComprobarMesa(m_mesa));
    if (h.isEmpty()) {
        MostrarHallazgos(h);
        MyMsgBox(QStringLiteral("La remesa no tiene errores ni avisos."), QString(), 5, 1, 1, -1, -1, nullptr,
                 true);
        return;
    }
    MostrarHallazgos(h);
}

std::optional<Q19::ModoUnion> frmUnirQ19::ConfirmarImportar()
{
    // Only where Importar would really merge something into a workbench that has records.
    if (m_mesa.Importado || m_mesa.Preview.isEmpty() || m_mesa.Acumulado.isEmpty())
        return Q19::ModoUnion::Grupos;
    const Q19::DiferenciaGrupos d =
        Q19::CompararGrupos(Q19::ClavesDe(m_mesa.Acumulado.lineas()), Q19::ClavesDe(m_mesa.Preview.lineas()));
    const QString nombre = QFileInfo(m_mesa.FicheroActual).fileName();
    if (d.otroAcreedor &&
        MyMsgBoxLineas(Q19::PreguntaOtroAcreedor(d, nombre), QString(), 16, 3, 2, -1, -1, nullptr, true) != 6)
        return std::nullopt;
    if (!d.otraFecha)
        return Q19::ModoUnion::Grupos;
    const QStringList botones{QStringLiteral("Conservar su fecha"),
                              QStringLiteral("Con la fecha de la remesa"), QStringLiteral("Cancelar")};
    switch (MyMsgBoxOpciones(Q19::PreguntaOtraFecha(d, nombre), QString(), 16, botones, 1, this)) {
    case 1:
        return Q19::ModoUnion::Grupos;
    case 2:
        return Q19::ModoUnion::CabeceraUnica;
    default:
        return std::nullopt;
    }
}

bool frmUnirQ19::ConfirmarGuardar()
{
    if (m_mesa.Acumulado.isEmpty())
        return true;
    const qsizetype errores = Q19::ContarErrores(ComprobarMesa(m_mesa));
    if (errores == 0)
        return true;
    const QString cuantos =
        errores == 1 ? QStringLiteral("1 error") : QStringLiteral("%1 errores").arg(errores);
    return MyMsgBox(QStringLiteral("La remesa tiene %1. ¿Guardar de todos modos?").arg(cuantos), QString(),
                    16, 3, 2, -1, -1, nullptr, true) == 6;
}
