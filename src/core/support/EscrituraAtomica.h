#pragma once
// Writing a file whole or not at all. The bytes go to a new temporary file in the
// target's own folder, every write is checked, the data reach the disk (fsync) and
// only then does the file take the target's name. Any failure, or the object going
// away before Confirmar(), removes the temporary file and leaves the target as it was.
//
// Where the file system allows it the temporary file has no name at all (O_TMPFILE)
// until it is linked into place, so even a killed process leaves nothing behind.
// Elsewhere it is a hidden ".NAME.xxxxxxxx.tmp" (created with O_EXCL), removed on
// SIGTERM, SIGINT and SIGHUP; one that a killed run left is removed by a later
// write into that folder once it is a day old.
#include <QByteArray>
#include <QString>
#include <functional>

class EscrituraAtomica {
public:
    explicit EscrituraAtomica(QString destino);
    ~EscrituraAtomica();
    EscrituraAtomica(const EscrituraAtomica &) = delete;
    EscrituraAtomica &operator=(const EscrituraAtomica &) = delete;

    bool Abrir();
    bool Escribir(const char *datos, qsizetype n);
    bool Escribir(const QByteArray &datos) { return Escribir(datos.constData(), datos.size()); }
    // Makes the written bytes the target's contents.
    bool Confirmar();
    void Cancelar();

    // The descriptor of the temporary file, -1 when none is open: a writer that
    // needs a QIODevice (QPdfWriter, QXmlStreamWriter) opens a QFile on it with
    // QFileDevice::DontCloseHandle, flushes it, then calls Confirmar().
    int Descriptor() const { return m_fd; }
    const QString &Destino() const { return m_destino; }
    // The temporary file's name; empty while it has none.
    const QString &Temporal() const { return m_temporal; }
    // errno of the first failure, 0 while all went well.
    int Error() const { return m_error; }
    // The Spanish reason of that failure.
    QString Razon() const;

    // Whether a file name is one of the temporary names this writer gives.
    static bool EsNombreTemporal(const QByteArray &base);
    // Removes the temporary files of that pattern in carpeta last changed before
    // antiguedad seconds ago, ours only: what runs killed mid-way left there.
    static void LimpiarCaducados(const QString &carpeta, qint64 antiguedad = 24 * 60 * 60);

    // Removes every named temporary file still being written, as a signal does: for
    // a program that must end at once (out of memory where nothing can unwind).
    static void BorrarPendientes();

private:
    bool Fallar(int codigo);
    // Tries fresh temporary names until crear makes one of them (false with errno).
    bool NombreNuevo(const std::function<bool(const QByteArray &)> &crear);
    bool AbrirConNombre(int modo);
    bool Enlazar();
    void Olvidar();

    QString m_destino;
    QString m_temporal;
    int m_fd = -1;
    int m_error = 0;
    int m_ranura = -1; // in the list the signal handler cleans up
};
