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
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define UNIRQ19_AVX2 1
#endif
#include <vector>

namespace Q19::Reglas {
// ---- helpers -------------------------------------------------------------------

QString Texto(QByteArrayView bytes)
{
    return Cp1252::Decodificar(SinBlancos(bytes).toByteArray());
}

QString Importe(qint64 centimos)
{
    return FormatoImporte(Decimal::DesdeCentimos(centimos));
}

qint64 NumeroFecha(QByteArrayView f)
{
    // Worked out on the digits, as QDate would judge them (no year 0): every debit
    // has a date, and a QDate costs a calendar conversion.
    if (f.size() != 8)
        return -1;
    int v[3] = {0, 0, 0};
    for (qsizetype i = 0; i < 8; ++i) {
        if (f[i] < '0' || f[i] > '9')
            return -1;
        int &parte = v[i < 4 ? 0 : i < 6 ? 1 : 2];
        parte = parte * 10 + (f[i] - '0');
    }
    const int anio = v[0], mes = v[1], dia = v[2];
    if (anio == 0 || mes < 1 || mes > 12 || dia < 1)
        return -1;
    static constexpr int Dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bisiesto = (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
    if (dia > Dias[mes - 1] + (mes == 2 && bisiesto ? 1 : 0))
        return -1;
    return anio * 10000LL + mes * 100 + dia;
}

QDate LeerFecha(QByteArrayView f)
{
    const qint64 n = NumeroFecha(f);
    return n < 0 ? QDate() : QDate(int(n / 10000), int(n / 100 % 100), int(n % 100));
}

QString Fecha(QByteArrayView f)
{
    const QDate d = LeerFecha(f);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : Texto(f);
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
    return SinBlancos(v);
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
    if (l.size() < 2)
        return false;
    return (l[0] == '0' && l[1] >= '1' && l[1] <= '5') || (l[0] == '9' && l[1] == '9');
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
    // Eighteen digits cannot overflow: the amounts and counts of a record never ask
    // for the check on every digit.
    const bool corto = v.size() <= 18;
    for (char c : v) {
        if (c < '0' || c > '9' || (!corto && n > (std::numeric_limits<qint64>::max() - 9) / 10))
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

// The field's date as YYYYMMDD when it holds a real one; otherwise says so, -1.
qint64 FechaReal(const Registro &r, Campo c, const QString &nombre, Informe &inf)
{
    const QByteArrayView v = r.campo(c);
    const qint64 n = NumeroFecha(v);
    if (n >= 0)
        return n;
    if (EsBlanco(v))
        inf.Anotar(r, c, QStringLiteral("falta la %1").arg(nombre));
    else
        inf.Anotar(r, c, QStringLiteral("%1 %2: no es una fecha válida").arg(nombre, Mostrar(v)));
    return -1;
}

void FechaCreacion(const Registro &r, Informe &inf)
{
    FechaReal(r, R01::FechaCreacion, QStringLiteral("fecha de creación"), inf);
}

void FechaCobro(const Registro &r, Informe &inf)
{
    const qint64 cobro = FechaReal(r, R02::FechaCobro, QStringLiteral("fecha de cobro"), inf);
    const qint64 creacion = r.fuente().creacion;
    if (cobro >= 0 && creacion >= 0 && cobro < creacion)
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
    const qint64 firma = FechaReal(r, R03::FechaFirma, QStringLiteral("fecha de firma del mandato"), inf);
    const qint64 cobro = r.fuente().cobroGrupo;
    if (firma >= 0 && cobro >= 0 && firma > cobro)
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
    const QByteArrayView v = r.campo(R03::TipoCuenta);
    return v.size() == 1 && v[0] == 'A';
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
    if (v.size() == 4)
        for (const char *s : {"FRST", "RCUR", "OOFF", "FNAL"})
            if (std::memcmp(v.data(), s, 4) == 0)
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

} // namespace

#if defined(__SSE2__)
// Sixteen bytes at a time: every text field of every debit is scanned. Signed bytes,
// so that bytes from 0x80 are negative and fail every range below.
namespace {
__m128i BienSepa(__m128i c)
{
    const auto entre = [](__m128i v, char desde, char hasta) {
        return _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(char(desde - 1))),
                             _mm_cmplt_epi8(v, _mm_set1_epi8(char(hasta + 1))));
    };
    // Setting bit 0x20 sends A-Z onto a-z and nothing else there.
    const __m128i letra = entre(_mm_or_si128(c, _mm_set1_epi8(0x20)), 'a', 'z');
    // ' ( ) + , - . / 0-9 : is 0x27-0x3A without *
    const __m128i signo = _mm_andnot_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8('*')), entre(c, 0x27, 0x3A));
    const __m128i suelto = _mm_or_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(c, _mm_set1_epi8('?')));
    return _mm_or_si128(letra, _mm_or_si128(signo, suelto));
}

