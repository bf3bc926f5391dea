// File names: any bytes decode and encode back to the very same bytes.
#include "support/NombreFichero.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t n)
{
    const QByteArray b(reinterpret_cast<const char *>(datos), qsizetype(n));
    const QString nombre = NombreFichero::Decodificar(b);
    if (NombreFichero::Codificar(nombre) != b)
        std::abort();
    // Valid UTF-8 is read as Qt reads it.
    if (QString::fromUtf8(b).toUtf8() == b && nombre != QString::fromUtf8(b))
        std::abort();
    return 0;
}
