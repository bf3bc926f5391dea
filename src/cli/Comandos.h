#pragma once
// The subcommands of q19. Each lives in its own file and gets the arguments that
// follow its name; it returns the exit code: 0 done, 1 failed, 2 wrong usage.
#include <QString>
#include <QByteArrayList>
#include <QStringList>
#include <functional>
#include <optional>

#include "workbench/Guardado.h"
#include "workbench/UnionEnFlujo.h"

class MesaTrabajo;

namespace Comandos {
struct Subcomando {
    const char *nombre;
    int (*ejecutar)(const QStringList &argumentos);
    const char *uso; // one usage line, shown by --help
};

// The dispatch table, in the order --help lists it.
const QList<Subcomando> &Tabla();

QString Uso();

// Writes Spanish text to stdout or stderr, in the terminal's encoding.
void Salida(const QString &texto);
void Error(const QString &texto);

// What the subcommands share: "-o SALIDA", "--", their own flags, and the files.
struct Argumentos {
    QString salida;
    QStringList ficheros;
    QStringList banderas;  // those of the accepted flags that were given
    bool silencio = false; // -q: no line on success
};
// Nothing, after printing the usage, when the arguments are not of that form.
std::optional<Argumentos> LeerArgumentos(const QStringList &argumentos, const QStringList &aceptadas = {});
// The line for an option nobody knows, with the nearest of the known ones when one
// is near enough ("¿quería decir --forzar?").
QString OpcionDesconocida(const QString &opcion, const QStringList &conocidas);

// "-o -": the output goes to standard output.
inline bool EsEstandar(const QString &salida)
{
    return salida == u"-";
}
inline constexpr auto NombreEstandar = "(salida estándar)";
// Writes all of it to standard output; false with errno set when it could not.
bool EscribirEstandar(const QByteArray &datos);

// One line for an output that could not be written, the same in every command:
// "q19: no se ha escrito SALIDA: RAZÓN".
QString NoEscrito(const QString &salida, const QString &razon);
QString NoEscrito(const Q19::ResultadoGuardado &r);
// The reason of a failed write of an output, from the system's error code.
QString RazonSalida(int error);

// True, after printing the message, when one of the files is one of the outputs.
bool NombraEntrada(const QStringList &ficheros, const QStringList &salidas, const QString &mensaje);
// True, after printing why, when the output names a folder or no file at all.
bool SalidaNoValida(const QString &salida);
// Merges the files as the window would; false after naming every file refused.
// A file of another creditor is refused unless forzar; another collection date warns.
// Warns when the merge had no totals and they were added.
// Every debit keeps its group unless modo is CabeceraUnica (--cabecera-unica).
bool UnirOAvisar(MesaTrabajo &mesa, const QStringList &ficheros, bool forzar = false,
                 Q19::ModoUnion modo = Q19::ModoUnion::Grupos);
// The same merge and messages, each merged line going to destino as it is made:
// nothing when a file was refused or the merge stopped.
std::optional<Q19::ResultadoEnFlujo>
UnirEnFlujoOAvisar(const QStringList &ficheros, bool forzar,
                   const std::function<bool(const QByteArray &)> &destino,
                   Q19::ModoUnion modo = Q19::ModoUnion::Grupos);
// True, after saying why, when the debits a streamed merge set aside were lost: what
// was begun is not to be kept. inicio says what was not written.
bool ApartadosPerdidos(const Q19::ResultadoEnFlujo &r, const QString &inicio);
// The merge the flags ask for: --cabecera-unica, or by groups.
Q19::ModoUnion ModoDe(const Argumentos &args);
inline constexpr auto OpcionCabeceraUnica = "--cabecera-unica";
// The success line: what was written, the debits and their total, as counted in the
// lines written (a merge without a "99" has debits too).
QString Resumen(const QString &fichero, const QByteArrayList &lineas);
QString Resumen(const QString &fichero, const Q19::SumaRegistros &escrito);

inline constexpr auto UsoListado =
    "q19 listado [--referencia] [--forzar] [--cabecera-unica] -o LISTADO.pdf FICHERO...\n"
    "                                  une las remesas e imprime \"Remesa al Cobro\" en un PDF A4";

// The listing's file: a name without an extension gets ".pdf", as unir adds ".Q19".
QString NombrePdf(const QString &salida);
// True, after saying why, for "-o -": a PDF is no stream for a terminal or a pipe.
bool RechazarEstandar(const QString &salida);

int Unir(const QStringList &argumentos);

// Printing needs the window library, which the other subcommands must not load: q19
// checks the arguments and hands the listing over to its companion program
// ProgramaListado, from its own folder. RecordarArgv keeps the arguments as bytes
// for it.
inline constexpr auto ProgramaListado = "q19-listado";
// Set when q19 runs the companion: its first byte on standard error is then a NUL,
// that says it has started.
inline constexpr auto VariableArranque = "UNIRQ19_ARRANQUE";
inline constexpr auto VariablePadre = "UNIRQ19_PADRE";
void RecordarArgv(int argc, char **argv);
int LanzarListado(const QStringList &argumentos);
// The listing itself, in the companion program.
int Listado(const QStringList &argumentos);
int Comprobar(const QStringList &argumentos);
int Xml(const QStringList &argumentos);
} // namespace Comandos
