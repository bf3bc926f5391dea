#pragma once
// The findings of a check on their way to the report, in bounded memory. They come in
// the order the rules make them and go out in the report's: by source, line and field
// start, and in the order they came within those. Up to a budget they wait in memory,
// packed; beyond it each full chunk is sorted and written as a run to a temporary file
// with no name, and at the end the runs are merged, so a million debits with findings
// cost the budget and a small buffer per run, never the findings themselves.
#include "Comprobar.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <mutex>
#include <vector>

namespace Q19 {
class ColaHallazgos {
public:
    static constexpr qsizetype PresupuestoPorDefecto = 4 << 20; // bytes

    explicit ColaHallazgos(qsizetype presupuesto = PresupuestoPorDefecto);
    ~ColaHallazgos();
    ColaHallazgos(const ColaHallazgos &) = delete;
    ColaHallazgos &operator=(const ColaHallazgos &) = delete;

    // One finding of the source at that position, made by that part of the check; from
    // any thread. False once the findings could not be kept: nothing more is, and Dar
    // gives nothing.
    bool Anadir(qsizetype fuente, const Hallazgo &h, qsizetype parte = 0);
    // Every finding taken, in the report's order, each with its source's position;
    // once. False when they could not be kept or read back: then what was given is not
    // the whole report.
    bool Dar(const std::function<void(qsizetype fuente, const Hallazgo &)> &salida);

    qsizetype Errores() const { return m_errores; }
    qsizetype Avisos() const { return m_avisos; }
    bool Bien() const { return m_error == 0; }
    // Why the findings could not be kept or read back, in Spanish.
    QString Razon() const;
    // Runs written to the temporary file so far.
    qsizetype Tramos() const { return m_tramos.size(); }

private:
    struct Entrada {
        qint64 fuente, linea, inicio, parte;
        qint64 desde; // where its bytes start in m_datos: the order it came in
    };
    struct Tramo {
        qint64 desde, hasta; // bytes of the temporary file
    };
    class Lector;

    qint32 Nombre(const QString &fichero);
    void OrdenarEnMemoria();
    bool Volcar();
    bool Fallar(int codigo);

    std::mutex m_cerrojo; // over what Anadir changes
    qsizetype m_presupuesto;
    std::vector<char> m_datos;       // the findings in memory, packed
    std::vector<Entrada> m_entradas; // one per finding in m_datos
    QList<QString> m_nombres;        // the file names, each packed as its index
    QHash<QString, qint32> m_indices;
    qint32 m_ultimo = -1; // the name of the last finding
    std::vector<Tramo> m_tramos;
    qint64 m_escrito = 0; // bytes of the temporary file
    int m_fd = -1;
    int m_error = 0;
    qsizetype m_errores = 0, m_avisos = 0;
};
} // namespace Q19
