#pragma once
// The debits of a streamed merge set aside, group by group, until the whole result is
// known: a later file may add debits to a group that goes before others, so nothing
// can be given out before every file is read. They wait in a temporary file, each as
// its length and its bytes, never in memory; what stays in memory is one position per
// debit. Read back group by group, in the order each group got them.
#include <QByteArray>
#include <QList>
#include <QTemporaryFile>
#include <functional>

class AdeudosApartados {
public:
    AdeudosApartados();
    // False once anything could not be written: nothing more is kept.
    bool Anadir(qsizetype grupo, const QByteArray &linea);
    // The group's lines in order; false when one could not be read back.
    bool Dar(qsizetype grupo, const std::function<void(const QByteArray &)> &salida);
    bool Bien() const { return m_bien; }
    // The system's reason of a failure, in Spanish.
    QString Razon() const;

private:
    bool Escribir();
    bool Leer(qint64 desde, qint64 largo);

    QTemporaryFile m_fichero;
    bool m_abierto = false;
    bool m_bien = true;
    QByteArray m_escritura;
    qint64 m_escrito = 0;              // bytes on disk
    QList<QList<qint64>> m_posiciones; // where each line of a group starts
    QByteArray m_lectura;
    qint64 m_desde = -1; // position of m_lectura in the file
};
