// Qt's own texts in the file dialog come out Spanish on a machine whose locale is C
// (the test programs run with LANG=C and LC_ALL=C and set up Spanish as the program does).
#include "ResponderFichero.h"
#include "support/Explorar.h"

#include <QDateTime>
#include <QDir>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {
struct Fila {
    QString nombre, tamano, tipo, fecha;
};

// What the detail view of the dialog shows: its column titles and the row of a file.
struct VistaDetalle {
    QStringList columnas;
    Fila fila;
    Fila carpeta;
    QStringList botones;
};

VistaDetalle leer(QFileDialog *d, const QString &nombre, const QString &subcarpeta)
{
    VistaDetalle v;
    d->setViewMode(QFileDialog::Detail);
    auto *arbol = d->findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!arbol)
        return v;
    QAbstractItemModel *m = arbol->model();
    for (int c = 0; c < m->columnCount(); ++c)
        v.columnas << m->headerData(c, Qt::Horizontal).toString();
    // The folder is read in the background.
    if (!QTest::qWaitFor([&] { return m->rowCount(arbol->rootIndex()) > 1; }, 5000))
        return v; // the rows stay empty and the checks name them
    for (int r = 0; r < m->rowCount(arbol->rootIndex()); ++r) {
        const auto celda = [&](int c) { return m->index(r, c, arbol->rootIndex()).data().toString(); };
        const Fila f{celda(0), celda(1), celda(2), celda(3)};
        if (f.nombre == nombre)
            v.fila = f;
        else if (f.nombre == subcarpeta)
            v.carpeta = f;
    }
    for (const QPushButton *b : d->findChild<QDialogButtonBox *>()->findChildren<QPushButton *>())
        v.botones << b->text();
    return v;
}
} // namespace

TEST(TraduccionQt, FileDialogColumnsDatesAndTypesAreSpanishOnACLocaleMachine)
{
    ASSERT_EQ(qgetenv("LC_ALL"), QByteArray("es_ES.UTF-8")) << "the test program sets Spanish up first";
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("notas.txt"));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(2048, 'x'));
    }
    // 5 February 2024, 9:07 local time: day, month and hour each shorter than two digits.
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            f.setFileTime(QDateTime(QDate(2024, 2, 5), QTime(9, 7)), QFileDevice::FileModificationTime));
    }

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("cartas")));

    VistaDetalle v;
    Prueba::ResponderFichero(QString(), nullptr, [&](QFileDialog *d) {
        v = leer(d, QStringLiteral("notas.txt"), QStringLiteral("cartas"));
    });
    Explorar::ElegirFichero(true, nullptr, dir.path(), QStringLiteral("txt"));

    EXPECT_EQ(v.columnas, QStringList({QStringLiteral("Nombre"), QStringLiteral("Tamaño"),
                                       QStringLiteral("Tipo"), QStringLiteral("Última modificación")}));
    EXPECT_EQ(v.fila.nombre, QStringLiteral("notas.txt"));
    // Spanish short forms: day/month/two-digit year, 24-hour clock, decimal comma.
    EXPECT_EQ(v.fila.fecha, QStringLiteral("5/2/24 9:07"));
    EXPECT_EQ(v.fila.tamano, QStringLiteral("2,00 KiB"));
    EXPECT_EQ(v.carpeta.nombre, QStringLiteral("cartas"));
    EXPECT_EQ(v.carpeta.tipo, QStringLiteral("Carpeta"));
    EXPECT_FALSE(v.fila.tipo.isEmpty());
    EXPECT_NE(v.fila.tipo, QStringLiteral("plain text document")) << v.fila.tipo.toStdString();
    EXPECT_TRUE(v.botones.contains(QStringLiteral("&Abrir")) || v.botones.contains(QStringLiteral("Abrir")))
        << v.botones.join(u'|').toStdString();
    EXPECT_TRUE(v.botones.contains(QStringLiteral("Cancelar"))) << v.botones.join(u'|').toStdString();
}
