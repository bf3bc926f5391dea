#pragma once
// A private CUPS daemon for tests: its own configuration, spool, logs and queues in a
// temporary folder, listening on loopback only, so a test can print for real without
// touching the machine's own spooler. Every queue hands what it receives to a small
// backend that stores each job as a file.
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class ServidorCups {
public:
    // A free TCP port on 127.0.0.1, for a daemon started later.
    static int PuertoLibre();

    // Points this process's spooler client at 127.0.0.1:puerto, with a home folder and
    // a client configuration folder of its own (the default-printer file lands there).
    // Must run before the first spooler call of the process.
    static void ApuntarCliente(int puerto, const QString &carpeta);

    explicit ServidorCups(int puerto);
    ~ServidorCups();

    // Writes the queues (predeterminada, when named, is the server's default) and
    // starts the daemon; false with the reason in motivo.
    bool Arrancar(const QStringList &colas, const QString &predeterminada, QString *motivo);
    void Parar();

    // The jobs a queue received so far, oldest first.
    QStringList Trabajos(const QString &cola) const;
    // Waits until the queue holds at least n jobs; false after the wait.
    bool EsperarTrabajos(const QString &cola, int n, int milisegundos = 15000) const;
    QString Carpeta() const { return m_dir.path(); }
    QString Registro() const;

private:
    int m_puerto;
    QTemporaryDir m_dir;
    QProcess m_cupsd;
};