#if defined(UNIRQ19_AVX2)
// The same, thirty-two bytes at a time, where the processor has them.
__attribute__((target("avx2"))) bool TodoSepa32(const char *p, qsizetype n)
{
    for (qsizetype i = 0;; i += 32) {
        const qsizetype desde = std::min(i, n - 32);
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + desde));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(c, _mm256_set1_epi8(' '))) != -1) {
            const __m256i minuscula = _mm256_or_si256(c, _mm256_set1_epi8(0x20));
            const __m256i letra = _mm256_and_si256(_mm256_cmpgt_epi8(minuscula, _mm256_set1_epi8('a' - 1)),
                                                   _mm256_cmpgt_epi8(_mm256_set1_epi8('z' + 1), minuscula));
            const __m256i rango = _mm256_and_si256(_mm256_cmpgt_epi8(c, _mm256_set1_epi8(0x26)),
                                                   _mm256_cmpgt_epi8(_mm256_set1_epi8(0x3B), c));
            const __m256i signo = _mm256_andnot_si256(_mm256_cmpeq_epi8(c, _mm256_set1_epi8('*')), rango);
            const __m256i suelto =
                _mm256_or_si256(_mm256_cmpeq_epi8(c, _mm256_set1_epi8(' ')), _mm256_cmpeq_epi8(c, _mm256_set1_epi8('?')));
            if (_mm256_movemask_epi8(_mm256_or_si256(letra, _mm256_or_si256(signo, suelto))) != -1)
                return false;
        }
        if (desde == n - 32)
            return true;
    }
}
// Worked out during static initialisation, when the processor model may not be read yet.
const bool ConAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif
} // namespace

bool TodoSepa(QByteArrayView v)
{
    const char *p = v.data();
    const qsizetype n = v.size();
#if defined(UNIRQ19_AVX2)
    if (n >= 32 && ConAvx2)
        return TodoSepa32(p, n);
#endif
    if (n < 16) {
        for (char b : v)
            if (!JuegoSepa[static_cast<unsigned char>(b)])
                return false;
        return true;
    }
    for (qsizetype i = 0;; i += 16) {
        // The last block ends at the field's end, overlapping the one before.
        const qsizetype desde = std::min(i, n - 16);
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + desde));
        // Text fields end in blanks: a block of blanks needs no further look.
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(c, _mm_set1_epi8(' '))) != 0xFFFF &&
            _mm_movemask_epi8(BienSepa(c)) != 0xFFFF)
            return false;
        if (desde == n - 16)
            return true;
    }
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

