#include "LineasEnDisco.h"
#include "RegistroQ19.h"
#include "support/RazonSistema.h"

#include <QDir>
#include <cstring>

namespace {
// Lines per read or write: a few hundred kilobytes.
constexpr qsizetype PorBloque = 512;
} // namespace

LineasEnDisco::LineasEnDisco() : m_fichero(QDir::tempPath() + QStringLiteral("/q19-listado-XXXXXX")) {}

bool LineasEnDisco::Abrir()
{
    m_bien = m_fichero.open();
    m_escritura.reserve(PorBloque * Q19::LargoRegistro);
    return m_bien;
}

bool LineasEnDisco::Anadir(const QByteArray &linea)
{
    if (!m_bien)
        return false;
    const qsizetype n = std::min(linea.size(), Q19::LargoRegistro);
    m_escritura.append(linea.constData(), n).append(Q19::LargoRegistro - n, ' ');
    ++m_cuantas;
    if (m_escritura.size() >= PorBloque * Q19::LargoRegistro)
        return Terminar();
    return true;
}

bool LineasEnDisco::Terminar()
{
    m_bien = m_bien && m_fichero.write(m_escritura) == m_escritura.size() && m_fichero.flush();
    m_escritura.clear();
    return m_bien;
}

QString LineasEnDisco::Razon() const
{
    return RazonSistema::TextoDe(m_fichero);
}

QByteArray LineasEnDisco::Linea(qsizetype i) const
{
    if (i < m_desde || i >= m_desde + m_leidas) {
        m_desde = i;
        m_leidas = 0;
        if (i < 0 || i >= m_cuantas || !m_fichero.seek(i * Q19::LargoRegistro)) {
            m_lecturaFallida = true;
            return {};
        }
        m_lectura = m_fichero.read(std::min(PorBloque, m_cuantas - i) * Q19::LargoRegistro);
        m_leidas = m_lectura.size() / Q19::LargoRegistro;
        if (m_leidas == 0) {
            m_lecturaFallida = true;
            return {};
        }
    }
    return m_lectura.mid((i - m_desde) * Q19::LargoRegistro, Q19::LargoRegistro);
}
