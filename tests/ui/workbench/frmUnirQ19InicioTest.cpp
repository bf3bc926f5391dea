// Several files handed to the program at once, as the menu entry passes them: the
// first opens as the command-line file, the others are imported after it.
#include "ResponderBox.h"
#include "VentanaPrueba.h"
#include "support/Arranque.h"
#include "workbench/FicheroQ19.h"
#include "workbench/Importacion.h"

#include <QDir>

using Fixtura::RemesaSimple;

class frmUnirQ19Inicio : public VentanaPrueba {
protected:
    // Follows the path of a start with several files: the arguments are split into one
    // command-line value, which Abrir opens, and a list that ImportarFicheros brings in
    // afterwards. Abrir has to come first, because the import is called on the window it creates.
    void AbrirConArgumentos(const QStringList &argumentos)
    {
        const Arranque::Ordenes o = Arranque::LeerArgumentos(argumentos);
        Abrir(o.lineaOrdenes);
        ventana->ImportarFicheros(o.importar);
    }
};

TEST_F(frmUnirQ19Inicio, FirstFileOpensAndTheOthersAreImportedInOrder)
{
    SinAjustes();
    const QString a = Remesa(QStringLiteral("enero a.q19"), RemesaSimple({1000, 2000}, QStringLiteral("A")));
    const QString b = Remesa(QStringLiteral("enero b.q19"), RemesaSimple({300}, QStringLiteral("B")));
    const QString c = Remesa(QStringLiteral("enero c.q19"), RemesaSimple({45, 55}, QStringLiteral("C")));

    // What the same files give when merged one after the other.
    MesaTrabajo esperada;
    // The order a, c, b is not the alphabetical order of the names, so a start that sorted its
    // arguments would give other lines than this reference merge.
    ASSERT_TRUE(Q19::UnirFicheros(esperada, {a, c, b}).correcto());

    AbrirConArgumentos({QStringLiteral("--ficheros"), a, c, b});
    EXPECT_EQ(Acumulado(), esperada.Acumulado.lineas());
    EXPECT_EQ(ventana->Importados(), esperada.Importados);
}

TEST_F(frmUnirQ19Inicio, EachRejectedFileIsNamedAndTheRestStillComeIn)
{
    SinAjustes();
    const QString a = Remesa(QStringLiteral("a.q19"), RemesaSimple({1000}, QStringLiteral("A")));
    const QString b = Remesa(QStringLiteral("b.q19"), RemesaSimple({300}, QStringLiteral("B")));
    const QString texto = Fichero(QStringLiteral("notas.q19"), "Hola, esto no es una remesa\r\n");
    const QString falta = QDir(remesas).filePath(QStringLiteral("no_existe.q19"));

    MesaTrabajo esperada;
    ASSERT_TRUE(Q19::UnirFicheros(esperada, {a, b}).correcto());

    // Two answers for the two notices expected: texto fails the content check and falta cannot be
    // read. b stands after both in the arguments, so it comes in only if the import carries on
    // past each rejection.
    ResponderBox r({"Aceptar", "Aceptar"});
    AbrirConArgumentos({QStringLiteral("--ficheros"), a, texto, falta, b});
    ASSERT_EQ(r.Vistas().size(), 2u);
    EXPECT_EQ(r.Vistas()[0].mensaje, QStringLiteral("!!! El archivo no parece ser tipo Q19 ¡¡¡"));
    EXPECT_EQ(r.Vistas()[1].mensaje,
              Q19::MensajeComprobacion(Q19::Comprobacion::NoLegible, falta).replace(u';', u'\n'));
    EXPECT_EQ(Acumulado(), esperada.Acumulado.lineas());
}
