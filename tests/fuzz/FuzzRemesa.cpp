// Reading, merging, totals and writing of remittances, end to end. The input is up
// to four files, separated by a line "|||". Whatever they hold, the saved file must
// be whole 602-byte records, carry every debit of the accepted files, and its totals
// must agree with a recomputation done here from the saved bytes alone, also when
// amounts are signed, blank or lettered, and be written in digits only.
#include "CarpetaTemporal.h"
#include "EntradaFuzz.h"
#include "workbench/Guardado.h"
#include "workbench/Importacion.h"

#include <QByteArrayList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
void Fallo(const char *que, qsizetype linea = -1)
{
    std::fprintf(stderr, "fuzz_remesa: %s (registro %lld)\n", que, static_cast<long long>(linea));
    std::abort();
}

// Lines as any reader of the format splits them: at CR, LF or CR LF.
QByteArrayList Partir(const QByteArray &d)
{
    QByteArrayList r;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < d.size(); ++i) {
        if (d[i] != '\r' && d[i] != '\n')
            continue;
        r.append(d.mid(inicio, i - inicio));
        if (d[i] == '\r' && i + 1 < d.size() && d[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < d.size())
        r.append(d.mid(inicio));
    return r;
}

bool Aceptado(const QByteArray &d)
{
    return d.size() >= 7 && d.mid(2, 5) == "19143";
}

// A total field: digits only, never a sign; what it holds as a number.
long long Numero(const QByteArray &r, int inicio, int largo, qsizetype linea)
{
    const QByteArray campo = r.mid(inicio - 1, largo);
    if (!SoloCifras(campo))
        Fallo("campo de total que no son solo cifras", linea);
    return campo.toLongLong();
}

struct Suma {
    long long importe = 0, adeudos = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t n)
{
    const QByteArray entrada(reinterpret_cast<const char *>(datos), qsizetype(n));
    const QByteArrayList ficheros = ConImportesRaros(FicherosDeEntrada(entrada), n > 0 ? datos[n - 1] : 0);

    QStringList nombres;
    qsizetype esperados03 = 0;
    bool hayDatos = false;
    for (qsizetype i = 0; i < ficheros.size(); ++i) {
        nombres.append(EscribirFuzz(QStringLiteral("e%1.q19").arg(i), ficheros[i]));
        if (!Aceptado(ficheros[i]))
            continue;
        for (const QByteArray &l : Partir(ficheros[i])) {
            esperados03 += l.startsWith("03");
            hayDatos |= l.startsWith("01") || l.startsWith("02") || l.startsWith("03");
        }
    }

    MesaTrabajo mesa;
    const Q19::ResultadoUnion u = Q19::UnirFicheros(mesa, nombres);
    qsizetype rechazados = 0;
    for (const QByteArray &f : ficheros)
        rechazados += !Aceptado(f);
    if (u.rechazos.size() != rechazados)
        Fallo("rechazos distintos de los ficheros no aceptados");

    const QString salida = CarpetaFuzz().filePath(QStringLiteral("salida.Q19"));
    if (!Q19::GuardarRemesa(mesa.Acumulado.lineas(), salida).correcto())
        Fallo("no se pudo guardar");
    QFile f(salida);
    if (!f.open(QIODevice::ReadOnly))
        Fallo("no se puede leer lo guardado");
    const QByteArray escrito = f.readAll();

    if (escrito.size() % 602 != 0)
        Fallo("tamaño que no es de registros enteros");
    Suma grupo, acreedor, fichero;
    qsizetype registros = 0, vistos03 = 0, totales = 0;
    for (qsizetype i = 0; i * 602 < escrito.size(); ++i) {
        const QByteArray r = escrito.mid(i * 602, 600);
        if (escrito.mid(i * 602 + 600, 2) != "\r\n")
            Fallo("registro sin CR LF", i);
        const QByteArray tipo = r.left(2);
        if (tipo != "01")
            ++registros;
        if (tipo == "02") {
            grupo = {};
        } else if (tipo == "03") {
            ++vistos03;
            if (r.mid(7, 3) == "003") {
                const long long v = ImporteLeido(r.mid(88, 11));
                for (Suma *s : {&grupo, &acreedor, &fichero}) {
                    s->importe += v;
                    ++s->adeudos;
                }
            }
        } else if (tipo == "04") {
            ++totales;
            if (Numero(r, 46, 17, i) != grupo.importe || Numero(r, 63, 8, i) != grupo.adeudos)
                Fallo("total 04 distinto de la suma de su grupo", i);
        } else if (tipo == "05") {
            ++totales;
            if (Numero(r, 38, 17, i) != acreedor.importe || Numero(r, 55, 8, i) != acreedor.adeudos)
                Fallo("total 05 distinto de la suma de su acreedor", i);
            acreedor = {};
        } else if (tipo == "99") {
            ++totales;
            if (Numero(r, 3, 17, i) != fichero.importe || Numero(r, 20, 8, i) != fichero.adeudos)
                Fallo("total 99 distinto de la suma del fichero", i);
            if (Numero(r, 28, 10, i) != registros + 1)
                Fallo("registros del 99 distintos de los del fichero", i);
        }
    }
    if (vistos03 != esperados03)
        Fallo("adeudos perdidos o de más");
    if (hayDatos && totales == 0)
        Fallo("remesa guardada sin registros de totales");
    return 0;
}
