#pragma once
// Writing a file whole or not at all. The bytes go to a new temporary file in the
// target's own folder (created with O_EXCL, so nothing of that name is touched),
// every write is checked, the data reach the disk (fsync) and only then is the
// temporary file renamed over the target. Any failure, or the object going away
// before Confirmar(), removes the temporary file and leaves the target as it was.
#include <QByteArray>
#include <QString>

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
    const QString &Temporal() const { return m_temporal; }
    // errno of the first failure, 0 while all went well.
    int Error() const { return m_error; }
    // The Spanish reason of that failure.
    QString Razon() const;

private:
    bool Fallar(int codigo);

    QString m_destino;
    QString m_temporal;
    int m_fd = -1;
    int m_error = 0;
};
