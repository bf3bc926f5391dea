#pragma once
// Saving the merged remittance. Every line is written as exactly 600 bytes and CR LF,
// so n records make n x 602 bytes. The file is written through EscrituraAtomica: a
// failure leaves any earlier file of that name untouched.
#include "MesaTrabajo.h"
#include "support/EscrituraAtomica.h"

#include <QFileDevice>
#include <QString>
#include <QByteArrayList>

namespace Q19 {
// The name without its extension: the last "." of the file-name part and what follows.
// A dot in a folder name is no extension.
QString QuitarExtension(const QString &nombre);

// The name actually written: QuitarExtension(elegido) + ".Q19".
QString NombreFinal(const QString &elegido);

// True when the chosen name is no file name: it names a folder ("carpeta/", ".",
// "/", an existing folder), or the name without its extension is empty or "."/"..".
bool NombraCarpeta(const QString &elegido);

// Whether the file that saving under this chosen name would replace already exists.
bool ExisteFinal(const QString &elegido);

enum class Guardado {
    Correcto,
    SinPermiso,
    DiscoLleno,
    NombreNoValido, // the file system refuses the name, or it names a folder
    CarpetaNoExiste,
    Error,
};

struct ResultadoGuardado {
    Guardado estado = Guardado::Correcto;
    QString fichero; // the final name
    QString mensaje; // Spanish, one line per "\n" (";" is text, as in a file name); empty on success
    int error = 0;   // the system's error code of the failure, 0 when there is none to tell
    bool correcto() const { return estado == Guardado::Correcto; }
};

// Why writing the file failed, as the Spanish message of a failed save.
ResultadoGuardado Fallo(const QString &fichero, const QFileDevice &f);
// The refusal of a name for which NombraCarpeta is true.
ResultadoGuardado FalloCarpeta(const QString &elegido);
// The same for a failure of the atomic writer, from its system error code.
ResultadoGuardado FalloEscritura(const QString &fichero, const EscrituraAtomica &e);

// The bytes of the file: each line made 600 bytes, CR LF after each.
QByteArray TextoRemesa(const QByteArrayList &lineas);

// Writes the lines to NombreFinal(elegido), replacing an existing file.
ResultadoGuardado GuardarRemesa(const QByteArrayList &lineas, const QString &elegido);

// Saving a remittance that comes a line at a time, into the same bytes GuardarRemesa
// writes: the file is opened at once, written in blocks, put in place by Confirmar.
// Gone without Confirmar, it leaves nothing behind.
class GuardadoEnFlujo {
public:
    explicit GuardadoEnFlujo(const QString &elegido);
    bool Anadir(const QByteArray &linea);
    // The outcome of the whole save, a failure to open or to write among them.
    ResultadoGuardado Confirmar();

private:
    bool Vaciar();

    QString m_elegido;
    QString m_fichero;
    bool m_carpeta = false;
    EscrituraAtomica m_escritura;
    bool m_bien = false;
    QByteArray m_bloque;
    qsizetype m_lleno = 0;
};

// The whole "Guardar": writes Acumulado and, only when that worked, starts afresh.
ResultadoGuardado Guardar(MesaTrabajo &mesa, const QString &elegido);
} // namespace Q19
