// "Guardar como XML (pain.008)": the workbench written as an ISO 20022 message. The
// workbench stays as it is afterwards; only the remittance save starts afresh.
#include "frmUnirQ19.h"
#include "dialogs/MyBox.h"
#include "export/Pain008.h"
#include "support/Explorar.h"
#include "support/Formulario.h"
#include "support/Recuerdos.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {
// The file type of the dialog: one entry, the description as the user reads it.
const QString TipoXml = QStringLiteral("|Ficheros XML (*.xml)|*.xml|");

// The question Guardar asks before replacing a file; true to go on.
bool PuedeReemplazar(const QString &final)
{
    const QFileInfo info(final);
    if (!info.exists() || info.isDir())
        return true;
    const QString pregunta = QStringLiteral("El fichero;") + QDir::toNativeSeparators(final) +
                             QStringLiteral(";ya existe. ¿ Desea reemplazarlo ?");
    return MyMsgBox(pregunta, QString(), 16, 3, 2, -1, -1, nullptr, true) == 6;
}
} // namespace

void frmUnirQ19::GuardarXml_Click()
{
    if (m_mesa.Acumulado.isEmpty()) {
        MyMsgBox(QStringLiteral("No hay ninguna remesa que guardar en XML."), QString(), 10, 1, 1, -1, -1,
                 nullptr, true);
        return;
    }
    // The same folder and name as Guardar proposes.
    const QString elegido = Explorar::ElegirFichero(false, this, CarpetaGuardado(), TipoXml, false,
                                                    NombrePropuesto(), QStringLiteral("Guardar Fichero XML"));
    if (elegido.isEmpty() || !PuedeReemplazar(Q19::NombreXml(elegido)))
        return;

    PunteroRaton(QStringLiteral("reloj"));
    const QByteArrayList lineas = m_mesa.Acumulado.lineas();
    // Findings point into the remittance the user has: the file it came from when it
    // is one file's, else the workbench's own lines (no file name), as Comprobar does.
    const bool unFichero = m_mesa.Importados.isEmpty() || m_mesa.Importados == m_mesa.ClaveActual;
    const QString fuente = unFichero ? QFileInfo(m_mesa.FicheroActual).fileName() : QString();
    const QList<Q19::Hallazgo> hallazgos = Q19::ComprobarParaXml(lineas, fuente, QDate::currentDate());
    PunteroRaton(QStringLiteral("normal"));
    if (Q19::ContarErrores(hallazgos) > 0) {
        MyMsgBox(Q19::MensajeNoExportado(hallazgos), QString(), 1, 1, 1, -1, -1, nullptr, true);
        return;
    }
    // Names and addresses the bank gets reduced are shown before anything is written.
    const QString reducidos = Q19::MensajeTextosReducidos(hallazgos);
    if (!reducidos.isEmpty() && MyMsgBox(reducidos + QStringLiteral(";¿ Desea guardarla en XML así ?"),
                                         QString(), 16, 3, 1, -1, -1, nullptr, true) != 6)
        return;
    PunteroRaton(QStringLiteral("reloj"));
    const Q19::ResultadoGuardado r = Q19::GuardarXml(lineas, elegido);
    PunteroRaton(QStringLiteral("normal"));
    if (!r.correcto()) {
        MyMsgBox(r.mensaje, QString(), 1, 1, 1, -1, -1, nullptr, true);
        return;
    }
    Recuerdos::Recordar(Recuerdos::Carpeta::Destino, QFileInfo(r.fichero).absolutePath());
    RefrescarFicheros(r.fichero);
    MyMsgBox(Q19::MensajeExportado(QDir::toNativeSeparators(r.fichero), lineas), QString(), 10, 1, 1, -1, -1,
             nullptr, true);
}
