/*
 * Gathers small pieces in memory and hands them to the EscrituraAtomica in blocks. The destructor
 * writes nothing, so Vaciar() must succeed before the writer's Confirmar().
 */
#include "DispositivoAtomico.h"

namespace {
constexpr qsizetype Bloque = 256 * 1024;
}

DispositivoAtomico::DispositivoAtomico(EscrituraAtomica &escritura) : m_escritura(escritura)
{
    m_bloque.reserve(Bloque);
}

DispositivoAtomico::~DispositivoAtomico() = default;

qint64 DispositivoAtomico::writeData(const char *datos, qint64 n)
{
    if (m_fallido)
        return -1;
    // What is gathered goes out first, so a large piece written directly below keeps its place.
    if (m_bloque.size() + n > Bloque && !Vaciar())
        return -1;
    if (n >= Bloque)
        return m_escritura.Escribir(datos, qsizetype(n)) ? n : (m_fallido = true, -1);
    m_bloque.append(datos, qsizetype(n));
    return n;
}

bool DispositivoAtomico::Vaciar()
{
    if (!m_fallido && !m_bloque.isEmpty())
        m_fallido = !m_escritura.Escribir(m_bloque);
    m_bloque.clear();
    return !m_fallido;
}
