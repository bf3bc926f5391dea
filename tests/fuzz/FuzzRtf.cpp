// The help files' RTF reader on any bytes: it must neither crash nor hang, and the
// text it shows can never be longer than the bytes it came from allow.
#include "support/LectorRtf.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t n)
{
    const QByteArray rtf(reinterpret_cast<const char *>(datos), qsizetype(n));
    QTextDocument documento;
    LectorRtf::Cargar(documento, rtf);
    // Every character shown comes from at least one byte, "\par" and "\line" included.
    if (documento.toPlainText().size() > rtf.size() + 1)
        std::abort();
    return 0;
}
