#include "workbench/ImprimirRemesa.h"

#include "dialogs/MyBox.h"
#include "listing/Rejilla.h"
#include "listing/SuperficieImpresora.h"
#include "support/Formulario.h"
#include "support/IniFiles.h"
#include "workbench/Impresora.h"
#include "workbench/Listado.h"
#include "workbench/MesaTrabajo.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
// The current printer, when it is an installed queue that can take a job.
bool ImpresoraUtilizable(const QPrinter &p)
{
    qsizetype n = 0;
    Impresora::ListaDeImpresoras(n);
    return n > 0 && p.outputFormat() == QPrinter::NativeFormat && !p.printerName().isEmpty() &&
           !QPrinterInfo::printerInfo(p.printerName()).isNull();
}

QString PedirFicheroPdf(QWidget *owner)
{
    QString carpeta = IniFiles::ReadINI(IniFiles::RutaAjustes(), QStringLiteral("Comunes"),
                                        QStringLiteral("DestinoQ19"), QString());
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
        carpeta = QDir::homePath();
    QFileDialog dialogo(owner, QStringLiteral("Guardar el listado como PDF"), carpeta,
                        QStringLiteral("Ficheros PDF (*.pdf)"));
    dialogo.setObjectName(QStringLiteral("GuardarListadoPdf"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setDefaultSuffix(QStringLiteral("pdf"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.selectFile(QStringLiteral("Remesa al Cobro.pdf"));
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return QString();
    return dialogo.selectedFiles().constFirst();
}
} // namespace

bool GuardarListadoPdf(const QString &fichero, Rejilla &visorPrt, const QString &ficheroActual,
                       const DatosListado &datos, bool apaisado)
{
    const QString aparte = fichero + QStringLiteral(".part");
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(aparte);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(apaisado ? QPageLayout::Landscape : QPageLayout::Portrait);
    bool hecho = false;
    {
        SuperficieImpresora s(pdf);
        hecho = s.Valida() && ImprimirListado(s, visorPrt, datos, ficheroActual);
    }
    if (hecho) {
        QFile::remove(fichero);
        hecho = QFile::rename(aparte, fichero);
    }
    if (!hecho)
        QFile::remove(aparte);
    return hecho;
}

ResultadoImpresion ImprimirRemesa(QWidget *owner, const MesaTrabajo &mesa, Rejilla &visorPrt,
                                  bool conReferencia)
{
    if (mesa.Acumulado.isEmpty())
        return ResultadoImpresion::NadaQueImprimir;
    if (!ElegirImpresora(false, owner))
        return ResultadoImpresion::Cancelado;

    PunteroRaton(QStringLiteral("reloj"));
    const DatosListado datos = PrepararListado(visorPrt, mesa.Acumulado.lineas(), conReferencia);
    QPrinter &impresora = ImpresoraActual();
    bool impreso = false;
    if (ImpresoraUtilizable(impresora)) {
        SuperficieImpresora s(impresora);
        impreso = s.Valida() && ImprimirListado(s, visorPrt, datos, mesa.FicheroActual);
    }
    PunteroRaton(QStringLiteral("normal"));
    if (impreso)
        return ResultadoImpresion::Impreso;

    const QString nombre =
        impresora.outputFormat() == QPrinter::NativeFormat ? impresora.printerName().trimmed() : QString();
    const QString motivo = nombre.isEmpty()
                               ? QStringLiteral("No hay ninguna impresora instalada.")
                               : QStringLiteral("No se puede imprimir en la impresora ") + nombre + u'.';
    // Lines apart already: a ";" in a printer or file name stays in its line.
    if (MyMsgBoxLineas(motivo + QStringLiteral("\n\n¿Guardar el listado como fichero PDF?"), QString(), 2, 2, 1,
                       -1, -1, owner) != 1)
        return ResultadoImpresion::Cancelado;
    const QString fichero = PedirFicheroPdf(owner);
    if (fichero.isEmpty())
        return ResultadoImpresion::Cancelado;
    PunteroRaton(QStringLiteral("reloj"));
    const bool guardado = GuardarListadoPdf(fichero, visorPrt, mesa.FicheroActual, datos,
                                            impresora.pageLayout().orientation() == QPageLayout::Landscape);
    PunteroRaton(QStringLiteral("normal"));
    if (guardado)
        return ResultadoImpresion::GuardadoPdf;
    MyMsgBoxLineas(QStringLiteral("No se pudo escribir el fichero\n") + QDir::toNativeSeparators(fichero),
                   QString(), 1, 1, 1, -1, -1, owner);
    return ResultadoImpresion::Fallido;
}
