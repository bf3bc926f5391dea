/*
 * Measures text by arithmetic alone and appends each drawing call to one list, so a layout can be
 * compared with positions worked out by hand. The setters only change the current font and
 * colours; every record copies that state as it is made, and later changes leave earlier records
 * alone.
 */
#include "listing/SuperficieGrabadora.h"

SuperficieGrabadora::SuperficieGrabadora(double ancho, double alto) : m_ancho(ancho), m_alto(alto) {}

double SuperficieGrabadora::AnchoTexto(const QString &texto) const
{
    // Five characters at 8.25 points give 5 * 8.25 * 10 = 412.5 twips; bold, italic and the font
    // name do not affect it.
    return double(texto.size()) * m_tamano * AnchoPorPunto;
}

double SuperficieGrabadora::AltoTexto(const QString &) const
{
    return m_tamano * AltoPorPunto;
}

SuperficieGrabadora::Llamada SuperficieGrabadora::Nueva(Tipo tipo) const
{
    Llamada l;
    l.tipo = tipo;
    l.pagina = Pagina();
    l.fuente = m_fuente;
    l.tamano = m_tamano;
    l.negrita = m_negrita;
    l.cursiva = m_cursiva;
    l.color = m_colorTexto;
    return l;
}

void SuperficieGrabadora::Rellenar(double x1, double y1, double x2, double y2, quint32 bgr)
{
    Llamada l = Nueva(Tipo::Relleno);
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2, l.color = bgr;
    m_llamadas.append(l);
}

void SuperficieGrabadora::Recuadrar(double x1, double y1, double x2, double y2, quint32 bgr)
{
    Llamada l = Nueva(Tipo::Recuadro);
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2, l.color = bgr;
    m_llamadas.append(l);
}

void SuperficieGrabadora::Dibujar(double x, double y, const QString &texto)
{
    Llamada l = Nueva(Tipo::Texto);
    l.x1 = x, l.y1 = y, l.texto = texto;
    // The far corner comes from the font in force now, so a text's box can be checked without
    // measuring it again.
    l.x2 = x + AnchoTexto(texto);
    l.y2 = y + AltoTexto(texto);
    m_llamadas.append(l);
}

void SuperficieGrabadora::AbrirPagina()
{
    // NuevaPagina calls this before it raises the page number, so the record carries the page
    // being left.
    m_llamadas.append(Nueva(Tipo::NuevaPagina));
}

bool SuperficieGrabadora::CerrarDocumento()
{
    m_llamadas.append(Nueva(Tipo::Fin));
    return true;
}

QList<SuperficieGrabadora::Llamada> SuperficieGrabadora::Textos() const
{
    QList<Llamada> t;
    for (const Llamada &l : m_llamadas)
        if (l.tipo == Tipo::Texto)
            t.append(l);
    return t;
}

const SuperficieGrabadora::Llamada *SuperficieGrabadora::BuscarTexto(const QString &t) const
{
    // The pointer leads into the list itself; the next recorded call may move the elements and
    // leave it dangling.
    for (const Llamada &l : m_llamadas)
        if (l.tipo == Tipo::Texto && l.texto == t)
            return &l;
    return nullptr;
}
