// The program's command line and its start without a screen.
#include "support/Arranque.h"

#include <QFile>
#include <gtest/gtest.h>

// The option counts only as the first argument. Then each argument is a whole file name: the first
// goes to lineaOrdenes, the others to importar. Without it all the parts are one name, joined by
// single blanks, so "/r/mi" and "remesa.q19" give "/r/mi remesa.q19" and importar stays empty.
TEST(LeerArgumentos, TypedNameOrFilesOfTheMenuEntry)
{
    struct Caso {
        const char *nombre;
        QStringList argumentos;
        QString lineaOrdenes;
        QStringList importar;
    };
    const QString f = QStringLiteral("--ficheros");
    const Caso casos[] = {
        {"nothing", {}, QString(), {}},
        {"one name", {QStringLiteral("/r/a.q19")}, QStringLiteral("/r/a.q19"), {}},
        {"a name split at its blanks",
         {QStringLiteral("/r/mi"), QStringLiteral("remesa.q19")},
         QStringLiteral("/r/mi remesa.q19"),
         {}},
        {"menu entry without files", {f}, QString(), {}},
        {"menu entry, one file with blanks",
         {f, QStringLiteral("/r/mi remesa.q19")},
         QStringLiteral("/r/mi remesa.q19"),
         {}},
        {"menu entry, three files",
         {f, QStringLiteral("/r/a.q19"), QStringLiteral("/r/b c.q19"), QStringLiteral("/r/d.q19")},
         QStringLiteral("/r/a.q19"),
         {QStringLiteral("/r/b c.q19"), QStringLiteral("/r/d.q19")}},
        {"option later is a name part", {QStringLiteral("a"), f}, QStringLiteral("a --ficheros"), {}},
    };
    for (const Caso &c : casos) {
        const Arranque::Ordenes o = Arranque::LeerArgumentos(c.argumentos);
        EXPECT_EQ(o.lineaOrdenes, c.lineaOrdenes) << c.nombre;
        EXPECT_EQ(o.importar, c.importar) << c.nombre;
    }
}

TEST(EntradaMenu, PassesTheChosenFilesTheWayTheProgramReadsThem)
{
    // Reads the menu entry from the source tree, so that a change to its Exec line is tested
    // against LeerArgumentos.
    QFile f(QStringLiteral(UNIRQ19_SOURCE_DIR "/src/app/unirq19.desktop"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString exec;
    for (const QByteArray &linea : f.readAll().split('\n'))
        if (linea.startsWith("Exec="))
            exec = QString::fromUtf8(linea.mid(5)).trimmed();
    QStringList partes = exec.split(u' ', Qt::SkipEmptyParts);
    // Fatal, because takeFirst must not be called on an empty list, which is what a missing Exec
    // line would give.
    ASSERT_FALSE(partes.isEmpty());
    EXPECT_EQ(partes.takeFirst(), QStringLiteral("unirq19"));
    // The desktop puts each chosen file in place of %F as an argument of its own.
    const QStringList elegidos = {QStringLiteral("/r/mi remesa.q19"), QStringLiteral("/r/b.q19"),
                                  QStringLiteral("/r/c.q19")};
    QStringList argumentos;
    for (const QString &p : partes)
        if (p == u"%F")
            argumentos << elegidos;
        else
            argumentos << p;
    const Arranque::Ordenes o = Arranque::LeerArgumentos(argumentos);
    // The first name holds a blank on purpose: if the Exec line lacked the option, all three names
    // would be joined into one and this would fail.
    EXPECT_EQ(o.lineaOrdenes, elegidos[0]);
    EXPECT_EQ(o.importar, elegidos.mid(1));
}
