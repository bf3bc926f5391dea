/*
 * Keeps lines as fixed 600-byte records, so line i starts at byte i * 600 and can be read in any
 * order. Anadir gathers them in a buffer, and Terminar must write out the rest before Linea is
 * used. Linea holds a window of up to 512 records.
 */
#include "LineasEnDisco.h"
#include "RegistroQ19.h"
#include "support/FicheroTemporal.h"
#include "support/RazonSistema.h"

#include <cerrno>
#include <unistd.h>

namespace {
// Lines per read or write: a few hundred kilobytes.
constexpr qsizetype PorBloque = 512;
} // namespace

LineasEnDisco::~LineasEnDisco()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool LineasEnDisco::Fallar(int codigo) const
{
    // The first failure's code is kept, and a code of 0 becomes EIO so that m_error shows a
    // failure.
    if (m_error == 0)
        m_error = codigo ? codigo : EIO;
    return false;
}

bool LineasEnDisco::Abrir()
{
    m_fd = FicheroTemporal::Abrir(QStringLiteral("q19-listado"));
    m_bien = m_fd >= 0 || Fallar(errno);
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
    if (m_bien)
        if (const int e = FicheroTemporal::Escribir(m_fd, m_escritura.constData(), m_escritura.size()))
            m_bien = Fallar(e);
    m_escritura.clear();
    return m_bien;
}

QString LineasEnDisco::Razon() const
{
    return RazonSistema::Texto(m_error);
}

QByteArray LineasEnDisco::Linea(qsizetype i) const
{
    // With m_leidas at 0 no index falls inside the window, so the first call reads.
    if (i < m_desde || i >= m_desde + m_leidas) {
        m_desde = i;
        m_leidas = 0;
        if (i < 0 || i >= m_cuantas || m_fd < 0) {
            m_lecturaFallida = true;
            return {};
        }
        m_lectura.resize(std::min(PorBloque, m_cuantas - i) * Q19::LargoRegistro);
        qsizetype leido =
            FicheroTemporal::LeerEn(m_fd, m_lectura.data(), m_lectura.size(), i * Q19::LargoRegistro);
        if (leido < 0) {
            Fallar(errno);
            leido = 0;
        }
        m_lectura.truncate(leido);
        // A short read counts whole records only: 1500 bytes give 2.
        m_leidas = leido / Q19::LargoRegistro;
        if (m_leidas == 0) {
            m_lecturaFallida = true;
            return {};
        }
    }
    return m_lectura.mid((i - m_desde) * Q19::LargoRegistro, Q19::LargoRegistro);
}
