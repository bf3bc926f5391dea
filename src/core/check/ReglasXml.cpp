#include "ReglasXml.h"
#include "Familias.h"
#include "export/CamposPain008.h"
#include "export/DireccionPain008.h"
#include "sepa/Bic.h"
#include "sepa/Iban.h"
#include "sepa/SEPA.h"

#include <algorithm>
#include <array>

namespace Q19::Reglas {
namespace {
// The test as a table of the 256 bytes: every byte of every identifier comes here.
// (strchr also finds the text's own end, so a NUL byte counts as taken.)
constexpr std::array<bool, 256> JuegoSepaXml = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[size_t(c)] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == 0;
    for (const char *p = "/-?:().,'+ "; *p; ++p)
        t[static_cast<unsigned char>(*p)] = true;
    return t;
}();
bool EnJuegoSepa(char c)
{
    return JuegoSepaXml[static_cast<unsigned char>(c)];
}

QString Caracter(char b)
{
    const unsigned char u = static_cast<unsigned char>(b);
    if (u < 0x20 || u == 0x7F)
        return QStringLiteral("0x%1").arg(u, 2, 16, QLatin1Char('0')).toUpper().replace(u'X', u'x');
    return Cp1252::Caracter(u);
}

// An identifier travels as it stands: every character must be one SEPA takes.
void Identificador(const Registro &r, Campo c, const char *nombre, Informe &inf)
{
    const QByteArrayView v = Recortado(r.campo(c));
    if (v.isEmpty())
        return;
    // Nearly every identifier is clean: no text is made for it.
    if (v.front() != ' ' && std::all_of(v.begin(), v.end(), EnJuegoSepa))
        return;
    QStringList fuera;
    for (char b : v)
        if (!EnJuegoSepa(b) && !fuera.contains(Caracter(b)))
            fuera.append(Caracter(b));
    const QString campo = QStringLiteral("%1 «%2»").arg(QString::fromUtf8(nombre), Mostrar(v));
    if (fuera.size() == 1)
        inf.Anotar(r, c,
                   QStringLiteral("%1: el carácter «%2» no se admite en SEPA").arg(campo, fuera.first()));
    else if (fuera.size() > 1)
        inf.Anotar(r, c,
                   QStringLiteral("%1: los caracteres «%2» no se admiten en SEPA")
                       .arg(campo, fuera.join(QStringLiteral("», «"))));
    else if (v.front() == ' ')
        inf.Anotar(r, c, QStringLiteral("%1: empieza por un blanco").arg(campo));
}

// References and mandates: no "/" at either end, no "//" inside.
void Barras(const Registro &r, Campo c, const char *nombre, Informe &inf)
{
    const QByteArrayView v = Recortado(r.campo(c));
    if (v.isEmpty() || (!v.startsWith('/') && !v.endsWith('/') && !QByteArrayView(v).contains("//")))
        return;
    inf.Anotar(r, c,
               QStringLiteral("%1 «%2»: no puede empezar ni acabar por «/» ni llevar «//»")
                   .arg(QString::fromUtf8(nombre), Mostrar(v)));
}

// Every identifier the table has for a record type, each field once: looked up in
// the table once per type, not for every debit.
void Identificadores(const Registro &r, const char *tipo, Informe &inf)
{
    static const auto deTipo = [](const char *t) {
        QList<const CampoPain008 *> campos;
        QList<qsizetype> vistos;
        for (const CampoPain008 &c : TablaPain008()) {
            if (c.valor != ValorPain008::Identificador || std::strcmp(c.registro, t) != 0 ||
                vistos.contains(c.campo.inicio))
                continue;
            vistos.append(c.campo.inicio);
            campos.append(&c);
        }
        return campos;
    };
    static const QList<const CampoPain008 *> de01 = deTipo("01"), de02 = deTipo("02"), de03 = deTipo("03");
    const QList<const CampoPain008 *> &campos = tipo[1] == '1' ? de01 : tipo[1] == '2' ? de02 : de03;
    for (const CampoPain008 *c : campos)
        Identificador(r, c->campo, c->nombre, inf);
}

// A name that is blank, or that nothing of would be left once reduced to the SEPA set.
void Nombre(const Registro &r, Campo c, const char *falta, Informe &inf)
{
    // A letter or digit of the plain set stays whatever the reduction does.
    const QByteArrayView v = r.campo(c);
    if (std::any_of(v.begin(), v.end(), [](char x) {
            return (x >= 'A' && x <= 'Z') || (x >= 'a' && x <= 'z') || (x >= '0' && x <= '9');
        }))
        return;
    if (SEPA::TextoReducido(Texto(r.campo(c))).trimmed().isEmpty())
        inf.Anotar(r, c, QString::fromUtf8(falta));
}

// Codes of the ISO lists: four capital letters, or blank.
void Codigo(const Registro &r, Campo c, const char *nombre, Informe &inf)
{
    const QByteArrayView v = r.campo(c);
    if (EsBlanco(v) ||
        (v.size() == 4 && std::all_of(v.begin(), v.end(), [](char x) { return x >= 'A' && x <= 'Z'; })))
        return;
    inf.Anotar(r, c,
               QStringLiteral("%1 «%2»: deben ser cuatro letras mayúsculas")
                   .arg(QString::fromUtf8(nombre), Mostrar(Recortado(v))));
}

void Registro01(const Registro &r, Informe &inf)
{
    Identificadores(r, "01", inf);
    Identificador(r, R01::IdFichero, Pain008::MsgId.nombre, inf);
    Nombre(r, R01::NombrePresentador, "falta el nombre del presentador", inf);
}

// SEPA countries outside the European Economic Area: there a debtor's address is
// required.
bool FueraEee(QByteArrayView pais)
{
    static constexpr char Paises[] = "CHGBMCSMVAADGIJEGGIMPM"; // two letters each
    if (pais.size() != 2)
        return false;
    for (size_t i = 0; i + 1 < sizeof Paises; i += 2)
        if (pais[0] == Paises[i] && pais[1] == Paises[i + 1])
            return true;
    return false;
}

DireccionPain008 DireccionDe(const Registro &r, Campo lineas, Campo pais)
{
    return DireccionDeRegistro(r.bytes(), lineas, pais);
}

void Poblacion(const Registro &r, const DireccionPain008 &d, Campo lineas, const char *quien, Informe &inf)
{
    if (d.poblacion.size() > LargoPoblacion)
        inf.Anotar(r, lineas,
                   QStringLiteral("dirección del %1: la población «%2» pasa de %3 caracteres")
                       .arg(QString::fromUtf8(quien), d.poblacion)
                       .arg(LargoPoblacion));
}

void Registro02(const Registro &r, Informe &inf)
{
    Identificadores(r, "02", inf);
    Nombre(r, R02::NombreAcreedor, "falta el nombre del acreedor", inf);
    Poblacion(r, DireccionDe(r, DireccionAcreedor, R02::Pais), DireccionAcreedor, "acreedor", inf);
}

void IdentificacionDeudor(const Registro &r, Informe &inf)
{
    const QByteArrayView id = Recortado(r.campo(R03::IdDeudor));
    const QByteArrayView id2 = Recortado(r.campo(R03::IdDeudor2));
    if (id.isEmpty() && id2.isEmpty())
        return;
    const QByteArrayView tipo = r.campo(R03::TipoId);
    if (id.isEmpty())
        inf.Anotar(r, R03::IdDeudor,
                   QStringLiteral("identificación del deudor: falta la primera y hay segunda «%1»")
                       .arg(Mostrar(id2)));
    if (EsBlanco(tipo))
        inf.Anotar(
            r, R03::TipoId,
            QStringLiteral("identificación del deudor «%1»: falta su tipo, 1 (organización) o 2 (persona)")
                .arg(Mostrar(id.isEmpty() ? id2 : id)));
    else if (tipo != QByteArrayView("1") && tipo != QByteArrayView("2"))
        inf.Anotar(
            r, R03::TipoId,
            QStringLiteral("tipo de identificación del deudor «%1»: debe ser 1 (organización) o 2 (persona)")
                .arg(Mostrar(tipo)));
    if (id.size() > 35)
        inf.Anotar(r, R03::IdDeudor,
                   QStringLiteral("identificación del deudor «%1»: pasa de 35 caracteres").arg(Mostrar(id)));
}

void Bic(const Registro &r, Informe &inf)
{
    // The check's BIC rule speaks of length and form; the schema's pattern also
    // refuses a 0 or 1 as the location's first character and an O as its second.
    // Past the BIC rule ([A-Z]{6}[A-Z0-9]{2}([A-Z0-9]{3})?) the schema's pattern
    // ^[A-Z]{6}[A-Z2-9][A-NP-Z0-9]([A-Z0-9]{3})?$ asks only this of the two places.
    const QByteArrayView v = Recortado(r.campo(R03::Bic));
    if (v.isEmpty() || SEPA::ComprobarBic(v) != SEPA::ErrorBic::Ninguno ||
        (v[6] != '0' && v[6] != '1' && v[7] != 'O'))
        return;
    inf.Anotar(
        r, R03::Bic,
        QStringLiteral("BIC %1: los bancos no lo admiten (el código de localidad no puede empezar por 0 "
                       "ni por 1, ni tener O como segundo carácter)")
            .arg(Mostrar(v)));
}

void CuentaDeudor(const Registro &r, Informe &inf)
{
    // Type "A" accounts have the full IBAN rule; the others go out as an IBAN too.
    const QByteArrayView tipo = r.campo(R03::TipoCuenta);
    if (tipo == QByteArrayView("A"))
        return;
    const QByteArrayView v = Recortado(r.campo(R03::CuentaDeudor));
    const SEPA::ErrorIban e = SEPA::ComprobarIban(v);
    if (e == SEPA::ErrorIban::Control || e == SEPA::ErrorIban::ControlNacional)
        inf.Anotar(
            r, R03::CuentaDeudor,
            QStringLiteral("%1: dígitos de control incorrectos").arg(SEPA::IbanTexto(Mostrar(v), false)));
}

void Direccion(const Registro &r, Informe &inf)
{
    QByteArrayView pais = Recortado(r.campo(R03::Pais));
    if (pais.isEmpty())
        pais = r.campo(R03::CuentaDeudor).first(std::min<qsizetype>(2, r.campo(R03::CuentaDeudor).size()));
    // No address: no town to be too long, and within the EEA none is asked for.
    if (EsBlanco(r.campo(DireccionDeudor)) && !FueraEee(pais))
        return;
    const DireccionPain008 d = DireccionDe(r, DireccionDeudor, R03::Pais);
    Poblacion(r, d, DireccionDeudor, "deudor", inf);
    if (FueraEee(pais) && !d.completa())
        inf.Anotar(
            r, DireccionDeudor,
            QStringLiteral("deudor «%1» de %2: su dirección es obligatoria, con país y una línea de código "
                           "postal y población")
                .arg(Mostrar(Recortado(r.campo(R03::NombreDeudor))), Mostrar(pais)));
}

void Registro03(const Registro &r, Informe &inf)
{
    Identificadores(r, "03", inf);
    Barras(r, R03::Referencia, Pain008::EndToEndId.nombre, inf);
    Barras(r, R03::RefMandato, Pain008::MndtId.nombre, inf);
    Codigo(r, R03::Categoria, Pain008::CtgyPurp.nombre, inf);
    Codigo(r, R03::Proposito, Pain008::Purp.nombre, inf);
    IdentificacionDeudor(r, inf);
    Bic(r, inf);
    CuentaDeudor(r, inf);
    Direccion(r, inf);
}
} // namespace

bool EsTextoReducido(const Hallazgo &h)
{
    if (h.gravedad != Gravedad::Aviso || !h.texto.contains(QStringLiteral("fuera del juego SEPA")))
        return false;
    for (const CampoPain008 &c : TablaPain008()) {
        if (!c.registro || h.tipo != QLatin1StringView(c.registro))
            continue;
        const bool texto = c.valor == ValorPain008::Texto || c.valor == ValorPain008::Poblacion ||
                           c.valor == ValorPain008::LineaDireccion || c.valor == ValorPain008::CodigoPostal;
        if (texto && h.campo.inicio >= c.campo.inicio && h.campo.inicio < c.campo.inicio + c.campo.largo)
            return true;
    }
    return false;
}

Familia FamiliaXml()
{
    return {{
                {"01", Gravedad::Error, Registro01},
                {"02", Gravedad::Error, Registro02},
                {"03", Gravedad::Error, Registro03},
            },
            {},
            {}};
}
} // namespace Q19::Reglas
