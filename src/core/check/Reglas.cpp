#include "Reglas.h"
#include "ReglasEsquema.h"
#include "listing/TextoNumero.h"
#include "sepa/Bic.h"
#include "sepa/IdAcreedor.h"
#include "sepa/Iban.h"
#include "sepa/SEPA.h"
#include "support/Cp1252.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

namespace Q19::Reglas {
// ---- helpers -------------------------------------------------------------------

QByteArrayView Campo_(QByteArrayView linea, Campo c)
{
    const qsizetype desde = c.inicio - 1;
    if (desde >= linea.size())
        return {};
    return linea.sliced(desde, std::min(c.largo, linea.size() - desde));
}

QString Texto(QByteArrayView bytes)
{
    while (!bytes.isEmpty() && bytes.back() == ' ')
        bytes.chop(1);
    return Cp1252::Decodificar(bytes.toByteArray());
}

QString Importe(qint64 centimos)
{
    return FormatoImporte(Decimal::DesdeCentimos(centimos));
}

QDate LeerFecha(QByteArrayView f)
{
    if (f.size() != 8)
        return {};
    int v[3] = {0, 0, 0};
    for (qsizetype i = 0; i < 8; ++i) {
        if (f[i] < '0' || f[i] > '9')
            return {};
        int &parte = v[i < 4 ? 0 : i < 6 ? 1 : 2];
        parte = parte * 10 + (f[i] - '0');
    }
    return QDate(v[0], v[1], v[2]);
}

qint64 NumeroFecha(QByteArrayView f)
{
    const QDate d = LeerFecha(f);
    return d.isValid() ? d.year() * 10000LL + d.month() * 100 + d.day() : -1;
}

QString Fecha(QByteArrayView f)
{
    const QDate d = LeerFecha(f);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : Texto(f);
}

QByteArrayView Registro::campo(Campo c) const
{
    return Campo_(bytes(), c);
}
QString Registro::texto(Campo c) const
{
    return Texto(campo(c));
}
QByteArrayView Registro::grupo() const
{
    const qsizetype g = m_fuente.grupo;
    return g < 0 ? QByteArrayView() : QByteArrayView(m_fuente.lineas().at(g));
}
QByteArrayView Registro::cabecera() const
{
    return m_fuente.primer01 < 0 ? QByteArrayView() : QByteArrayView(m_fuente.lineas().at(m_fuente.primer01));
}

void Informe::Anotar(qsizetype indice, Campo campo, const QString &texto)
{
    const QByteArray &l = m_fuente->lineas().at(indice);
    Hallazgo h;
    h.fichero = m_fuente->fuente->fichero;
    h.linea = indice + 1;
    if (l.size() >= 2)
        h.tipo = Cp1252::Decodificar(l.left(2));
    h.campo = campo;
    h.gravedad = m_gravedad;
    h.texto = texto;
    m_porFuente[m_fuente->numero].append(h);
}

void Informe::AnotarFichero(const QString &texto)
{
    Hallazgo h;
    h.fichero = m_fuente->fuente->fichero;
    h.gravedad = m_gravedad;
    h.texto = texto;
    m_porFuente[m_fuente->numero].append(h);
}

namespace {
constexpr Campo Registro_{1, 0}; // the whole record

bool EsBlanco(QByteArrayView v)
{
    for (char c : v)
        if (c != ' ')
            return false;
    return true;
}

QByteArrayView Recortado(QByteArrayView v)
{
    while (!v.isEmpty() && v.back() == ' ')
        v.chop(1);
    return v;
}

// A value as the user should read it in a message: control characters shown as "?".
QString Mostrar(QByteArrayView v)
{
    QString t = Texto(v);
    for (QChar &c : t)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
            c = u'?';
    return t;
}

bool EsTipo(QByteArrayView l, const char *tipo)
{
    return l.size() >= 2 && l[0] == tipo[0] && l[1] == tipo[1];
}

bool TipoConocido(QByteArrayView l)
{
    for (const char *t : {"01", "02", "03", "04", "05", "99"})
        if (EsTipo(l, t))
            return true;
    return false;
}

QString NumeroDeLinea(qsizetype indice)
{
    return QString::number(indice + 1);
}

// Digits only, or -1.
qint64 Numero(QByteArrayView v)
{
    if (v.isEmpty())
        return -1;
    qint64 n = 0;
    for (char c : v) {
        if (c < '0' || c > '9' || n > (std::numeric_limits<qint64>::max() - 9) / 10)
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// ---- record rules --------------------------------------------------------------

void Largo(const Registro &r, Informe &inf)
{
    const qsizetype n = r.bytes().size();
    if (n == 0)
        inf.Anotar(r, Registro_, QStringLiteral("línea vacía"));
    else if (n != LargoRegistro)
        inf.Anotar(r, Registro_, QStringLiteral("el registro tiene %1 caracteres; debe tener 600").arg(n));
}

void TipoDesconocido(const Registro &r, Informe &inf)
{
    if (!r.bytes().isEmpty() && !TipoConocido(r.bytes()))
        inf.Anotar(r, Tipo, QStringLiteral("tipo de registro desconocido: %1").arg(Mostrar(r.campo(Tipo))));
}

void IdentificadorAt02(const Registro &r, Campo c, const QString &nombre, Informe &inf)
{
    const QByteArrayView v = Recortado(r.campo(c));
    if (v.isEmpty()) {
        inf.Anotar(r, c, QStringLiteral("falta el %1").arg(nombre));
        return;
    }
    const QString id = Texto(v);
    QString problema;
    switch (SEPA::ComprobarIdAcreedor(id)) {
    case SEPA::ErrorIdAcreedor::Ninguno:
        return;
    case SEPA::ErrorIdAcreedor::Longitud:
        problema = QStringLiteral("incompleto");
        break;
    case SEPA::ErrorIdAcreedor::Caracteres:
        problema = QStringLiteral("caracteres no permitidos");
        break;
    case SEPA::ErrorIdAcreedor::Pais:
        problema = QStringLiteral("no empieza por el código de un país");
        break;
    case SEPA::ErrorIdAcreedor::Control:
        problema = QStringLiteral("dígitos de control incorrectos (deberían ser %1)").arg(SEPA::ControlIdAcreedor(id));
        break;
    }
    inf.Anotar(r, c, QStringLiteral("%1 %2: %3").arg(nombre, Mostrar(v), problema));
}

void IdPresentador(const Registro &r, Informe &inf)
{
    IdentificadorAt02(r, R01::IdPresentador, QStringLiteral("identificador del presentador"), inf);
}
void IdAcreedor(const Registro &r, Informe &inf)
{
    IdentificadorAt02(r, R02::IdAcreedor, QStringLiteral("identificador del acreedor"), inf);
}

// True when the field holds a real date; otherwise says so.
bool FechaReal(const Registro &r, Campo c, const QString &nombre, Informe &inf)
{
    const QByteArrayView v = r.campo(c);
    if (EsBlanco(v)) {
        inf.Anotar(r, c, QStringLiteral("falta la %1").arg(nombre));
        return false;
    }
    if (!LeerFecha(v).isValid()) {
        inf.Anotar(r, c, QStringLiteral("%1 %2: no es una fecha válida").arg(nombre, Mostrar(v)));
        return false;
    }
    return true;
}

void FechaCreacion(const Registro &r, Informe &inf)
{
    FechaReal(r, R01::FechaCreacion, QStringLiteral("fecha de creación"), inf);
}

void FechaCobro(const Registro &r, Informe &inf)
{
    if (!FechaReal(r, R02::FechaCobro, QStringLiteral("fecha de cobro"), inf))
        return;
    const qint64 creacion = r.fuente().creacion;
    if (creacion >= 0 && NumeroFecha(r.campo(R02::FechaCobro)) < creacion)
        inf.Anotar(r, R02::FechaCobro,
                   QStringLiteral("fecha de cobro %1 anterior a la fecha de creación %2")
                       .arg(Fecha(r.campo(R02::FechaCobro)), Fecha(Campo_(r.cabecera(), R01::FechaCreacion))));
}

void CobroPasado(const Registro &r, Informe &inf)
{
    const QDate cobro = LeerFecha(r.campo(R02::FechaCobro));
    const QDate hoy = r.fuente().hoy;
    if (cobro.isValid() && hoy.isValid() && cobro < hoy)
        inf.Anotar(r, R02::FechaCobro,
                   QStringLiteral("fecha de cobro %1 anterior a hoy (%2)")
                       .arg(Fecha(r.campo(R02::FechaCobro)), hoy.toString(QStringLiteral("dd/MM/yyyy"))));
}

void FechaFirma(const Registro &r, Informe &inf)
{
    if (!FechaReal(r, R03::FechaFirma, QStringLiteral("fecha de firma del mandato"), inf))
        return;
    // A real date is eight digits, so its digits compare as the dates do.
    const qint64 cobro = r.fuente().cobroGrupo;
    if (cobro >= 0 && QByteArrayView(r.campo(R03::FechaFirma)).toLongLong() > cobro)
        inf.Anotar(r, R03::FechaFirma,
                   QStringLiteral("fecha de firma del mandato %1 posterior a la fecha de cobro %2")
                       .arg(Fecha(r.campo(R03::FechaFirma)), Fecha(Campo_(r.grupo(), R02::FechaCobro))));
}

void Iban(const Registro &r, Campo c, const QString &falta, Informe &inf)
{
    const QByteArrayView v = Recortado(r.campo(c));
    if (v.isEmpty()) {
        inf.Anotar(r, c, falta);
        return;
    }
    const SEPA::ErrorIban error = SEPA::ComprobarIban(v);
    if (error == SEPA::ErrorIban::Ninguno)
        return;
    const QString iban = Texto(v);
    QString problema;
    switch (error) {
    case SEPA::ErrorIban::Ninguno:
        return;
    case SEPA::ErrorIban::Caracteres:
        problema = QStringLiteral("caracteres no permitidos (solo letras mayúsculas y cifras, sin blancos)");
        break;
    case SEPA::ErrorIban::Pais:
        problema = QStringLiteral("el país %1 no está en la zona SEPA").arg(Mostrar(v.first(std::min<qsizetype>(2, v.size()))));
        break;
    case SEPA::ErrorIban::Longitud:
        problema = QStringLiteral("tiene %1 caracteres; en %2 deben ser %3")
                       .arg(iban.size())
                       .arg(iban.first(2))
                       .arg(SEPA::BuscarPaisIban(iban.first(2))->largo);
        break;
    case SEPA::ErrorIban::Formato:
        problema = QStringLiteral("formato de cuenta incorrecto para %1").arg(iban.first(2));
        break;
    case SEPA::ErrorIban::Control:
        problema = QStringLiteral("dígitos de control incorrectos");
        break;
    case SEPA::ErrorIban::ControlNacional:
        problema = QStringLiteral("dígitos de control de la cuenta incorrectos");
        break;
    }
    inf.Anotar(r, c, QStringLiteral("%1: %2").arg(SEPA::IbanTexto(Mostrar(v), false), problema));
}

void CuentaAcreedor(const Registro &r, Informe &inf)
{
    Iban(r, R02::CuentaAcreedor, QStringLiteral("falta el IBAN del acreedor"), inf);
}

bool CuentaIban(const Registro &r)
{
    return r.campo(R03::TipoCuenta) == QByteArrayView("A");
}

void CuentaDeudor(const Registro &r, Informe &inf)
{
    if (CuentaIban(r))
        Iban(r, R03::CuentaDeudor, QStringLiteral("falta el IBAN del deudor"), inf);
}

void Bic(const Registro &r, Informe &inf)
{
    const QByteArrayView v = Recortado(r.campo(R03::Bic));
    if (v.isEmpty())
        return;
    switch (SEPA::ComprobarBic(v)) {
    case SEPA::ErrorBic::Ninguno:
        return;
    case SEPA::ErrorBic::Longitud:
        inf.Anotar(r, R03::Bic, QStringLiteral("BIC %1: debe tener 8 u 11 caracteres").arg(Mostrar(v)));
        return;
    case SEPA::ErrorBic::Formato:
        inf.Anotar(r, R03::Bic,
                   QStringLiteral("BIC %1: formato incorrecto (4 letras de entidad, 2 de país, 2 letras o "
                                  "cifras de localidad y, si acaso, 3 de sucursal, en mayúsculas)")
                       .arg(Mostrar(v)));
        return;
    }
}

void PaisBicIban(const Registro &r, Informe &inf)
{
    const QByteArrayView bic = Recortado(r.campo(R03::Bic));
    const QByteArrayView iban = r.campo(R03::CuentaDeudor);
    const auto letra = [](char c) { return c >= 'A' && c <= 'Z'; };
    if (!CuentaIban(r) || bic.isEmpty() || SEPA::ComprobarBic(bic) != SEPA::ErrorBic::Ninguno || iban.size() < 2 ||
        !letra(iban[0]) || !letra(iban[1]))
        return;
    if (bic.sliced(4, 2) != iban.first(2))
        inf.Anotar(r, R03::Bic,
                   QStringLiteral("BIC %1 de %2 y cuenta de %3")
                       .arg(Mostrar(bic), Mostrar(bic.sliced(4, 2)), Mostrar(iban.first(2))));
}

void ImporteAdeudo(const Registro &r, Informe &inf)
{
    const QByteArrayView v = r.campo(R03::Importe);
    const qint64 n = v.size() == R03::Importe.largo ? Numero(v) : -1;
    if (n < 0)
        inf.Anotar(r, R03::Importe, QStringLiteral("importe «%1»: deben ser once cifras").arg(Mostrar(v)));
    else if (n == 0)
        inf.Anotar(r, R03::Importe, QStringLiteral("importe 0,00: debe ser mayor que cero"));
}

void Secuencia(const Registro &r, Informe &inf)
{
    const QByteArrayView v = r.campo(R03::TipoSecuencia);
    for (const char *s : {"FRST", "RCUR", "OOFF", "FNAL"})
        if (v == QByteArrayView(s))
            return;
    inf.Anotar(r, R03::TipoSecuencia,
               QStringLiteral("tipo de secuencia «%1»: debe ser FRST, RCUR, OOFF o FNAL").arg(Mostrar(v)));
}

void NoBlanco(const Registro &r, Campo c, const char *falta, Informe &inf)
{
    if (EsBlanco(r.campo(c)))
        inf.Anotar(r, c, QString::fromUtf8(falta));
}
void Referencia(const Registro &r, Informe &inf)
{
    NoBlanco(r, R03::Referencia, "falta la referencia del adeudo", inf);
}
void Mandato(const Registro &r, Informe &inf)
{
    NoBlanco(r, R03::RefMandato, "falta la referencia del mandato", inf);
}
void NombreDeudor(const Registro &r, Informe &inf)
{
    NoBlanco(r, R03::NombreDeudor, "falta el nombre del deudor", inf);
}

struct CampoTexto {
    Campo campo;
    const char *nombre;
};

// Which bytes of Windows-1252 are in the SEPA character set.
constexpr std::array<bool, 256> JuegoSepa = [] {
    std::array<bool, 256> t{};
    for (const char16_t *p = SEPA::CaracteresSEPA; *p; ++p)
        t[static_cast<unsigned char>(*p)] = true;
    return t;
}();

#if defined(__GNUC__)
// Sixteen bytes at a time: every text field of every debit is scanned. Signed, so
// that the compares are single instructions: bytes from 0x80 are negative and fail
// every range below.
using Bytes16 = signed char __attribute__((vector_size(16)));
bool TodoSepa(QByteArrayView v)
{
    const char *p = v.data();
    const qsizetype n = v.size();
    qsizetype i = 0;
    for (; i + 16 <= n; i += 16) {
        Bytes16 c;
        std::memcpy(&c, p + i, 16);
        // A-Z, a-z, 0-9 and ' ( ) + , - . / : (0x27-0x3A without *), blank and ?
        const auto bien = ((c >= 'A') & (c <= 'Z')) | ((c >= 'a') & (c <= 'z')) |
                          (((c >= 0x27) & (c <= 0x3A)) & (c != '*')) | (c == ' ') | (c == '?');
        unsigned long long partes[2];
        std::memcpy(partes, &bien, 16);
        if ((partes[0] & partes[1]) != ~0ULL)
            return false;
    }
    for (; i < n; ++i)
        if (!JuegoSepa[static_cast<unsigned char>(p[i])])
            return false;
    return true;
}
#else
bool TodoSepa(QByteArrayView v)
{
    for (char b : v)
        if (!JuegoSepa[static_cast<unsigned char>(b)])
            return false;
    return true;
}
#endif

void CaracteresSepa(const Registro &r, const CampoTexto *campos, qsizetype n, Informe &inf)
{
    for (qsizetype k = 0; k < n; ++k) {
        const QByteArrayView v = r.campo(campos[k].campo);
        // Most fields are clean: look for a first stranger before building any text.
        if (TodoSepa(v))
            continue;
        QString fuera;
        for (char b : v) {
            const unsigned char u = static_cast<unsigned char>(b);
            if (JuegoSepa[u])
                continue;
            const QChar c = Cp1252::Caracter(u);
            const QString nombre = c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0)
                                       ? QStringLiteral("0x") + QStringLiteral("%1").arg(u, 2, 16, QLatin1Char('0')).toUpper()
                                       : QString(c);
            if (!fuera.split(u' ').contains(nombre))
                fuera += (fuera.isEmpty() ? QString() : QStringLiteral(" ")) + nombre;
        }
        if (!fuera.isEmpty())
            inf.Anotar(r, campos[k].campo,
                       QStringLiteral("%1 %2: caracteres fuera del juego SEPA: %3")
                           .arg(QString::fromUtf8(campos[k].nombre), Mostrar(Recortado(v)), fuera));
    }
}

void TextosSepa01(const Registro &r, Informe &inf)
{
    static const CampoTexto campos[] = {{R01::NombrePresentador, "nombre del presentador"}};
    CaracteresSepa(r, campos, std::size(campos), inf);
}
void TextosSepa02(const Registro &r, Informe &inf)
{
    static const CampoTexto campos[] = {{R02::NombreAcreedor, "nombre del acreedor"},
                                        {R02::Direccion1, "dirección del acreedor"},
                                        {R02::Direccion2, "población del acreedor"},
                                        {R02::Direccion3, "provincia del acreedor"}};
    CaracteresSepa(r, campos, std::size(campos), inf);
}
void TextosSepa03(const Registro &r, Informe &inf)
{
    static const CampoTexto campos[] = {{R03::Referencia, "referencia del adeudo"},
                                        {R03::RefMandato, "referencia del mandato"},
                                        {R03::NombreDeudor, "nombre del deudor"},
                                        {R03::Direccion1, "dirección del deudor"},
                                        {R03::Direccion2, "población del deudor"},
                                        {R03::Direccion3, "provincia del deudor"},
                                        {R03::Concepto, "concepto"}};
    CaracteresSepa(r, campos, std::size(campos), inf);
}

void OtroAcreedorOFecha(const Registro &r, Informe &inf)
{
    const Fuente &f = r.fuente();
    if (f.primer02 < 0 || f.primer02 == r.indice())
        return;
    const QByteArrayView primero = f.lineas().at(f.primer02);
    const QByteArrayView id = Recortado(r.campo(R02::IdAcreedor));
    const QByteArrayView idPrimero = Recortado(Campo_(primero, R02::IdAcreedor));
    if (id != idPrimero)
        inf.Anotar(r, R02::IdAcreedor,
                   QStringLiteral("identificador del acreedor %1 distinto del primero, %2 (línea %3)")
                       .arg(Mostrar(id), Mostrar(idPrimero), NumeroDeLinea(f.primer02)));
    const QByteArrayView cobro = r.campo(R02::FechaCobro);
    const QByteArrayView cobroPrimero = Campo_(primero, R02::FechaCobro);
    if (cobro != cobroPrimero)
        inf.Anotar(r, R02::FechaCobro,
                   QStringLiteral("fecha de cobro %1 distinta de la primera, %2 (línea %3)")
                       .arg(Fecha(cobro), Fecha(cobroPrimero), NumeroDeLinea(f.primer02)));
}

// Values seen so far, by the line that holds them: open addressing over a flat array
// of small cells, so 100,000 debits cost no allocation each and the table stays small
// enough for the cache. A line is named by its position counted over all the sources;
// the caller compares keys by reading them back from the lines.
class Vistos {
public:
    explicit Vistos(qsizetype n)
    {
        // A load of at most three quarters: short probes, and a table of 100,000
        // debits that still fits in the cache.
        size_t t = 16;
        while (t < size_t(n) + size_t(n) / 3)
            t *= 2;
        m_celdas.resize(t);
    }
    // The position of the first line with an equal key; or -1, after recording this one.
    template <class Igual> qsizetype Anotar(size_t hash, qsizetype posicion, Igual igual)
    {
        const size_t mascara = m_celdas.size() - 1;
        const quint32 marca = quint32(hash >> 32) | 1; // never 0, which marks a free cell
        for (size_t i = hash & mascara;; i = (i + 1) & mascara) {
            Celda &c = m_celdas[i];
            if (c.marca == 0) {
                c = {marca, quint32(posicion)};
                return -1;
            }
            if (c.marca == marca && igual(qsizetype(c.posicion)))
                return qsizetype(c.posicion);
        }
    }

private:
    struct Celda {
        quint32 marca = 0;
        quint32 posicion = 0;
    };
    std::vector<Celda> m_celdas;
};

size_t Hash(QByteArrayView v)
{
    return std::hash<std::string_view>()(std::string_view(v.data(), size_t(v.size())));
}

// ---- rules that follow the lines -------------------------------------------------

class Estructura : public Recorrido {
public:
    static std::unique_ptr<Recorrido> Crear(qsizetype) { return std::make_unique<Estructura>(); }

    void Empezar(const Fuente &, Informe &) override
    {
        m_grupo = m_acreedor = m_total = -1;
        m_idAcreedor = {};
    }

    void Linea(const Registro &reg, Informe &inf) override
    {
        const qsizetype i = reg.indice();
        const QByteArray &r = reg.bytes();
        if (i == 0 && !EsTipo(r, "01"))
            inf.Anotar(0, Tipo, QStringLiteral("el primer registro debe ser de tipo 01"));
        if (!TipoConocido(r))
            return;
        if (m_total >= 0) {
            inf.Anotar(i, Registro_,
                       QStringLiteral("registro después del total general de la línea %1").arg(NumeroDeLinea(m_total)));
            return;
        }
        const Fuente &f = reg.fuente();
        if (EsTipo(r, "01")) {
            if (i != f.primer01)
                inf.Anotar(i, Registro_, QStringLiteral("registro 01 repetido (el primero está en la línea %1)")
                                              .arg(NumeroDeLinea(f.primer01)));
        } else if (EsTipo(r, "02")) {
            if (m_grupo >= 0)
                FaltaCuatro(i, inf);
            const QByteArrayView id = Recortado(Campo_(r, R02::IdAcreedor));
            if (m_acreedor >= 0 && id != m_idAcreedor)
                FaltaCinco(i, inf);
            if (m_acreedor < 0) {
                m_acreedor = i;
                m_idAcreedor = id;
            }
            m_grupo = i;
        } else if (EsTipo(r, "03")) {
            if (m_grupo < 0)
                inf.Anotar(i, Registro_, QStringLiteral("adeudo fuera de un grupo: le falta delante un registro 02"));
        } else if (EsTipo(r, "04")) {
            if (m_grupo < 0)
                inf.Anotar(i, Registro_, QStringLiteral("registro 04 sin grupo que cerrar"));
            m_grupo = -1;
        } else if (EsTipo(r, "05")) {
            if (m_grupo >= 0)
                FaltaCuatro(i, inf);
            if (m_acreedor < 0)
                inf.Anotar(i, Registro_, QStringLiteral("registro 05 sin acreedor que cerrar"));
            m_acreedor = -1;
        } else if (EsTipo(r, "99")) {
            if (m_grupo >= 0)
                FaltaCuatro(i, inf);
            if (m_acreedor >= 0)
                FaltaCinco(i, inf);
            m_total = i;
        }
    }

    void Terminar(const Fuente &f, Informe &inf) override
    {
        const QByteArrayList &l = f.lineas();
        if (l.isEmpty()) {
            inf.AnotarFichero(QStringLiteral("el fichero no tiene registros"));
            return;
        }
        const qsizetype ultima = l.size() - 1;
        if (m_total < 0) {
            if (m_grupo >= 0)
                FaltaCuatro(ultima, inf);
            if (m_acreedor >= 0)
                FaltaCinco(ultima, inf);
        }
        if (!EsTipo(l.last(), "99"))
            inf.Anotar(ultima, Tipo, QStringLiteral("el último registro debe ser de tipo 99"));
    }

private:
    void FaltaCuatro(qsizetype i, Informe &inf)
    {
        inf.Anotar(i, Registro_,
                   QStringLiteral("falta el registro 04 que cierra el grupo de la línea %1").arg(NumeroDeLinea(m_grupo)));
        m_grupo = -1;
    }
    void FaltaCinco(qsizetype i, Informe &inf)
    {
        inf.Anotar(i, Registro_,
                   QStringLiteral("falta el registro 05 que cierra el acreedor de la línea %1").arg(NumeroDeLinea(m_acreedor)));
        m_acreedor = -1;
    }

    qsizetype m_grupo = -1, m_acreedor = -1, m_total = -1;
    QByteArrayView m_idAcreedor;
};

struct Suma {
    qint64 importe = 0;
    qint64 adeudos = 0;
    qint64 registros = 0;
};

// One total record against what its records add up to.
void CompararTotal(qsizetype i, const QByteArray &r, const char *tipo, const Suma &s, Campo importe, Campo adeudos,
                   Campo registros, const QString &de, Informe &inf)
{
    const struct {
        Campo campo;
        qint64 esperado;
        const char *nombre;
        bool esImporte;
    } partes[] = {{importe, s.importe, "importe", true},
                  {adeudos, s.adeudos, "número de adeudos", false},
                  {registros, s.registros, "número de registros", false}};
    for (const auto &p : partes) {
        const QByteArrayView v = Campo_(r, p.campo);
        const qint64 n = v.size() == p.campo.largo ? Numero(v) : -1;
        const QString nombre = QStringLiteral("%1 del total %2").arg(QString::fromUtf8(p.nombre), QLatin1StringView(tipo));
        if (n < 0)
            inf.Anotar(i, p.campo, QStringLiteral("%1 «%2»: no es un número").arg(nombre, Mostrar(v)));
        else if (n != p.esperado)
            inf.Anotar(i, p.campo,
                       QStringLiteral("%1: %2; %3 dan %4")
                           .arg(nombre, p.esImporte ? Importe(n) : QString::number(n), de,
                                p.esImporte ? Importe(p.esperado) : QString::number(p.esperado)));
    }
}

class Totales : public Recorrido {
public:
    static std::unique_ptr<Recorrido> Crear(qsizetype) { return std::make_unique<Totales>(); }

    void Empezar(const Fuente &, Informe &) override
    {
        m_grupo = m_acreedor = m_fichero = Suma{};
        m_fechaGrupo = {};
    }

    void Linea(const Registro &reg, Informe &inf) override
    {
        const QByteArray &r = reg.bytes();
        const qsizetype i = reg.indice();
        if (!TipoConocido(r))
            return;
        ++m_fichero.registros;
        if (EsTipo(r, "02")) {
            m_grupo = Suma{0, 0, 1};
            ++m_acreedor.registros;
            m_fechaGrupo = Campo_(r, R02::FechaCobro);
        } else if (EsTipo(r, "03")) {
            ++m_grupo.registros;
            ++m_acreedor.registros;
            if (Campo_(r, CodigoDato) != QByteArrayView("003"))
                return; // only debits of data code 003 count in the sums
            const qint64 n = std::max<qint64>(0, Numero(Campo_(r, R03::Importe)));
            for (Suma *s : {&m_grupo, &m_acreedor, &m_fichero}) {
                s->importe += n;
                ++s->adeudos;
            }
        } else if (EsTipo(r, "04")) {
            ++m_grupo.registros;
            ++m_acreedor.registros;
            CompararTotal(i, r, "04", m_grupo, R04::Importe, R04::Adeudos, R04::Registros,
                          QStringLiteral("los registros de su grupo"), inf);
            const QByteArrayView fecha = Campo_(r, R04::FechaCobro);
            if (!m_fechaGrupo.isNull() && fecha != m_fechaGrupo)
                inf.Anotar(i, R04::FechaCobro,
                           QStringLiteral("fecha de cobro del total 04 %1 distinta de la de su grupo, %2")
                               .arg(Fecha(fecha), Fecha(m_fechaGrupo)));
            m_grupo = Suma{};
        } else if (EsTipo(r, "05")) {
            ++m_acreedor.registros;
            CompararTotal(i, r, "05", m_acreedor, R05::Importe, R05::Adeudos, R05::Registros,
                          QStringLiteral("los registros del acreedor"), inf);
            m_acreedor = Suma{};
        } else if (EsTipo(r, "99")) {
            CompararTotal(i, r, "99", m_fichero, R99::Importe, R99::Adeudos, R99::Registros,
                          QStringLiteral("los registros del fichero"), inf);
        }
    }

private:
    Suma m_grupo, m_acreedor, m_fichero;
    QByteArrayView m_fechaGrupo;
};

// The same mandate reference with the same amount, within one source.
class MandatoRepetido : public Recorrido {
public:
    explicit MandatoRepetido(qsizetype lineas) : m_vistos(lineas) {}
    static std::unique_ptr<Recorrido> Crear(qsizetype lineas) { return std::make_unique<MandatoRepetido>(lineas); }

    void Linea(const Registro &reg, Informe &inf) override
    {
        const QByteArray &r = reg.bytes();
        if (!EsTipo(r, "03"))
            return;
        const QByteArrayView mandato = Recortado(Campo_(r, R03::RefMandato));
        if (mandato.isEmpty())
            return;
        const QByteArrayView importe = Campo_(r, R03::Importe);
        const Fuente &f = reg.fuente();
        // Only within this source: positions before its start belong to earlier ones.
        const auto igual = [&](qsizetype posicion) {
            if (posicion < f.inicio)
                return false;
            const QByteArray &otra = f.lineas().at(posicion - f.inicio);
            return Recortado(Campo_(otra, R03::RefMandato)) == mandato && Campo_(otra, R03::Importe) == importe;
        };
        const size_t hash = (Hash(mandato) * 31 + Hash(importe)) * 31 + size_t(f.numero);
        const qsizetype primera = m_vistos.Anotar(hash, f.inicio + reg.indice(), igual);
        if (primera >= 0)
            inf.Anotar(reg, R03::RefMandato,
                       QStringLiteral("mandato %1 con el mismo importe que en la línea %2: ¿adeudo duplicado?")
                           .arg(Mostrar(mandato), NumeroDeLinea(primera - f.inicio)));
    }

private:
    Vistos m_vistos;
};

// A debit reference that already appeared, in this source or an earlier one.
class ReferenciaRepetida : public Recorrido {
public:
    explicit ReferenciaRepetida(qsizetype lineas) : m_vistas(lineas) {}
    static std::unique_ptr<Recorrido> Crear(qsizetype lineas)
    {
        return std::make_unique<ReferenciaRepetida>(lineas);
    }

    void Empezar(const Fuente &f, Informe &) override
    {
        if (qsizetype(m_fuentes.size()) <= f.numero)
            m_fuentes.resize(size_t(f.numero) + 1);
        m_fuentes[size_t(f.numero)] = &f;
    }

    void Linea(const Registro &reg, Informe &inf) override
    {
        const QByteArray &r = reg.bytes();
        if (!EsTipo(r, "03"))
            return;
        const QByteArrayView ref = Recortado(Campo_(r, R03::Referencia));
        if (ref.isEmpty())
            return;
        const auto igual = [&](qsizetype posicion) {
            const Fuente &de = DeLinea(posicion);
            return Recortado(Campo_(de.lineas().at(posicion - de.inicio), R03::Referencia)) == ref;
        };
        const Fuente &f = reg.fuente();
        const qsizetype primera = m_vistas.Anotar(Hash(ref), f.inicio + reg.indice(), igual);
        if (primera < 0)
            return;
        const Fuente &de = DeLinea(primera);
        const QString linea = NumeroDeLinea(primera - de.inicio);
        const QString donde = de.numero == f.numero ? QStringLiteral("línea %1").arg(linea)
                                                    : QStringLiteral("%1:%2").arg(de.fuente->fichero, linea);
        inf.Anotar(reg, R03::Referencia,
                   QStringLiteral("referencia del adeudo %1 repetida (ya en la %2)").arg(Mostrar(ref), donde));
    }

private:
    // The source that holds the line at this position over all the sources.
    const Fuente &DeLinea(qsizetype posicion) const
    {
        const auto sigue = std::upper_bound(m_fuentes.cbegin(), m_fuentes.cend(), posicion,
                                            [](qsizetype p, const Fuente *f) { return p < f->inicio; });
        return **(sigue - 1);
    }

    Vistos m_vistas;
    std::vector<const Fuente *> m_fuentes;
};
} // namespace

const QList<ReglaRegistro> &TablaRegistro()
{
    static const QList<ReglaRegistro> tabla = {
        {nullptr, Gravedad::Error, Largo},
        {nullptr, Gravedad::Aviso, TipoDesconocido},
        {"01", Gravedad::Error, IdPresentador},
        {"01", Gravedad::Error, FechaCreacion},
        {"01", Gravedad::Aviso, TextosSepa01},
        {"02", Gravedad::Error, IdAcreedor},
        {"02", Gravedad::Error, FechaCobro},
        {"02", Gravedad::Error, CuentaAcreedor},
        {"02", Gravedad::Aviso, TextosSepa02},
        {"02", Gravedad::Aviso, CobroPasado},
        {"02", Gravedad::Aviso, OtroAcreedorOFecha},
        {"02", Gravedad::Error, PaisAcreedor},
        {"03", Gravedad::Error, Referencia},
        {"03", Gravedad::Error, Mandato},
        {"03", Gravedad::Error, Secuencia},
        {"03", Gravedad::Error, ImporteAdeudo},
        {"03", Gravedad::Error, FechaFirma},
        {"03", Gravedad::Error, Bic},
        {"03", Gravedad::Error, NombreDeudor},
        {"03", Gravedad::Error, CuentaDeudor},
        {"03", Gravedad::Aviso, PaisBicIban},
        {"03", Gravedad::Aviso, TextosSepa03},
        {"03", Gravedad::Error, PaisDeudor},
        {"03", Gravedad::Error, CuentaDeudorComoIban},
        {"03", Gravedad::Error, Proposito},
    };
    return tabla;
}

const QList<ReglaRecorrido> &TablaRecorrido()
{
    static const QList<ReglaRecorrido> tabla = {
        {Gravedad::Error, Estructura::Crear},
        {Gravedad::Error, Totales::Crear},
        {Gravedad::Aviso, MandatoRepetido::Crear},
        {Gravedad::Error, ReferenciaRepetida::Crear},
    };
    return tabla;
}

const QList<ReglaFuente> &TablaFuente()
{
    static const QList<ReglaFuente> tabla = {
        {Gravedad::Error, SinAdeudos},
    };
    return tabla;
}
} // namespace Q19::Reglas
