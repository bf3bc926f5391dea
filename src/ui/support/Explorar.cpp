/*
 * Runs a modal file dialog set up from the caller's file type, folder and name, and hands back the
 * first selection, trimmed. The masks come from FiltroFicheros and are rewritten in Qt's notation.
 */
#include "Explorar.h"
#include "support/FiltroFicheros.h"

#include <QDir>
#include <QFileDialog>

namespace Explorar {
namespace {
// Qt reads the patterns of a filter from its last parentheses, blank-separated.
QString filtroQt(const FiltroFicheros::Filtro &f)
{
    // A description "Textos" with the masks *.txt and *.log becomes "Textos (*.txt *.log)".
    return f.descripcion + QStringLiteral(" (") + FiltroFicheros::Mascaras(f.patron).join(u' ') + u')';
}
} // namespace

QString ElegirFichero(bool abrir, QWidget *owner, const QString &carpeta, const QString &tipo, bool,
                      const QString &nombre, const QString &titulo)
{
    const QString trabajo = QDir::currentPath();

    // The program's own dialog rather than the desktop's, so it looks and behaves
    // the same everywhere.
    QFileDialog dialogo(owner);
    dialogo.setObjectName(QStringLiteral("ElegirFichero"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setOption(QFileDialog::DontConfirmOverwrite);
    dialogo.setOption(QFileDialog::HideNameFilterDetails);
    if (!titulo.isEmpty())
        dialogo.setWindowTitle(titulo);
    else
        dialogo.setWindowTitle(abrir ? QStringLiteral("Abrir Fichero") : QStringLiteral("Guardar Fichero"));
    dialogo.setAcceptMode(abrir ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // AnyFile also accepts a name that does not exist yet, even when opening, so the caller cannot
    // take the file's existence for granted.
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setDirectory(QDir::current().absoluteFilePath(FiltroFicheros::CarpetaInicial(carpeta)));

    QStringList filtros;
    for (const auto &f : FiltroFicheros::Filtros(tipo))
        filtros.append(filtroQt(f));
    dialogo.setNameFilters(filtros);
    if (!filtros.isEmpty())
        dialogo.selectNameFilter(filtros.first());
    // A name with an absolute path moves the dialog to that path's folder, so this has to come
    // after setDirectory.
    if (!nombre.isEmpty())
        dialogo.selectFile(nombre);

    QString elegido;
    if (dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty())
        elegido = dialogo.selectedFiles().constFirst().trimmed();
    QDir::setCurrent(trabajo);
    return elegido;
}
} // namespace Explorar
