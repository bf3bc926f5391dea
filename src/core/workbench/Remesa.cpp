#include "Remesa.h"

Remesa::Remesa(QObject *parent) : QObject(parent) {}

void Remesa::anadir(const QString &linea) { insertar(m_lineas.size(), linea); }

void Remesa::anadir(const QStringList &lineas)
{
    if (lineas.isEmpty())
        return;
    Q_EMIT antesDeInsertar(m_lineas.size(), lineas.size());
    m_lineas.append(lineas);
    Q_EMIT insertadas();
}

void Remesa::anadir(QStringList &&lineas)
{
    if (lineas.isEmpty())
        return;
    Q_EMIT antesDeInsertar(m_lineas.size(), lineas.size());
    m_lineas.append(std::move(lineas));
    Q_EMIT insertadas();
}

void Remesa::insertar(qsizetype pos, const QString &linea)
{
    pos = std::clamp<qsizetype>(pos, 0, m_lineas.size());
    Q_EMIT antesDeInsertar(pos, 1);
    m_lineas.insert(pos, linea);
    Q_EMIT insertadas();
}

void Remesa::insertar(qsizetype pos, const QStringList &lineas)
{
    if (lineas.isEmpty())
        return;
    pos = std::clamp<qsizetype>(pos, 0, m_lineas.size());
    Q_EMIT antesDeInsertar(pos, lineas.size());
    m_lineas.insert(pos, lineas.size(), QString());
    std::copy(lineas.cbegin(), lineas.cend(), m_lineas.begin() + pos);
    Q_EMIT insertadas();
}

void Remesa::eliminar(qsizetype pos, qsizetype n)
{
    if (pos < 0 || n <= 0 || pos >= m_lineas.size())
        return;
    n = std::min(n, m_lineas.size() - pos);
    Q_EMIT antesDeEliminar(pos, n);
    m_lineas.remove(pos, n);
    Q_EMIT eliminadas();
}

void Remesa::cambiar(qsizetype pos, const QString &linea)
{
    if (pos < 0 || pos >= m_lineas.size() || m_lineas.at(pos) == linea)
        return;
    Q_EMIT antesDeCambiar(pos);
    m_lineas[pos] = linea;
    Q_EMIT cambiada(pos);
}

void Remesa::reemplazar(const QStringList &lineas)
{
    Q_EMIT antesDeReiniciar();
    m_lineas = lineas;
    Q_EMIT reiniciada();
}
