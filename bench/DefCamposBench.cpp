// What one move of the record editor costs in the core: reading a record type's
// definitions from the settings file (the editor reads them on every move), cutting
// the record into its fields and rebuilding it.
#include "editor/DefCampos.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// A settings file with a Comunes section and a 23-field debit section, like the
// one shipped beside the program.
struct Ajustes {
    Ajustes()
    {
        ruta = dir.filePath(QStringLiteral("Mervo.INI"));
        QByteArray t =
            "[Comunes]\r\nOrigenQ19=remesas/\r\n\r\n[03003]\r\nTitulo=Adeudo individual\r\nCampos=23\r\n";
        int inicio = 1;
        for (int i = 1; i <= 23; ++i) {
            const int largo = i < 23 ? 26 : 600 - inicio + 1;
            t += QByteArray::number(i) + "=Campo " + QByteArray::number(i) + ";" + QByteArray::number(largo) +
                 ";" + QByteArray::number(inicio) + ";S;A;I;OP;;;Ayuda del campo " + QByteArray::number(i) +
                 "\r\n";
            inicio += largo;
        }
        QFile f(ruta);
        if (f.open(QIODevice::WriteOnly))
            f.write(t);
    }
    QTemporaryDir dir;
    QString ruta;
};

QString Registro()
{
    QString r(600, u' ');
    r.replace(0, 10, QStringLiteral("0319143003"));
    for (int i = 10; i < 600; ++i)
        r[i] = QChar(u'A' + i % 26);
    return r;
}
} // namespace

static void LeerDefRegistro(benchmark::State &estado)
{
    const Ajustes a;
    for (auto _ : estado)
        benchmark::DoNotOptimize(Editor::LeerDefRegistro(a.ruta, QStringLiteral("03003")));
}
BENCHMARK(LeerDefRegistro);

static void CortarYComponer(benchmark::State &estado)
{
    const Ajustes a;
    const Editor::DefRegistro def = Editor::LeerDefRegistro(a.ruta, QStringLiteral("03003"));
    const QByteArray r = Registro().toLatin1();
    for (auto _ : estado) {
        // As the editor does: the record decoded for its fields, encoded on the rebuild.
        const QString visible = Editor::RegistroVisible(r);
        QStringList textos;
        for (const Editor::DefCampo &d : def.campos)
            textos.append(Editor::TextoCampo(visible, d));
        benchmark::DoNotOptimize(Editor::ComponerRegistro(r, def, textos));
    }
}
BENCHMARK(CortarYComponer);

BENCHMARK_MAIN();
