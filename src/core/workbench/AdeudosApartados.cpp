/*
 * Appends lines of all groups to one temporary file in order of arrival and reads them back by
 * group. Anadir gathers records in m_escritura and notes where each starts, Escribir moves that
 * buffer to the file, and Dar flushes it before following one group's positions through the window
 * that Leer loads. The first failure turns m_bien false for good.
 */
#include "AdeudosApartados.h"
#include "support/FicheroTemporal.h"
#include "support/RazonSistema.h"

#include <cstring>

namespace {
constexpr qsizetype Bloque = 1 << 20;
constexpr qsizetype LargoCabecera = 4;

void PonerLargo(QByteArray &destino, quint32 n)
{
    // Lowest byte first, as LeerLargo expects: 300 is stored as 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        destino.append(char((n >> (8 * i)) & 0xff));
}
quint32 LeerLargo(const char *p)
{
    quint32 n = 0;
    for (int i = 0; i < 4; ++i)
        n |= quint32(static_cast<unsigned char>(p[i])) << (8 * i);
    return n;
}
} // namespace

AdeudosApartados::AdeudosApartados()
    : m_fichero(FicheroTemporal::Carpeta() + QStringLiteral("/q19-union-XXXXXX"))
{
}

bool AdeudosApartados::Anadir(qsizetype grupo, const QByteArray &linea)
{
    if (!m_bien)
        return false;
    if (!m_abierto) {
        m_abierto = true;
        m_bien = m_fichero.open();
        if (!m_bien)
            return false;
    }
    if (grupo >= m_posiciones.size())
        m_posiciones.resize(grupo + 1);
    // The position counts bytes still in the buffer: with 100 on disk and 20 waiting, the record
    // starts at 120.
    m_posiciones[grupo].append(m_escrito + m_escritura.size());
    PonerLargo(m_escritura, quint32(linea.size()));
    m_escritura.append(linea);
    // True may mean the line is only buffered; a failed write can surface in a later call.
    return m_escritura.size() < Bloque || Escribir();
}

bool AdeudosApartados::Escribir()
{
    if (m_escritura.isEmpty())
        return m_bien;
    m_bien = m_bien && m_fichero.seek(m_escrito) && m_fichero.write(m_escritura) == m_escritura.size();
    m_escrito += m_escritura.size();
    m_escritura.clear();
    return m_bien;
}

bool AdeudosApartados::Leer(qint64 desde, qint64 largo)
{
    if (m_desde >= 0 && desde >= m_desde && desde + largo <= m_desde + m_lectura.size())
        return true;
    if (!m_fichero.seek(desde))
        return false;
    // Reads a whole block ahead so that nearby records need no new read. Close to the end of the
    // file fewer bytes come back, hence the check against largo.
    m_lectura = m_fichero.read(std::max<qint64>(Bloque, largo));
    m_desde = desde;
    return m_lectura.size() >= largo;
}

bool AdeudosApartados::Dar(qsizetype grupo, const std::function<void(const QByteArray &)> &salida)
{
    if (grupo >= m_posiciones.size())
        return m_bien;
    if (!Escribir())
        return false;
    for (const qint64 p : std::as_const(m_posiciones[grupo])) {
        if (!Leer(p, LargoCabecera))
            return m_bien = false;
        const qint64 largo = LeerLargo(m_lectura.constData() + (p - m_desde));
        // The length is known only after the header is read. This second call may move the window,
        // so the offset below is worked out again from m_desde.
        if (!Leer(p, LargoCabecera + largo))
            return m_bien = false;
        salida(m_lectura.mid(p - m_desde + LargoCabecera, largo));
    }
    return true;
}

QString AdeudosApartados::Razon() const
{
    return RazonSistema::TextoDe(m_fichero);
}
