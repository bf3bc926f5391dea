#include "MesaTrabajo.h"
#include "FicheroQ19.h"

QString MesaTrabajo::Clave(const QString &fichero) { return u'[' + fichero.toUpper() + u']'; }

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
