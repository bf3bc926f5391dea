#pragma once
// Reading a text file through once and cutting it into lines of bytes. A line ends at
// CR, CR LF or LF; every line is kept whatever its length, and a last line without
// line end too. The first bytes of the file are seen before the rest is read, so a
// caller can judge the file on them without opening it a second time: a pipe or a
// process substitution can be read only once.
//
// A named pipe without a writer is waited for a bounded time, then counts as
// unreadable, so that nothing hangs on it.
#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

class LectorLineas {
public:
    static constexpr std::chrono::milliseconds EsperaEscritor{10000};

    LectorLineas() = default;
    ~LectorLineas();
    LectorLineas(const LectorLineas &) = delete;
    LectorLineas &operator=(const LectorLineas &) = delete;

    // False when the file cannot be opened for reading (missing, no permission, a
    // folder, a pipe nobody writes to within `espera`).
    bool Abrir(const QString &fichero, std::chrono::milliseconds espera = EsperaEscritor);

    // The first n bytes, fewer when the file is shorter; nothing on a read error.
    std::optional<QByteArray> Inicio(qsizetype n);

    // Every line of the file, the first bytes included; nothing on a read error.
    // With largoTipico, the list is reserved for a regular file of such lines.
    std::optional<QByteArrayList> Lineas(qsizetype largoTipico = 0);

    // Each line of the file in turn, the first bytes included, none of them kept:
    // the whole file is never in memory. False on a read error, after the lines
    // before it.
    bool Recorrer(const std::function<void(const QByteArray &)> &porLinea);

    // The bytes of the file in blocks as they are read, the first bytes included, for
    // a reader that cuts them its own way. porBloque's false stops the reading (and
    // gives true). False on a read error.
    bool Bloques(const std::function<bool(QByteArrayView)> &porBloque);

private:
    template <typename Destino> bool Cortar(Destino &destino);
    // Reads more into the buffer: bytes read, 0 at the end, -1 on an error.
    qint64 Leer();

    int m_fd = -1;
    qint64 m_tamano = -1; // of a regular file, for reserving the list
    QByteArray m_bloque;
    qsizetype m_lleno = 0; // bytes of m_bloque holding data not yet cut into lines
    bool m_fin = false;
};

// Every line of a file, or nothing when it cannot be read.
std::optional<QByteArrayList> LeerLineasFichero(const QString &fichero);
