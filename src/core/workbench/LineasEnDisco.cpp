#include "LineasEnDisco.h"
#include "RegistroQ19.h"
#include "support/NombreFichero.h"
#include "support/RazonSistema.h"

#include <QDir>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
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
    if (m_error == 0)
        m_error = codigo ? codigo : EIO;
    return false;
}

bool LineasEnDisco::Abrir()
{
    const QString carpeta = QDir::tempPath();
    m_fd = NombreFichero::AbrirDescriptor(carpeta, O_TMPFILE | O_RDWR, 0600);
    if (m_fd < 0) {
        // No anonymous files there: a name, gone again at once.
        QByteArray plantilla = NombreFichero::Codificar(carpeta + QStringLiteral("/q19-listado-XXXXXX"));
        m_fd = ::mkostemp(plantilla.data(), O_CLOEXEC);
        if (m_fd >= 0)
            ::unlink(plantilla.constData());
    }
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
    const char *datos = m_escritura.constData();
    qsizetype falta = m_escritura.size();
    while (m_bien && falta > 0) {
        const ssize_t w = ::write(m_fd, datos, size_t(falta));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            m_bien = Fallar(w < 0 ? errno : ENOSPC);
        else
            datos += w, falta -= w;
    }
    m_escritura.clear();
    return m_bien;
}

QString LineasEnDisco::Razon() const
{
    return RazonSistema::Texto(m_error);
}

QByteArray LineasEnDisco::Linea(qsizetype i) const
{
    if (i < m_desde || i >= m_desde + m_leidas) {
        m_desde = i;
        m_leidas = 0;
        if (i < 0 || i >= m_cuantas || m_fd < 0) {
            m_lecturaFallida = true;
            return {};
        }
        m_lectura.resize(std::min(PorBloque, m_cuantas - i) * Q19::LargoRegistro);
        qsizetype leido = 0;
        while (leido < m_lectura.size()) {
            const ssize_t r = ::pread(m_fd, m_lectura.data() + leido, size_t(m_lectura.size() - leido),
                                      off_t(i * Q19::LargoRegistro + leido));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0) {
                if (r < 0)
                    Fallar(errno);
                break;
            }
            leido += r;
        }
        m_lectura.truncate(leido);
        m_leidas = leido / Q19::LargoRegistro;
        if (m_leidas == 0) {
            m_lecturaFallida = true;
            return {};
        }
    }
    return m_lectura.mid((i - m_desde) * Q19::LargoRegistro, Q19::LargoRegistro);
}
