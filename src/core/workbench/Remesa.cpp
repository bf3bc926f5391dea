/*
 * Makes each change to the list between two signals, one before and one after, so that a view can
 * follow it. Positions and counts are checked or clipped before the first signal, so the pair
 * describes what really happens. A full replacement emits its pair even when the new list equals
 * the old.
 */
#include "Remesa.h"

Remesa::Remesa(QObject *parent) : QObject(parent) {}

void Remesa::anadir(const QByteArray &linea)
{
    insertar(m_lineas.size(), linea);
}

void Remesa::anadir(const QByteArrayList &lineas)
{
    if (lineas.isEmpty())
        return;
    Q_EMIT antesDeInsertar(m_lineas.size(), lineas.size());
    m_lineas.append(lineas);
    Q_EMIT insertadas();
}

void Remesa::anadir(QByteArrayList &&lineas)
{
    if (lineas.isEmpty())
        return;
    Q_EMIT antesDeInsertar(m_lineas.size(), lineas.size());
    if (m_lineas.isEmpty())
        m_lineas = std::move(lineas); // the first file: no copy of its list at all
    else
        m_lineas.append(std::move(lineas));
    Q_EMIT insertadas();
}

void Remesa::insertar(qsizetype pos, const QByteArray &linea)
{
    // Clamped before the signal, so observers hear the real position: 99 in a 10-line list becomes
    // 10.
    pos = std::clamp<qsizetype>(pos, 0, m_lineas.size());
    Q_EMIT antesDeInsertar(pos, 1);
    m_lineas.insert(pos, linea);
    Q_EMIT insertadas();
}

void Remesa::insertar(qsizetype pos, const QByteArrayList &lineas)
{
    if (lineas.isEmpty())
        return;
    pos = std::clamp<qsizetype>(pos, 0, m_lineas.size());
    Q_EMIT antesDeInsertar(pos, lineas.size());
    // Opens the whole gap at once, so the tail moves a single time instead of once per line.
    m_lineas.insert(pos, lineas.size(), QByteArray());
    std::copy(lineas.cbegin(), lineas.cend(), m_lineas.begin() + pos);
    Q_EMIT insertadas();
}

void Remesa::eliminar(qsizetype pos, qsizetype n)
{
    if (pos < 0 || n <= 0 || pos >= m_lineas.size())
        return;
    // With 10 lines, pos 8 and n 5 remove 2.
    n = std::min(n, m_lineas.size() - pos);
    Q_EMIT antesDeEliminar(pos, n);
    m_lineas.remove(pos, n);
    Q_EMIT eliminadas();
}

void Remesa::cambiar(qsizetype pos, const QByteArray &linea)
{
    if (pos < 0 || pos >= m_lineas.size() || m_lineas.at(pos) == linea)
        return;
    Q_EMIT antesDeCambiar(pos);
    m_lineas[pos] = linea;
    Q_EMIT cambiada(pos);
}

void Remesa::reemplazar(const QByteArrayList &lineas)
{
    Q_EMIT antesDeReiniciar();
    m_lineas = lineas;
    Q_EMIT reiniciada();
}

void Remesa::reemplazar(QByteArrayList &&lineas)
{
    Q_EMIT antesDeReiniciar();
    m_lineas = std::move(lineas);
    Q_EMIT reiniciada();
}
