// The check's findings as a clerk reads them: the field named as the editor names it
// ("Cuenta deudor", from the record definitions) instead of its positions, each line
// with a finding marked in the table, the box no wider than its texts. A finding
// picked goes to its line; picked straight from the table it opens the editor there.
#include "ModeloRemesa.h"
#include "VistaRemesa.h"
#include "check/Comprobar.h"
#include "dialogs/MyBox.h"
#include "editor/CampoEnPosicion.h"
#include "frmUnirQ19.h"
#include "listing/Rejilla.h"
#include "listing/Columnas.h"
#include "support/Formulario.h"
#include "support/IniFiles.h"

#include <QFontMetrics>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace {
// The stop sign with errors, the warning sign with avisos only.
int IconoHallazgos(const QList<Q19::Hallazgo> &h)
{
    return Q19::ContarErrores(h) > 0 ? 1 : 2;
}

QString Posiciones(const Q19::Campo &c)
{
    if (c.largo <= 0)
        return {};
    if (c.largo == 1)
        return QString::number(c.inicio);
    return QStringLiteral("%1-%2").arg(c.inicio).arg(c.inicio + c.largo - 1);
}

// The field of a finding among the definitions of its record; each record kind read once.
class CamposDeLineas {
public:
    explicit CamposDeLineas(const Remesa &lineas) : m_lineas(lineas) {}

    const Editor::DefCampo *Campo(const Q19::Hallazgo &h)
    {
        if (h.campo.largo <= 0 || h.linea < 1 || h.linea > m_lineas.size())
            return nullptr;
        const QString registro = Editor::RegistroVisible(m_lineas.linea(h.linea - 1));
        const QString clave = Editor::ClaveRegistro(registro, 19);
        auto d = m_definiciones.find(clave);
        if (d == m_definiciones.end())
            d = m_definiciones.insert(clave, Editor::LeerDefRegistro(IniFiles::FicherosAjustes(), clave));
        return Editor::CampoEnPosicion(*d, h.campo.inicio);
    }
    // The name the check gives, else the label of the definitions, else the positions.
    QString Nombre(const Q19::Hallazgo &h)
    {
        if (!h.nombreCampo.isEmpty())
            return h.nombreCampo;
        const Editor::DefCampo *c = Campo(h);
        return c ? Editor::NombreCampo(*c) : Posiciones(h.campo);
    }

private:
    const Remesa &m_lineas;
    QHash<QString, Editor::DefRegistro> m_definiciones;
};

QString Problema(const Q19::Hallazgo &h)
{
    return (h.gravedad == Q19::Gravedad::Error ? QStringLiteral("Error: ") : QStringLiteral("Aviso: ")) +
           h.texto;
}

// A column as wide as its longest text and its title, within limits, in the column
// list's characters: the texts measured in the face they are shown in, as the
// design's characters are wider than most letters.
int Ancho(const QWidget *w, const QFont &fuente, const QList<QStringList> &filas, int columna,
          const QString &titulo, int maximo)
{
    const QFontMetrics m(fuente);
    int pixeles = m.horizontalAdvance(titulo);
    for (const QStringList &f : filas)
        pixeles = std::max(pixeles, m.horizontalAdvance(f.value(columna)));
    const double porCaracter = TwipsPorCaracter / TwipsPorPixelX(w);
    return std::clamp(int(std::ceil(pixeles / porCaracter)) + 2, 4, maximo);
}
} // namespace

void frmUnirQ19::MostrarHallazgos(const QList<Q19::Hallazgo> &h)
{
    CamposDeLineas campos(m_mesa.Acumulado);
    QList<QStringList> filas;
    filas.reserve(h.size());
    QHash<qsizetype, QString> marcas;
    for (const Q19::Hallazgo &x : h) {
        filas.append({QString::number(x.linea), x.tipo, campos.Nombre(x), Problema(x)});
        if (x.linea >= 1 && x.gravedad == Q19::Gravedad::Error) {
            QString &m = marcas[x.linea - 1];
            m += (m.isEmpty() ? QString() : QStringLiteral("\n")) + Problema(x);
        }
    }
    Acumulado->Modelo()->PonerHallazgos(marcas);
    if (h.isEmpty())
        return;

    // Measured in the face and size of the box's table, where the texts will stand.
    QFont fuente = font();
    if (const double puntos = MyBox::Instancia().RejillaVisor->FontSize(); puntos > 0)
        fuente.setPointSizeF(puntos);
    const QString columnas = QStringLiteral("Línea#6>;Tipo#4=;Campo#%1=;Problema#%2")
                                 .arg(Ancho(this, fuente, filas, 2, QStringLiteral("Campo"), 30))
                                 .arg(Ancho(this, fuente, filas, 3, QStringLiteral("Problema"), 100));
    bool directo = false;
    const QString linea =
        MyVisorBox(QStringLiteral("Comprobar remesa: ") + Q19::CuentaHallazgos(h), columnas, filas,
                   IconoHallazgos(h), QStringLiteral("Línea"), -1, -1, this, &directo);
    bool ok = false;
    const qsizetype n = linea.toLongLong(&ok);
    if (!ok || n < 1 || n > m_mesa.Acumulado.size())
        return; // nothing picked, or a finding about the whole remittance
    IrALinea(n - 1);
    if (!directo)
        return;
    // The line's first finding that names a field: the errors come first.
    int fila = 0;
    for (const Q19::Hallazgo &x : h)
        if (x.linea == n && fila == 0)
            if (const Editor::DefCampo *c = campos.Campo(x))
                fila = c->numero;
    EditarLinea(Acumulado->IndiceDeLinea(n - 1), fila);
}
