/*
 * Finds an entry in a tag text and reads or replaces its value. Reading and writing share one
 * search, which gives the start, the length and whether a closing bracket was found, so both work
 * on the same occurrence of a key. Nothing is kept between calls: the tag is scanned again each
 * time.
 */
#include "Etiquetas.h"

#include "listing/TextoNumero.h"
#include "support/Aviso.h"

namespace {
struct Corchetes {
    QChar abre;
    QChar cierra;
};

// A pair given by the caller wins, even for "+". A text of fewer than two characters counts as no
// pair.
Corchetes CorchetesDe(const QString &clave, const QString &corchetes)
{
    if (corchetes.size() >= 2)
        return {corchetes.at(0), corchetes.at(1)};
    if (clave == u"+")
        return {u'[', u']'};
    return {u'(', u')'};
}

// Start (0-based) of the entry's value and its length, or nothing when absent.
struct Tramo {
    // -1 means absent. A found value starts at 2 or later, behind its key and bracket.
    qsizetype inicio = -1;
    qsizetype largo = 0;
    bool cerrado = false;
};

Tramo BuscarEntrada(const QString &tag, const QString &clave, const QString &corchetes)
{
    const Corchetes c = CorchetesDe(clave, corchetes);
    const qsizetype p = tag.indexOf(clave + c.abre);
    if (clave.isEmpty() || p < 0)
        return {};
    // In "T(F) L(10)" the key L is found at 5, so the value starts at 7; the bracket at 9 makes it
    // 2 long.
    const qsizetype inicio = p + clave.size() + 1;
    const qsizetype q = tag.indexOf(c.cierra, inicio);
    // An unclosed value runs to the end of the tag.
    if (q < 0)
        return {inicio, tag.size() - inicio, false};
    return {inicio, q - inicio, true};
}

void AvisarObligatorio(const QString &tag, const QString &clave)
{
    QString nombre;
    if (clave == u"A")
        nombre = QStringLiteral("(A) Ajuste");
    else if (clave == u"T")
        nombre = QStringLiteral("(T) Tipo");
    else if (clave == u"L")
        nombre = QStringLiteral("(L) Longitud");
    else
        return;
    Aviso::Avisar(QStringLiteral(" No encontrado dato TAG obligatorio ") + nombre + QStringLiteral(" en ") +
                      tag,
                  QString(), Aviso::Icono::Stop);
}
} // namespace

QString LeerTag(const QString &tag, const QString &clave, const QString &corchetes)
{
    const Tramo t = BuscarEntrada(tag, clave, corchetes);
    if (t.inicio < 0) {
        AvisarObligatorio(tag, clave);
        return QString();
    }
    // Present but empty is an empty, non-null text.
    return t.largo > 0 ? tag.mid(t.inicio, t.largo) : QStringLiteral("");
}

QString PonerTag(const QString &tag, const QString &clave, const QString &valor, const QString &corchetes)
{
    const Corchetes c = CorchetesDe(clave, corchetes);
    const Tramo t = BuscarEntrada(tag, clave, corchetes);
    // The search is called directly and not through LeerTag, so adding a missing T, A or L raises
    // no notice.
    if (t.inicio < 0)
        return tag + u' ' + clave + c.abre + valor + c.cierra;
    // The rest of a closed entry begins with its own closing bracket. An unclosed value took the
    // whole end of the tag, so only the bracket is added.
    const QString resto = t.cerrado ? tag.mid(t.inicio + t.largo) : QString(c.cierra);
    return tag.left(t.inicio) + valor + resto;
}

qsizetype EnteroDe(const QString &texto)
{
    // The division drops the fraction and does not round.
    return qsizetype(TextoNumero::LeerNumero(texto).Diezmilesimas() / Decimal::Escala);
}

qsizetype LeerTagEntero(const QString &tag, const QString &clave)
{
    // A missing entry is read as 0, after the notice when the key is a required one.
    return EnteroDe(LeerTag(tag, clave));
}
