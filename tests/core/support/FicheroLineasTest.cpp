// Lines of a text file and the items of a choice list.
#include "support/FicheroLineas.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Uses EXPECT because gtest's ASSERT macros only work in functions that return void. The file is
// closed on return, so the caller reads complete contents.
QString Escribir(const QTemporaryDir &dir, const char *nombre, const QByteArray &datos)
{
    const QString ruta = dir.filePath(QString::fromLatin1(nombre));
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
    return ruta;
}
} // namespace

TEST(LeerFicheroLineas, LineasMaximoYFallos)
{
    QTemporaryDir dir;
    // Mixes both line ends and has a final one, which must not add an empty fourth line. Byte D1
    // is "Ñ" in windows-1252 and would be invalid as UTF-8 here.
    const QString tres = Escribir(dir, "tres.txt", "uno\r\ndos\nMU\xd1OZ\r\n");
    EXPECT_EQ(LeerFicheroLineas(tres), (QStringList{u"uno"_qs, u"dos"_qs, u"MUÑOZ"_qs}));
    EXPECT_EQ(LeerFicheroLineas(tres, 2), (QStringList{u"uno"_qs, u"dos"_qs}));
    // A negative maximum means no limit.
    EXPECT_EQ(LeerFicheroLineas(tres, -1)->size(), 3);
    // An empty file is a list without lines, while the failures below give no value at all.
    EXPECT_EQ(LeerFicheroLineas(Escribir(dir, "vacio.txt", "")), QStringList());
    EXPECT_FALSE(LeerFicheroLineas(dir.filePath(QStringLiteral("no-existe.txt"))).has_value());
    EXPECT_FALSE(LeerFicheroLineas(dir.path()).has_value()); // a folder is no list
    EXPECT_FALSE(LeerFicheroLineas(QString()).has_value());
}

TEST(ElementosLista, SeparadoresYCasosLimite)
{
    // A separator at the end adds no item, but one at the start or two together give an empty one.
    // Empty text is one empty item, and a single "<" is ordinary text.
    const struct {
        const char *origen;
        QStringList items;
    } casos[] = {
        {"uno;dos;tres", {u"uno"_qs, u"dos"_qs, u"tres"_qs}},
        {"uno<<dos<<tres", {u"uno"_qs, u"dos"_qs, u"tres"_qs}},
        {"a<<b;c<<d", {u"a<<b"_qs, u"c<<d"_qs}}, // ";" wins, "<<" stays inside
        {"", {QString()}},
        {"uno;", {u"uno"_qs}},
        {";uno", {QString(), u"uno"_qs}},
        {"uno;;dos", {u"uno"_qs, QString(), u"dos"_qs}},
        {"solo", {u"solo"_qs}},
        {"a<", {u"a<"_qs}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ElementosLista(QString::fromLatin1(c.origen)), c.items) << c.origen;
}

TEST(ElementosLista, ListaDesdeFichero)
{
    QTemporaryDir dir;
    const QString ruta = Escribir(dir, "lista.txt", "Efectivo\r\nTransferencia\r\n");
    EXPECT_EQ(ElementosLista(u'@' + ruta), (QStringList{u"Efectivo"_qs, u"Transferencia"_qs}));
    // A missing file gives no items, unlike empty text, which gives one.
    EXPECT_EQ(ElementosLista(u'@' + dir.filePath(QStringLiteral("falta.txt"))), QStringList());
}
