#include "MesaTrabajo.h"
#include "FicheroQ19.h"
#include "support/NombreFichero.h"

QString MesaTrabajo::Clave(const QString &fichero)
{
    if (const auto id = NombreFichero::IdentidadDe(fichero))
        return QStringLiteral("[%1:%2]").arg(id->dispositivo).arg(id->inodo);
    return u'[' + NombreFichero::Absoluto(fichero) + u']';
}

bool MesaTrabajo::EstaImportado(const QString &fichero) const
{
    return Importados.contains(Clave(fichero));
}

bool MesaTrabajo::CargarFichero(const QString &fichero, Remesa &lista)
{
    const auto lineas = Q19::LeerLineas(fichero);
    if (!lineas)
        return false;
    FicheroActual = fichero.toUpper();
    ClaveActual = Clave(fichero);
    Importado = EstaImportado(fichero);
    lista.reemplazar(*lineas);
    return true;
}

void MesaTrabajo::Empezar()
{
    Importados.clear();
    Acumulado.vaciar();
    Importado = false;
}
