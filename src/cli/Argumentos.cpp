// What every subcommand shares, in q19 and in the listing program alike: reading
// "-o SALIDA" and the files, the input/output clash, the merge, and the terminal.
#include "Comandos.h"
#include "workbench/GuardaGrupos.h"
#include "workbench/Importacion.h"
#include "workbench/LecturaXml.h"

#include "support/Cp1252.h"
#include "support/NombreFichero.h"
#include "support/RazonSistema.h"
#include "support/Regional.h"
#include "workbench/CompletarTotales.h"
#include "workbench/Guardado.h"
#include "workbench/RegistroQ19.h"
#include "workbench/Totales.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace Comandos {
// Goes through the arguments once, left to right; the first branch that fits takes the argument,
// so the caller's own flags in aceptadas are tried before the shared ones. Errors in the form end
// the reading at once, while a missing output or file can only be known at the end. The caller
// gets nullopt with the message already printed and has only to stop.
std::optional<Argumentos> LeerArgumentos(const QStringList &argumentos, const QStringList &aceptadas)
{
    Argumentos r;
    bool soloFicheros = false;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString &a = argumentos.at(i);
        // Past the first "--" every argument is a file, a second "--" included; that is how a file
        // named "-o" can be given.
        if (!soloFicheros && a == u"--") {
            soloFicheros = true;
        } else if (!soloFicheros && aceptadas.contains(a)) {
            r.banderas.append(a);
        } else if (!soloFicheros && (a == u"-q" || a == u"--silencio")) {
            r.silencio = true;
        } else if (!soloFicheros && (a == u"-o" || a == u"--salida")) {
            if (i + 1 >= argumentos.size()) {
                Error(QStringLiteral("q19: falta el nombre de SALIDA tras %1\n").arg(a) + Uso());
                return std::nullopt;
            }
            // An empty salida is the mark of "not given yet". A second -o is therefore refused
            // instead of replacing the first, and -o "" ends up reported below as missing.
            if (!r.salida.isEmpty()) {
                Error(QStringLiteral("q19: se ha indicado más de una SALIDA\n") + Uso());
                return std::nullopt;
            }
            // The value is taken whatever it looks like, so "-o -" gives "-"; moving i past it
            // keeps it from being read again as a file or an option.
            r.salida = argumentos.at(++i);
        } else if (!soloFicheros && a.startsWith(u'-') && a.size() > 1) {
            // A lone "-" has size 1 and falls through to the files.
            Error(OpcionDesconocida(a, aceptadas + QStringList{QStringLiteral("--silencio"),
                                                               QStringLiteral("--salida"),
                                                               QStringLiteral("--help")}) +
                  Uso());
            return std::nullopt;
        } else {
            r.ficheros.append(a);
        }
    }
    // Both absences are gathered first, so a bare command gets the two lines and the usage once.
    QStringList faltas;
    if (r.salida.isEmpty())
        faltas.append(QStringLiteral("q19: falta -o SALIDA\n"));
    if (r.ficheros.isEmpty())
        faltas.append(QStringLiteral("q19: no se ha indicado ningún FICHERO\n"));
    if (!faltas.isEmpty()) {
        Error(faltas.join(QString()) + Uso());
        return std::nullopt;
    }
    return r;
}

bool NombraEntrada(const QStringList &ficheros, const QStringList &salidas, const QString &mensaje)
{
    // By identity: a link or another spelling of an input is that input.
    for (const QString &s : salidas) {
        const auto destino = NombreFichero::IdentidadDe(s);
        // An output without an identity cannot be one of the inputs. Without this skip, an input
        // that has none either could compare equal to it and be reported as a clash.
        if (!destino)
            continue;
        for (const QString &f : ficheros) {
            if (NombreFichero::IdentidadDe(f) == destino) {
                Error(mensaje + u'\n');
                return true;
            }
        }
    }
    return false;
}

bool SalidaNoValida(const QString &salida)
{
    if (!Q19::NombraCarpeta(salida))
        return false;
    // NombraCarpeta has already decided that the output is refused; this test only picks the
    // wording.
    if (NombreFichero::EsCarpeta(salida) || NombreFichero::Base(salida).isEmpty())
        Error(QStringLiteral("q19: la SALIDA es una carpeta, no un archivo: %1\n").arg(salida));
    else
        Error(QStringLiteral("q19: a la SALIDA le falta el nombre del archivo: %1\n").arg(salida));
    return true;
}

