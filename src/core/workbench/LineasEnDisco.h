#pragma once
// Lines kept in a temporary file instead of memory, each as its 600-byte record
// (cut or padded as A600 does), read back in blocks. The file has no name from the
// start (anonymous, or removed as soon as it is made): it goes with the object, or
// with the process however that ends.
#include "Listado.h"

#include <QByteArray>

class LineasEnDisco : public LineasListado {
public:
    LineasEnDisco() = default;
    ~LineasEnDisco();
    LineasEnDisco(const LineasEnDisco &) = delete;
    LineasEnDisco &operator=(const LineasEnDisco &) = delete;
    // False when the temporary file cannot be made.
    bool Abrir();
    // False once a write has failed: nothing more is kept.
    bool Anadir(const QByteArray &linea);
    // Writes what waits in the buffer; false when anything could not be written.
    bool Terminar();
    // The system's reason of the failure, in Spanish.
    QString Razon() const;
    // A line could not be read back: what was made from them is not to be used.
    bool LecturaFallida() const { return m_lecturaFallida; }

    qsizetype Cuantas() const override { return m_cuantas; }
    // The line as its 600-byte record; empty when it cannot be read back.
    QByteArray Linea(qsizetype i) const override;

private:
    bool Fallar(int codigo) const;

    int m_fd = -1;
    mutable int m_error = 0;
    bool m_bien = false;
    qsizetype m_cuantas = 0;
    QByteArray m_escritura;
    mutable QByteArray m_lectura;
    mutable qsizetype m_desde = -1; // first line held in m_lectura
    mutable qsizetype m_leidas = 0;
    mutable bool m_lecturaFallida = false;
};
