// The pain.008 reader on any bytes: never a crash, a hang or memory beyond its
// bounds. A document it accepts gives whole records (600 characters, a "01" first
// and a "99" last) whose general total is the sum of its debits, counted here
// again; read in pieces of any size it gives the same lines, findings and verdict.
#include "export/LectorPain008.h"
#include "workbench/RegistroQ19.h"
#include "workbench/Totales.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
void Fallo(const char *que)
{
    std::fprintf(stderr, "fuzz_pain008: %s\n", que);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t n)
{
    const QByteArrayView entrada(reinterpret_cast<const char *>(datos), qsizetype(n));
    const Q19::LecturaPain008 entero = Q19::LeerPain008(entrada, QStringLiteral("f.xml"));

    // The same bytes in pieces of a size the input chooses.
    const qsizetype trozo = n > 0 ? 1 + datos[0] % 97 : 1;
    QByteArrayList lineas;
    Q19::LectorPain008 lector(QStringLiteral("f.xml"),
                              [&lineas](const QByteArray &r, const Q19::OrigenRegistro &) {
                                  lineas.append(r);
                                  return true;
                              });
    for (qsizetype i = 0; i < entrada.size(); i += trozo)
        if (!lector.Anadir(entrada.sliced(i, std::min(trozo, entrada.size() - i))))
            break;
    const bool aceptado = lector.Terminar();
    if (aceptado != entero.aceptada)
        Fallo("read in pieces, another verdict");
    if (!aceptado) {
        // The parser's own words on a broken document may depend on where the bytes
        // were cut; that there is a reason may not.
        if (entero.motivo.isEmpty() || lector.Motivo().isEmpty())
            Fallo("refused without a reason");
        return 0;
    }
    if (lineas != entero.lineas)
        Fallo("read in pieces, other lines");
    if (lector.Hallazgos().size() != entero.hallazgos.size())
        Fallo("read in pieces, other findings");

    const QByteArrayList &l = entero.lineas;
    if (l.size() < 2 || !Q19::EsTipo(l.first(), "01") || !Q19::EsTipo(l.last(), "99"))
        Fallo("no 01 first or 99 last");
    if (entero.origenes.size() != l.size())
        Fallo("a line without its origin");
    qint64 suma = 0;
    qsizetype adeudos = 0;
    for (const QByteArray &r : l) {
        if (r.size() != Q19::LargoRegistro)
            Fallo("a record not 600 characters long");
        if (Q19::EsAdeudoContable(r)) {
            suma += Q19::LeerImporte(Q19::Ver(r, Q19::R03::Importe));
            ++adeudos;
        }
    }
    if (Q19::LeerImporte(Q19::Ver(l.last(), Q19::R99::Importe)) != suma ||
        Q19::LeerImporte(Q19::Ver(l.last(), Q19::R99::Adeudos)) != adeudos)
        Fallo("the 99 is not the sum of the debits");
    return 0;
}
