// Reading a file once: named pipes with and without a writer, and the first bytes
// seen before the lines, from the same read.
#include "support/LectorLineas.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {
QString Fifo(const QTemporaryDir &dir)
{
    const QString ruta = dir.filePath(QStringLiteral("tubo"));
    EXPECT_EQ(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
    return ruta;
}

// Writes the bytes into the pipe from another thread, as a process writing to it
// would, after a short delay so that the reader is already waiting.
std::thread Escritor(const QString &ruta, QByteArray bytes, std::chrono::milliseconds demora)
{
    return std::thread([ruta, bytes, demora] {
        std::this_thread::sleep_for(demora);
        const int fd = ::open(QFile::encodeName(ruta).constData(), O_WRONLY);
        if (fd < 0)
            return;
        qsizetype hecho = 0;
        while (hecho < bytes.size()) {
            const ssize_t w = ::write(fd, bytes.constData() + hecho, size_t(bytes.size() - hecho));
            if (w <= 0)
                break;
            hecho += w;
        }
        ::close(fd);
    });
}
} // namespace

TEST(LectorLineas, FirstBytesThenEveryLineFromOneRead)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("f.txt"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0119143 uno\r\ndos\nfin");
    f.close();

    LectorLineas lector;
    ASSERT_TRUE(lector.Abrir(ruta));
    EXPECT_EQ(lector.Inicio(7), QByteArray("0119143"));
    EXPECT_EQ(lector.Inicio(3), QByteArray("011")) << "asking again reads nothing more";
    EXPECT_EQ(lector.Lineas(), (QByteArrayList{"0119143 uno", "dos", "fin"}));

    LectorLineas corto;
    ASSERT_TRUE(corto.Abrir(ruta));
    EXPECT_EQ(corto.Inicio(100)->size(), 20) << "a short file gives what it has";
    EXPECT_EQ(corto.Lineas()->size(), 3);
}

TEST(LectorLineas, NamedPipeIsReadWholeOnce)
{
    QTemporaryDir dir;
    const QString ruta = Fifo(dir);
    // Larger than a pipe's buffer and than one read block, so it comes in pieces.
    QByteArray bytes;
    QByteArrayList esperado;
    for (int i = 0; i < 2000; ++i) {
        esperado.append(QByteArray(600, char('A' + i % 26)));
        bytes += esperado.last() + "\r\n";
    }
    std::thread escritor = Escritor(ruta, bytes, 50ms);
    LectorLineas lector;
    const bool abierto = lector.Abrir(ruta, 5000ms);
    std::optional<QByteArray> inicio;
    std::optional<QByteArrayList> lineas;
    if (abierto) {
        inicio = lector.Inicio(7);
        lineas = lector.Lineas();
    }
    escritor.join();
    ASSERT_TRUE(abierto);
    EXPECT_EQ(inicio, QByteArray(7, 'A'));
    ASSERT_TRUE(lineas.has_value());
    EXPECT_EQ(lineas->size(), esperado.size());
    EXPECT_EQ(*lineas, esperado);
}

TEST(LectorLineas, NamedPipeWithoutWriterFailsInsteadOfHanging)
{
    QTemporaryDir dir;
    const QString ruta = Fifo(dir);
    LectorLineas lector;
    EXPECT_FALSE(lector.Abrir(ruta, 200ms));
    EXPECT_FALSE(lector.Lineas().has_value());

    // A writer that opens and closes without writing: an empty input, not a failure.
    std::thread escritor = Escritor(ruta, {}, 50ms);
    LectorLineas vacio;
    const bool abierto = vacio.Abrir(ruta, 5000ms);
    const auto lineas = abierto ? vacio.Lineas() : std::nullopt;
    escritor.join();
    ASSERT_TRUE(abierto);
    EXPECT_EQ(lineas, QByteArrayList());
}

TEST(LectorLineas, WhatCannotBeOpened)
{
    QTemporaryDir dir;
    LectorLineas falta, carpeta, vacio;
    EXPECT_FALSE(falta.Abrir(dir.filePath(QStringLiteral("no-existe"))));
    EXPECT_FALSE(carpeta.Abrir(dir.path()));
    EXPECT_FALSE(vacio.Abrir(QString()));
    EXPECT_FALSE(falta.Inicio(7).has_value());
}