namespace {

void CaracteresSepa(const Registro &r, const CampoTexto *campos, qsizetype n, Informe &inf)
{
    for (qsizetype k = 0; k < n; ++k) {
        // Most fields are clean: look for a first stranger before building any text,
        // over fields that follow each other at once.
        qsizetype hasta = k + 1;
        while (hasta < n && campos[hasta].campo.inicio == campos[hasta - 1].campo.inicio + campos[hasta - 1].campo.largo)
            ++hasta;
        const Campo tramo{campos[k].campo.inicio,
                          campos[hasta - 1].campo.inicio + campos[hasta - 1].campo.largo - campos[k].campo.inicio};
        if (TodoSepa(r.campo(tramo))) {
            k = hasta - 1;
            continue;
        }
        const QByteArrayView v = r.campo(campos[k].campo);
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
    // Asks for the cell of a hash ahead of its look-up.
    void Adelantar(size_t hash) const
    {
#if defined(__GNUC__)
        __builtin_prefetch(&m_celdas[hash & (m_celdas.size() - 1)]);
#else
        Q_UNUSED(hash);
#endif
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

// Eight bytes a step, then mixed so that both halves of the result vary: the table
// takes its cell from the low bits and its mark from the high ones.
size_t Hash(QByteArrayView v)
{
    constexpr quint64 K = 0x9E3779B97F4A7C15ULL;
    quint64 h = quint64(v.size()) * K;
    const char *p = v.data();
    qsizetype n = v.size();
    for (; n >= 8; p += 8, n -= 8) {
        quint64 b;
        std::memcpy(&b, p, 8);
        h = (h ^ b) * K;
        h ^= h >> 29;
    }
    if (n > 0) {
        quint64 b = 0;
        for (qsizetype i = 0; i < n; ++i)
            b |= quint64(static_cast<unsigned char>(p[i])) << (8 * i);
        h = (h ^ b) * K;
    }
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ULL;
    h ^= h >> 32;
    return size_t(h);
}

// The keys' hashes worked out some lines ahead, their cells asked for then: once the
// table outgrows the cache (100,000 debits) each look-up would otherwise wait on memory.
class Anticipo {
public:
    void Empezar()
    {
        for (Hueco &h : m_huecos)
            h.indice = -1;
    }
    // The hash of this line's key (false: it has none); `clave` gives a line's.
    template <class Clave> bool Hash(const Registro &reg, const Vistos &vistos, Clave clave, size_t &hash)
    {
        const QByteArrayList &l = reg.fuente().lineas();
        const qsizetype i = reg.indice();
        if (const qsizetype j = i + Distancia; j < l.size()) {
            Hueco &h = m_huecos[size_t(j) % m_huecos.size()];
            h.indice = j;
            h.vale = clave(l.at(j), h.hash);
            if (h.vale)
                vistos.Adelantar(h.hash);
        }
        const Hueco &h = m_huecos[size_t(i) % m_huecos.size()];
        if (h.indice == i) {
            hash = h.hash;
            return h.vale;
        }
        return clave(l.at(i), hash);
    }

private:
    static constexpr qsizetype Distancia = 8;
    struct Hueco {
        qsizetype indice = -1;
        size_t hash = 0;
        bool vale = false;
    };
    std::array<Hueco, 16> m_huecos{};
};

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
            const QByteArrayView dato = Campo_(r, CodigoDato);
            if (dato.size() != 3 || std::memcmp(dato.data(), "003", 3) != 0)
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

    void Empezar(const Fuente &, Informe &) override { m_anticipo.Empezar(); }

    void Linea(const Registro &reg, Informe &inf) override
    {
        const Fuente &f = reg.fuente();
        const auto clave = [&f](const QByteArray &r, size_t &hash) {
            if (!EsTipo(r, "03"))
                return false;
            const QByteArrayView mandato = Recortado(Campo_(r, R03::RefMandato));
            if (mandato.isEmpty())
                return false;
            hash = (Hash(mandato) * 31 + Hash(Campo_(r, R03::Importe))) * 31 + size_t(f.numero);
            return true;
        };
        size_t hash = 0;
        if (!m_anticipo.Hash(reg, m_vistos, clave, hash))
            return;
        const QByteArray &r = reg.bytes();
        const QByteArrayView mandato = Recortado(Campo_(r, R03::RefMandato));
        const QByteArrayView importe = Campo_(r, R03::Importe);
        // Only within this source: positions before its start belong to earlier ones.
        const auto igual = [&](qsizetype posicion) {
            if (posicion < f.inicio)
                return false;
            const QByteArray &otra = f.lineas().at(posicion - f.inicio);
            return Recortado(Campo_(otra, R03::RefMandato)) == mandato && Campo_(otra, R03::Importe) == importe;
        };
        const qsizetype primera = m_vistos.Anotar(hash, f.inicio + reg.indice(), igual);
        if (primera >= 0)
            inf.Anotar(reg, R03::RefMandato,
                       QStringLiteral("mandato %1 con el mismo importe que en la línea %2: ¿adeudo duplicado?")
                           .arg(Mostrar(mandato), NumeroDeLinea(primera - f.inicio)));
    }

private:
    Vistos m_vistos;
    Anticipo m_anticipo;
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
        m_anticipo.Empezar();
    }

    void Linea(const Registro &reg, Informe &inf) override
    {
        const auto clave = [](const QByteArray &r, size_t &hash) {
            if (!EsTipo(r, "03"))
                return false;
            const QByteArrayView ref = Recortado(Campo_(r, R03::Referencia));
            hash = Hash(ref);
            return !ref.isEmpty();
        };
        size_t hash = 0;
        if (!m_anticipo.Hash(reg, m_vistas, clave, hash))
            return;
        // Read again only for a likely match or a finding: rare.
        const auto referencia = [&reg] { return Recortado(Campo_(reg.bytes(), R03::Referencia)); };
        const auto igual = [&](qsizetype posicion) {
            const QByteArrayView ref = referencia();
            const Fuente &de = DeLinea(posicion);
            return Recortado(Campo_(de.lineas().at(posicion - de.inicio), R03::Referencia)) == ref;
        };
        const Fuente &f = reg.fuente();
        const qsizetype primera = m_vistas.Anotar(hash, f.inicio + reg.indice(), igual);
        if (primera < 0)
            return;
        const Fuente &de = DeLinea(primera);
        const QString linea = NumeroDeLinea(primera - de.inicio);
        const QString donde = de.numero == f.numero ? QStringLiteral("línea %1").arg(linea)
                                                    : QStringLiteral("%1:%2").arg(de.fuente->fichero, linea);
        inf.Anotar(reg, R03::Referencia,
                   QStringLiteral("referencia del adeudo %1 repetida (ya en la %2)").arg(Mostrar(referencia()), donde));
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
    Anticipo m_anticipo;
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
