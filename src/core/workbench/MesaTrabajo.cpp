/*
 * Loads one file at a time into a list and remembers which files were imported. Clave turns a name
 * into a bracketed key, and EstaImportado looks for it in the joined text of keys. CargarFichero
 * stores its findings whatever the verdict, the rest only on acceptance.
 */
#include "MesaTrabajo.h"
#include "support/NombreFichero.h"

QString MesaTrabajo::Clave(const QString &fichero)
{
    if (const auto id = NombreFichero::IdentidadDe(fichero))
        return QStringLiteral("[%1:%2]").arg(id->dispositivo).arg(id->inodo);
    return u'[' + NombreFichero::Absoluto(fichero) + u']';
}

bool MesaTrabajo::EstaImportado(const QString &fichero) const
{
    // The brackets keep this substring search exact: "[8:12]" is not found inside "[8:123]".
    return Importados.contains(Clave(fichero));
}

Q19::Comprobacion MesaTrabajo::CargarFichero(const QString &fichero, Remesa &lista, const QString &nombre)
{
    Q19::LecturaQ19 lectura = Q19::LeerQ19ConOrigen(fichero, nombre, false);
    MotivoRechazo = lectura.motivo;
    AvisosLectura = std::move(lectura.hallazgos);
    if (!lectura.aceptada())
        return lectura.estado;
    FicheroActual = fichero.toUpper();
    ClaveActual = Clave(fichero);
    Importado = EstaImportado(fichero);
    lista.reemplazar(std::move(lectura.lineas));
    if (&lista == &Preview)
        AvisosPreview = AvisosLectura;
    if (&lista == &Acumulado)
        TotalesAlDia = false;
    return Q19::Comprobacion::Aceptado;
}

void MesaTrabajo::Empezar()
{
    Importados.clear();
    Acumulado.vaciar();
    TotalesAlDia = true;
    Importado = false;
}
