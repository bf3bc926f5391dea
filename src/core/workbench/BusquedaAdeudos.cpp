/*
 * Matches typed words against debit records byte by byte, with both sides folded through one
 * 256-entry table. The constructor folds and splits the text once; Buscar then passes each line to
 * Coincide, which needs every word to be found in a text field or at the start of the amount,
 * unless the whole text without blanks is in the account.
 */
#include "BusquedaAdeudos.h"
#include "RegistroQ19.h"
#include "support/Cp1252.h"

#include <QString>
#include <array>

namespace Q19 {
namespace {
// Each Windows-1252 byte to its folded byte: the letter without accent, lower case.
std::array<char, 256> TablaPlegado()
{
    std::array<char, 256> t{};
    for (int b = 0; b < 256; ++b) {
        // Decomposition splits an accented letter into its base and its marks, and only the base
        // is kept: "É" becomes "E" and then "e".
        const QString c = QString(Cp1252::Caracter(uchar(b))).normalized(QString::NormalizationForm_D);
        const QChar base = c.isEmpty() ? QChar(u' ') : c.at(0).toCaseFolded();
        // A base outside ASCII has no one-byte plain form here, so the byte stands for itself.
        t[size_t(b)] = base.unicode() < 0x80 ? char(base.unicode()) : char(b);
    }
    return t;
}

const std::array<char, 256> &Plegado()
{
    static const std::array<char, 256> tabla = TablaPlegado();
    return tabla;
}

// Whether the folded word appears in the bytes, compared through the table.
bool Contiene(QByteArrayView campo, const QByteArray &palabra)
{
    const std::array<char, 256> &t = Plegado();
    const qsizetype m = palabra.size();
    // The word must not be empty. The constructor drops empty words, and m_sinBlancos is passed
    // only when there are at least two words.
    const char primera = palabra.at(0);
    for (qsizetype i = 0; i + m <= campo.size(); ++i) {
        if (t[uchar(campo[i])] != primera)
            continue;
        qsizetype j = 1;
        while (j < m && t[uchar(campo[i + j])] == palabra[j])
            ++j;
        if (j == m)
            return true;
    }
    return false;
}

// The amount as it is read without thousands marks ("1234,56"). A word finds the
// amounts it begins, its own marks taken out, so "1.234,56" and "1234" find it and
// "45,00" does not find 145,00.
QByteArray ImporteLeido(QByteArrayView cifras)
{
    qsizetype i = 0;
    // Leading zeros go, but three digits stay so that the cents keep a zero before the comma:
    // "0000000005" becomes "005" and then "0,05".
    while (i + 3 < cifras.size() && cifras[i] == '0')
        ++i;
    QByteArray t = cifras.sliced(i).toByteArray();
    if (t.size() < 3)
        return t;
    t.insert(t.size() - 2, ',');
    return t;
}

bool PalabraEnAdeudo(const QByteArray &r, const QByteArray &palabra)
{
    for (const Campo c : {R03::NombreDeudor, R03::Referencia, R03::RefMandato, R03::CuentaDeudor})
        if (Contiene(Ver(r, c), palabra))
            return true;
    if (palabra.contains(',') || palabra.contains('.')) {
        QByteArray sinMarcas = palabra;
        sinMarcas.replace('.', QByteArray());
        // "1.234,56" is compared as "1234,56". A word made only of points ends up empty, and every
        // amount starts with an empty text, so it is refused here.
        return !sinMarcas.isEmpty() && ImporteLeido(Ver(r, R03::Importe)).startsWith(sinMarcas);
    }
    return ImporteLeido(Ver(r, R03::Importe)).startsWith(palabra);
}
} // namespace

QByteArray PlegarTexto(QStringView texto)
{
    const QByteArray bytes = Cp1252::Codificar(texto);
    QByteArray p(bytes.size(), Qt::Uninitialized);
    const std::array<char, 256> &t = Plegado();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        p[i] = t[uchar(bytes[i])];
    return p;
}

BusquedaAdeudos::BusquedaAdeudos(QStringView texto)
{
    const QByteArray plegado = PlegarTexto(texto.trimmed());
    // Several blanks in a row give empty pieces, which are left out.
    for (const QByteArray &p : plegado.split(' '))
        if (!p.isEmpty())
            m_palabras.append(p);
    m_sinBlancos = plegado;
    m_sinBlancos.replace(' ', QByteArray());
}

std::vector<qsizetype> BusquedaAdeudos::Buscar(const QByteArrayList &lineas) const
{
    std::vector<qsizetype> filas;
    for (qsizetype i = 0; i < lineas.size(); ++i)
        if (Coincide(lineas.at(i)))
            filas.push_back(i);
    return filas;
}

bool BusquedaAdeudos::Coincide(const QByteArray &r) const
{
    if (!EsTipo03(r))
        return false;
    // An IBAN typed in blocks is tried as one piece: "ES12 3456" is looked for as "es123456". A
    // single word needs no such try, as the loop below already searches the account.
    if (m_palabras.size() > 1 && Contiene(Ver(r, R03::CuentaDeudor), m_sinBlancos))
        return true;
    // With no words the loop is skipped and every debit matches.
    for (const QByteArray &p : m_palabras)
        if (!PalabraEnAdeudo(r, p))
            return false;
    return true;
}
} // namespace Q19