namespace {
// Edits that turn one text into the other: a letter put in, taken out or changed.
qsizetype Distancia(const QString &a, const QString &b)
{
    // A single row of the edit table is kept: after round i, fila[j] is the distance from the
    // first i letters of a to the first j of b. It starts as 0, 1, 2..., the letters to put in
    // when a is empty.
    QList<qsizetype> fila(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        fila[j] = j;
    for (qsizetype i = 1; i <= a.size(); ++i) {
        qsizetype diagonal = fila[0];
        fila[0] = i;
        for (qsizetype j = 1; j <= b.size(); ++j) {
            // The old value is saved before it is overwritten, as the next column needs it as its
            // diagonal. With "ab" and "b" the row goes from [0,1] to [1,1] and then [2,1], so the
            // distance is 1: the "a" taken out.
            const qsizetype arriba = fila[j];
            fila[j] = std::min({fila[j] + 1, fila[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = arriba;
        }
    }
    return fila[b.size()];
}
} // namespace

QString OpcionDesconocida(const QString &opcion, const QStringList &conocidas)
{
    QString cercana;
    qsizetype mejor = 0;
    for (const QString &c : conocidas) {
        // A known option begun and not finished is the nearest there is.
        const qsizetype d = c.startsWith(opcion) && opcion.size() > 2 ? 0 : Distancia(opcion, c);
        // The first option is taken whatever its distance, since mejor starts at 0 and nothing
        // could beat that. On a tie the earlier one stays, so the order of conocidas counts.
        if (cercana.isEmpty() || d < mejor) {
            cercana = c;
            mejor = d;
        }
    }
    // "--forzer" is 1 away from "--forzar" and 2 is less than its 8 letters, so it gets the hint;
    // "--sal" begins "--salida" and counts as 0. A two-letter option such as "-x" would need
    // distance 0, so it gets none.
    QString texto = QStringLiteral("q19: opción desconocida: %1").arg(opcion);
    // Near: fewer than half of the letters wrong, and never more than three.
    if (!cercana.isEmpty() && mejor <= 3 && 2 * mejor < opcion.size())
        texto += QStringLiteral("; ¿quería decir %1?").arg(cercana);
    return texto + u'\n';
}

// This goes round the stdio buffer that Salida uses: text printed with Salida and not yet flushed
// would come out after these bytes. Empty data succeeds without a write.
bool EscribirEstandar(const QByteArray &datos)
{
    const char *p = datos.constData();
    qsizetype falta = datos.size();
    while (falta > 0) {
        const ssize_t w = ::write(STDOUT_FILENO, p, size_t(falta));
        // A signal arrived before anything was written: the same bytes are tried again.
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            // A write of 0 bytes sets no errno, and the caller would take its reason from a stale
            // one.
            if (w == 0)
                errno = EIO;
            return false;
        }
        // A pipe may accept only part of the data, so the loop goes on from the first byte not
        // taken.
        p += w;
        falta -= w;
    }
    return true;
}

QString NombrePdf(const QString &salida)
{
    // A name that QuitarExtension gives back unchanged has no extension to take off. Any other
    // name is kept as typed, not turned into ".pdf".
    return Q19::QuitarExtension(salida) == salida ? salida + QStringLiteral(".pdf") : salida;
}

bool RechazarEstandar(const QString &salida)
{
    // Only the bare "-" is refused; "./-" passes as an ordinary file name.
    if (!EsEstandar(salida))
        return false;
    Error(
        QStringLiteral("q19: el listado no puede ir a la salida estándar: indique con -o el archivo PDF\n"));
    return true;
}

QString RazonSalida(int error)
{
    switch (error) {
    // An output is created when it does not exist, so "not found" here speaks of the folder on the
    // way to it, not of the file.
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("no existe la carpeta");
    default:
        return RazonSistema::Texto(error);
    }
}

QString NoEscrito(const QString &salida, const QString &razon)
{
    // Both values go in one arg call: with two chained calls, a "%2" inside the file name would be
    // replaced by the reason.
    return QStringLiteral("q19: no se ha escrito %1: %2\n").arg(salida, razon);
}

QString NoEscrito(const Q19::ResultadoGuardado &r)
{
    if (r.error != 0)
        return NoEscrito(r.fichero, RazonSalida(r.error));
    // Without a code, the first line of the window's message says what happened.
    QString razon = r.mensaje.section(u'\n', 0, 0);
    // The reason follows a colon, hence the small letter. An empty text has no first letter to
    // touch.
    if (!razon.isEmpty())
        razon[0] = razon[0].toLower();
    return NoEscrito(r.fichero, razon);
}

namespace {
// Another creditor stops the merge unless forced. Merged by groups, another collection
// date keeps its own; under one header it is moved, which is worth a warning.
Q19::GuardaEnFlujo Guarda(bool forzar, Q19::ModoUnion modo)
{
    // forzar and modo are captured by value because the function returned is called after Guarda
    // has ended. It gets the groups merged so far and those of the next file; false stops the
    // merge.
    return [forzar, modo](const QList<Q19::ClaveGrupo> &acumulado, const QList<Q19::ClaveGrupo> &fichero,
                          const QString &f) {
        const Q19::DiferenciaGrupos d = Q19::CompararGrupos(acumulado, fichero);
        const bool unica = modo == Q19::ModoUnion::CabeceraUnica;
        if (d.otroAcreedor) {
            Error(QStringLiteral("%1: %2 acreedor %3 distinto del de la remesa, %4%5\n")
                      .arg(f, forzar ? QStringLiteral("aviso:") : QStringLiteral("error:"), d.acreedorFichero,
                           d.acreedorRemesa,
                           !forzar ? QStringLiteral(" (con --forzar se une de todos modos)")
                           : unica ? QString()
                                   : QStringLiteral("; se une como otro acreedor")));
            if (!forzar)
                return false;
        }
        // With nothing merged yet there is no date to compare with, and first() needs a list that
        // is not empty.
        if (unica && !acumulado.isEmpty()) {
            for (const Q19::ClaveGrupo &g : fichero) {
                if (g.fecha != acumulado.first().fecha) {
                    // The pair is compared alone so that fechaRemesa speaks of these two groups
                    // and not of the whole lists.
                    const Q19::DiferenciaGrupos x = Q19::CompararGrupos({acumulado.first()}, {g});
                    Error(QStringLiteral("%1: aviso: fecha de cobro %2 distinta de la de la remesa, %3\n")
                              .arg(f, Q19::FechaDMA(QString::fromLatin1(g.fecha)), x.fechaRemesa));
                    // One warning per file is enough, however many of its groups have another
                    // date.
                    break;
                }
            }
        }
        return true;
    };
}

// Lines of no known record type are left out of the merge; the user hears which.
void AvisarDescartadas(const QList<Q19::Descarte> &descartadas)
{
    for (const Q19::Descarte &d : descartadas)
        Error(QStringLiteral("%1:%2: aviso: línea de tipo desconocido, no se ha unido\n")
                  .arg(d.fichero)
                  .arg(d.linea));
}

// Prints all that the merge has to say and returns whether it went well. A merge stopped with no
// file rejected gets no line here: when Guarda stopped it, Guarda has already printed why.
bool Avisar(const Q19::ResultadoUnion &r, const QStringList &ficheros)
{
    // What the reading of XML files cut or left out, before anything else is said.
    for (const Q19::Hallazgo &h : r.avisos)
        Error(Q19::TextoHallazgo(h) + u'\n');
    for (const Q19::Rechazo &x : r.rechazos)
        Error(x.fichero + QStringLiteral(": ") +
              (x.estado == Q19::Comprobacion::XmlRechazado
                   ? Q19::MensajeRechazoXml(x.motivo)
                   : Q19::MensajeComprobacionLinea(x.estado, x.fichero)) +
              u'\n');
    if (!r.rechazos.isEmpty())
        Error((r.rechazos.size() == 1
                   ? QStringLiteral("q19: 1 archivo rechazado de %1; no se ha escrito nada\n")
                         .arg(ficheros.size())
                   : QStringLiteral("q19: %1 archivos rechazados de %2; no se ha escrito nada\n")
                         .arg(r.rechazos.size())
                         .arg(ficheros.size())));
    else if (r.correcto())
        AvisarDescartadas(r.descartadas);
    // Added totals matter only in a merge that went through. The window's message has several
    // lines; joining them with ": " makes it one.
    if (r.rechazos.isEmpty() && r.totalesAnadidos && r.correcto())
        Error(QStringLiteral("q19: aviso: ") +
              QString(Q19::MensajeTotalesAnadidos).replace(u'\n', QStringLiteral(": ")) + u'\n');
    return r.correcto();
}
} // namespace

bool UnirOAvisar(MesaTrabajo &mesa, const QStringList &ficheros, bool forzar, Q19::ModoUnion modo)
{
    // Guarda compares lists of groups, so the lambda below takes them from the mesa: Acumulado is
    // what has been merged, Preview the file about to join it.
    const Q19::GuardaEnFlujo guarda = Guarda(forzar, modo);
    const Q19::ResultadoUnion r = Q19::UnirFicheros(
        mesa, ficheros,
        [&guarda](const MesaTrabajo &m, const QString &f) {
            return guarda(Q19::ClavesDe(m.Acumulado.lineas()), Q19::ClavesDe(m.Preview.lineas()), f);
        },
        modo);
    return Avisar(r, ficheros);
}

std::optional<Q19::ResultadoEnFlujo>
UnirEnFlujoOAvisar(const QStringList &ficheros, bool forzar,
                   const std::function<bool(const QByteArray &)> &destino, Q19::ModoUnion modo)
{
    // destino is fed during this call, before the messages below, so a nullopt does not mean that
    // it received nothing.
    Q19::ResultadoEnFlujo r = Q19::UnirEnFlujo(ficheros, destino, Guarda(forzar, modo), modo);
    if (!Avisar(r.union_, ficheros))
        return std::nullopt;
    // The bank reads such a field its own way: say at which line, and what it counts as.
    for (const Q19::ImporteDudoso &d : std::as_const(r.importesDudosos))
        Error(QStringLiteral(
                  "%1:%2: aviso: importe \"%3\" con caracteres que no son cifras; se cuenta como %4 €\n")
                  .arg(d.fichero)
                  .arg(d.linea)
                  .arg(Cp1252::Decodificar(d.campo), Regional::ImporteCentimos(Q19::LeerImporte(d.campo))));
    // A file cut short merges without a word otherwise: its last record is padded.
    for (const Q19::LargoDistinto &d : std::as_const(r.largosDistintos))
        Error(QStringLiteral("%1:%2: aviso: el registro tiene %3; debe tener 600\n")
                  .arg(d.fichero)
                  .arg(d.linea)
                  .arg(d.largo == 1 ? QStringLiteral("1 carácter")
                                    : QStringLiteral("%1 caracteres").arg(d.largo)));
    // This is returned even when r.razon is set; the caller has to ask ApartadosPerdidos before it
    // keeps the output.
    return r;
}

bool ApartadosPerdidos(const Q19::ResultadoEnFlujo &r, const QString &inicio)
{
    if (r.razon.isEmpty())
        return false;
    Error(inicio + QStringLiteral(": no se pudieron apartar los adeudos en un archivo temporal: ") + r.razon +
          u'\n');
    return true;
}

Q19::ModoUnion ModoDe(const Argumentos &args)
{
    // The flag reaches banderas only if the subcommand passed it in aceptadas; otherwise
    // LeerArgumentos refuses it as unknown.
    return args.banderas.contains(QStringLiteral("--cabecera-unica")) ? Q19::ModoUnion::CabeceraUnica
                                                                      : Q19::ModoUnion::Grupos;
}

QString Resumen(const QString &fichero, const QByteArrayList &lineas)
{
    // The lines are read again to count them, and the other overload words the result, so both
    // ways of merging end in the same sentence.
    return Resumen(fichero, Q19::LeerEstructura(lineas).suma);
}

QString Resumen(const QString &fichero, const Q19::SumaRegistros &escrito)
{
    const qint64 importe = escrito.importe;
    const qsizetype adeudos = escrito.adeudos;
    // Only exactly 1 takes the singular; 0 gives "0 adeudos".
    return QStringLiteral("q19: escrito %1: %2 %3, total %4 €\n")
        .arg(fichero)
        .arg(adeudos)
        .arg(adeudos == 1 ? QStringLiteral("adeudo") : QStringLiteral("adeudos"))
        .arg(Regional::ImporteCentimos(importe));
}

// Names go to the terminal as the bytes they were given in.
void Salida(const QString &texto)
{
    std::fputs(NombreFichero::Codificar(texto).constData(), stdout);
}
void Error(const QString &texto)
{
    // stdout may hold its text back, so with both streams sent to one place an error can appear
    // ahead of text given earlier to Salida.
    std::fputs(NombreFichero::Codificar(texto).constData(), stderr);
}
} // namespace Comandos
