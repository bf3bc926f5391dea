/*
 * Splits free address lines into postal code, town and remaining lines, and puts them back
 * together. Estructurar() takes at most one line as code and town, judged by Corte() and
 * EsCodigoPostal(). DireccionDeRegistro() cuts and cleans the lines of a record before handing
 * them over, and LineasDeDireccion() goes the other way.
 */
#include "DireccionPain008.h"
#include "sepa/SEPA.h"

namespace Q19 {
namespace {
bool EsCodigoPostal(QStringView c, bool espanol)
{
    if (espanol)
        return c.size() == 5 && std::all_of(c.begin(), c.end(), [](QChar x) { return x.isDigit(); });
    if (c.size() < 3 || c.size() > 10)
        return false;
    bool cifra = false;
    for (QChar x : c) {
        if (x >= u'0' && x <= u'9')
            cifra = true;
        else if (!(x >= u'A' && x <= u'Z') && x != u'-')
            return false;
    }
    // Without this a street in capitals would pass abroad: "GRAN VIA 3" would give the code
    // "GRAN".
    return cifra;
}

// Where the line splits into code and town, or -1.
qsizetype Corte(const QString &linea, bool espanol)
{
    const qsizetype blanco = linea.indexOf(u' ');
    if (blanco <= 0 || !EsCodigoPostal(QStringView(linea).first(blanco), espanol))
        return -1;
    // "28013 MADRID" gives 5, the length of the code; a code with nothing after it tells no town
    // and gives -1.
    return linea.mid(blanco).trimmed().isEmpty() ? -1 : blanco;
}
} // namespace

DireccionPain008 Estructurar(const QStringList &lineas, const QString &pais)
{
    DireccionPain008 d;
    d.pais = pais;
    const bool espanol = pais.isEmpty() || pais == u"ES";
    // The town is looked for below the street first: "14 CALLE X" is no code and town.
    qsizetype ciudad = -1;
    for (qsizetype i : {1, 2, 0}) {
        if (i < lineas.size() && Corte(lineas.at(i), espanol) > 0) {
            ciudad = i;
            break;
        }
    }
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const QString &l = lineas.at(i);
        if (i == ciudad) {
            const qsizetype c = Corte(l, espanol);
            d.codigoPostal = l.left(c);
            d.poblacion = l.mid(c).trimmed();
        } else if (!l.isEmpty() && d.lineas.size() < 2) {
            d.lineas.append(l);
        }
    }
    return d;
}

DireccionPain008 DireccionDeRegistro(const QByteArray &registro, Campo lineas, Campo pais)
{
    const QString todo = Leer(registro, lineas);
    QStringList l;
    for (const QString &x : {todo.mid(0, 50), todo.mid(50, 50), todo.mid(100, 40)})
        l.append(SEPA::TextoReducido(x.trimmed()).trimmed());
    return Estructurar(l, Leer(registro, pais).trimmed());
}

QStringList LineasDeDireccion(const DireccionPain008 &d)
{
    QStringList l;
    // value() gives an empty string past the end, so three lines come out whatever d holds.
    l.append(d.lineas.value(0));
    l.append(d.poblacion.isEmpty() ? QString() : QString(d.codigoPostal + u' ' + d.poblacion).trimmed());
    l.append(d.lineas.value(1));
    return l;
}
} // namespace Q19
