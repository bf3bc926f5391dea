/*
 * Runs a print request through a function table looked up by name, so that the printing code is
 * loaded when there is something to print.
 */
#include "workbench/ModuloImpresion.h"

#include "dialogs/MyBox.h"
#include "support/Formulario.h"
#include "support/Modulo.h"
#include "workbench/MesaTrabajo.h"

ResultadoImpresion ImprimirRemesaBajoDemanda(QWidget *owner, const MesaTrabajo &mesa, Rejilla &visorPrt,
                                             bool conReferencia, QString *ficheroPdf)
{
    // Tested before the load: an empty remittance does not open the module.
    if (mesa.Acumulado.isEmpty())
        return ResultadoImpresion::NadaQueImprimir;
    QString razon;
    PunteroRaton(QStringLiteral("reloj"));
    const auto *modulo = Modulo::Cargar<ModuloImpresion>(NombreModuloImpresion, &razon);
    // Back to normal before either way on, since both the message and the module's dialog wait for
    // the user.
    PunteroRaton(QStringLiteral("normal"));
    if (!modulo) {
        MyMsgBoxLineas(QStringLiteral("No se puede imprimir:\n") + razon + u'.', QString(), 1, 1, 1, -1, -1,
                       owner);
        return ResultadoImpresion::Fallido;
    }
    return modulo->imprimirRemesa(owner, mesa, visorPrt, conReferencia, ficheroPdf);
}
