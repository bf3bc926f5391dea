#include "workbench/ImprimirRemesa.h"

#include "dialogs/MyBox.h"
#include "listing/Rejilla.h"
#include "listing/SuperficieImpresora.h"
#include "support/DispositivoAtomico.h"
#include "support/EscrituraAtomica.h"
#include "support/Formulario.h"
#include "support/IniFiles.h"
#include "support/NombreFichero.h"
#include "support/RazonSistema.h"
#include "support/Recuerdos.h"
#include "workbench/Impresora.h"
#include "workbench/Listado.h"
#include "workbench/MesaTrabajo.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cerrno>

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
    QString carpeta = Recuerdos::CarpetaInicial(
        Recuerdos::Carpeta::Destino,
        IniFiles::LeerAjuste(QStringLiteral("Comunes"), QStringLiteral("DestinoQ19"), QString()));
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

namespace {
// Why a listing file cannot be made, in the user's words rather than the system's.
// The name is looked at as bytes, as the writer used it: one that is not UTF-8 too.
QString MotivoEscritura(const QString &fichero, int error)
{
    // In the same words as the other writes of the program: one fault, one text.
    if (NombreFichero::EsCarpeta(fichero))
        return RazonSistema::Texto(EISDIR);
    const QString carpeta = NombreFichero::Carpeta(fichero);
    if (!NombreFichero::Existe(carpeta) || !NombreFichero::EsCarpeta(carpeta))
        return QStringLiteral("no existe la carpeta");
    if (error != 0)
        return RazonSistema::Texto(error);
    return QStringLiteral("no se pudo crear el archivo (¿disco lleno?)");
}
} // namespace

bool GuardarListadoPdf(const QString &fichero, const std::function<bool(Superficie &)> &imprimir,
                       bool apaisado, QString *motivo)
{
    // The same A4 page and resolution a PDF printer gets, so the two print alike.
    QPrinter plantilla(QPrinter::HighResolution);
    plantilla.setOutputFormat(QPrinter::PdfFormat);
    plantilla.setPageSize(QPageSize(QPageSize::A4));
    plantilla.setPageOrientation(apaisado ? QPageLayout::Landscape : QPageLayout::Portrait);

    // Written aside and put in place only when whole, through the writer the
    // remittance save uses: a failed or killed listing leaves neither a part nor a
    // damaged old file, and the name is the exact bytes given.
    EscrituraAtomica e(fichero);
    const auto fallar = [&](int error) {
        if (motivo)
            *motivo = MotivoEscritura(fichero, error);
        return false; // e removes the temporary file
    };
    if (!e.Abrir())
        return fallar(e.Error());
    // Gathered in blocks: the PDF engine writes many small pieces; the pages stream
    // to the file as they are drawn, none is kept whole in memory.
    DispositivoAtomico salida(e);
    if (!salida.open(QIODevice::WriteOnly))
        return fallar(0);
    bool hecho = false;
    {
        QPdfWriter pdf(&salida);
        pdf.setResolution(plantilla.resolution());
        pdf.setPageLayout(plantilla.pageLayout());
        pdf.setCreator(plantilla.creator());
        pdf.setTitle(plantilla.docName());
        SuperficieImpresora s(pdf);
        hecho = s.Valida() && imprimir(s);
    }
    // The writer's end of document goes out with its destruction, above.
    if (!salida.Vaciar())
        return fallar(e.Error());
    if (!hecho)
        return fallar(0);
    if (!e.Confirmar())
        return fallar(e.Error());
    return true;
}

bool GuardarListadoPdf(const QString &fichero, Rejilla &visorPrt, const QString &ficheroActual,
                       const DatosListado &datos, bool apaisado, QString *motivo)
{
    return GuardarListadoPdf(
        fichero, [&](Superficie &s) { return ImprimirListado(s, visorPrt, datos, ficheroActual); }, apaisado,
        motivo);
}

ResultadoImpresion ImprimirRemesa(QWidget *owner, const MesaTrabajo &mesa, Rejilla &visorPrt,
                                  bool conReferencia, QString *ficheroPdf)
{
    if (mesa.Acumulado.isEmpty())
        return ResultadoImpresion::NadaQueImprimir;
    if (!ElegirImpresora(false, owner))
        return ResultadoImpresion::Cancelado;

    PunteroRaton(QStringLiteral("reloj"));
    const DatosListado datos = PrepararListado(visorPrt, mesa.Acumulado.lineas(), conReferencia);
    QPrinter &impresora = ImpresoraActual();
    // An empty list ("PDF printers only" with none) chooses nothing: the current
    // printer is not what the user picked.
    const bool elegida = !ImpresoraElegida.trimmed().isEmpty();
    bool impreso = false;
    if (elegida && ImpresoraUtilizable(impresora)) {
        SuperficieImpresora s(impresora);
        impreso = s.Valida() && ImprimirListado(s, visorPrt, datos, mesa.FicheroActual);
    }
    PunteroRaton(QStringLiteral("normal"));
    if (impreso)
        return ResultadoImpresion::Impreso;

    const QString nombre =
        impresora.outputFormat() == QPrinter::NativeFormat ? impresora.printerName().trimmed() : QString();
    qsizetype instaladas = 0;
    Impresora::ListaDeImpresoras(instaladas);
    QString motivo;
    if (elegida && !nombre.isEmpty())
        motivo = QStringLiteral("No se puede imprimir en la impresora ") + nombre + u'.';
    else if (!elegida && instaladas > 0)
        motivo = QStringLiteral("No se ha elegido ninguna impresora.");
    else
        motivo = QStringLiteral("No hay ninguna impresora instalada.");
    // Lines apart already: a ";" in a printer or file name stays in its line.
    if (MyMsgBoxLineas(motivo + QStringLiteral("\n\n¿Guardar el listado como fichero PDF?"), QString(), 2, 2,
                       1, -1, -1, owner) != 1)
        return ResultadoImpresion::Cancelado;
    const QString fichero = PedirFicheroPdf(owner);
    if (fichero.isEmpty())
        return ResultadoImpresion::Cancelado;
    PunteroRaton(QStringLiteral("reloj"));
    QString porque;
    const bool guardado =
        GuardarListadoPdf(fichero, visorPrt, mesa.FicheroActual, datos,
                          impresora.pageLayout().orientation() == QPageLayout::Landscape, &porque);
    PunteroRaton(QStringLiteral("normal"));
    if (guardado) {
        if (ficheroPdf)
            *ficheroPdf = fichero;
        return ResultadoImpresion::GuardadoPdf;
    }
    MyMsgBoxLineas(QStringLiteral("No se pudo escribir el fichero\n") + QDir::toNativeSeparators(fichero) +
                       u'\n' + porque + u'.',
                   QString(), 1, 1, 1, -1, -1, owner);
    return ResultadoImpresion::Fallido;
}
