#include "frmUnirQ19.h"
#include "ModuloImpresion.h"
#include "VistaRemesa.h"
#include "dialogs/MyBox.h"
#include "editor/EdiSEPA.h"
#include "listing/Rejilla.h"
#include "listing/VistaRejilla.h"
#include "support/Escala.h"
#include "support/Explorar.h"
#include "support/Formulario.h"
#include "support/IniFiles.h"
#include "support/ListasDisco.h"
#include "support/Recuerdos.h"
#include "support/NombreFichero.h"
#include "support/RazonSistema.h"
#include "workbench/AjusteTotales.h"
#include "workbench/CompletarTotales.h"
#include "workbench/Deudores.h"
#include "workbench/FicheroQ19.h"
#include "workbench/Guardado.h"
#include "workbench/Importacion.h"
#include "workbench/LecturaXml.h"
#include "workbench/RegistroQ19.h"
#include "workbench/Totales.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QAbstractItemView>
#include <QToolButton>
#include <QUndoStack>

namespace {
// The busy pointer for the length of a piece of work; gone before any message shows.
class Ocupado {
public:
    Ocupado() { PunteroRaton(QStringLiteral("reloj")); }
    ~Ocupado() { PunteroRaton(QStringLiteral("normal")); }
    Ocupado(const Ocupado &) = delete;
    Ocupado &operator=(const Ocupado &) = delete;
};

// Notices of the workbench: no title, the plain icon, "Aceptar" alone, centred.
// The core's messages break lines at "\n"; a ";" in a file name stays one.
void Avisar(const QString &mensaje, int icono = 1)
{
    MyMsgBoxLineas(mensaje, QString(), icono, 1, 1, -1, -1, nullptr, true);
}

QString Ajuste(const QString &clave, const QString &porDefecto)
{
    return IniFiles::LeerAjuste(QStringLiteral("Comunes"), clave, porDefecto);
}

// A folder setting; left empty, the folder this user last used there.
QString CarpetaAjuste(const QString &clave, Recuerdos::Carpeta cual)
{
    return Recuerdos::CarpetaInicial(cual, Ajuste(clave, QString()));
}

QToolButton *crearBoton(QWidget *padre, const char *nombre, const QString &consejo, const QString &imagen)
{
    auto *b = new QToolButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setToolTip(consejo);
    b->setIcon(QIcon(QStringLiteral(":/botones/") + imagen + QStringLiteral(".svg")));
    b->setAutoRaise(false);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

VistaRemesa *crearLista(QWidget *padre, Remesa *remesa, const char *nombre)
{
    auto *l = new VistaRemesa(remesa, QLatin1String(nombre), padre);
    // The dialog family (given at load) at the design size, scaled with the window.
    l->setFont(FuenteNombrada(QStringLiteral("MS Sans Serif"), 8.25));
    return l;
}
} // namespace

frmUnirQ19::frmUnirQ19(const QString &lineaOrdenes, QWidget *parent) : QWidget(parent)
{
    crearControles();
    crearHistorial();
    Form_Load(lineaOrdenes);
}

frmUnirQ19::~frmUnirQ19()
{
    Acumulado->RecordarColumnas();
    Preview->RecordarColumnas();
    // The history goes first: clearing it still signals, while the controls exist.
    delete m_historial;
}

void frmUnirQ19::crearControles()
{
    setObjectName(QStringLiteral("frmUnirQ19"));
    setWindowTitle(QStringLiteral("Unificación de archivos Q19.14"));
    setWindowIcon(QIcon(QStringLiteral(":/unirq19.svg")));

    Disco = new ListaDiscos(this);
    Disco->setObjectName(QStringLiteral("Disco"));
    Carpetas = new ListaCarpetas(this);
    Carpetas->setObjectName(QStringLiteral("Carpetas"));
    Ficheros = new ListaFicheros(this);
    Ficheros->setObjectName(QStringLiteral("Ficheros"));

    // A click selects one line, Ctrl+click adds one, Shift+click a range.
    Acumulado = crearLista(this, &m_mesa.Acumulado, "Acumulado");
    Preview = crearLista(this, &m_mesa.Preview, "Preview");
    Preview->setSelectionMode(QAbstractItemView::SingleSelection);

    Empezar = crearBoton(this, "Empezar", QStringLiteral("Empezar"), QStringLiteral("empezar"));
    Importar = crearBoton(this, "Importar", QStringLiteral("Importar"), QStringLiteral("importar"));
    cmdInsertar =
        crearBoton(this, "cmdInsertar", QStringLiteral("Insertar tipo 03"), QStringLiteral("insertar"));
    cmdEliminar =
        crearBoton(this, "cmdEliminar", QStringLiteral("Eliminar tipo 03"), QStringLiteral("eliminar"));
    Guardar = crearBoton(this, "Guardar", QStringLiteral("Guardar"), QStringLiteral("guardar"));
    cmdGuardarXml = crearBoton(this, "cmdGuardarXml", QStringLiteral("Guardar como XML (pain.008)"),
                               QStringLiteral("guardarxml"));
    cmdImprimir = crearBoton(this, "cmdImprimir", QStringLiteral("Imprimir"), QStringLiteral("imprimir"));
    cmdComprobar =
        crearBoton(this, "cmdComprobar", QStringLiteral("Comprobar remesa"), QStringLiteral("comprobar"));
    Salir = crearBoton(this, "Salir", QStringLiteral("Salir"), QStringLiteral("salir"));

    RefI = new QCheckBox(QStringLiteral("Referencia"), this);
    RefI->setObjectName(QStringLiteral("RefI"));
    RefI->setToolTip(QStringLiteral("Imprimir Referencia Interna"));
    RefI->setChecked(false);

    Importado = new QLabel(QStringLiteral("IMPORTADO"), this);
    Importado->setObjectName(QStringLiteral("Importado"));
    Importado->setFont(FuenteNombrada(QStringLiteral("MS Sans Serif"), 9.75, true));

    RejillaPrt = new Rejilla(QStringLiteral("VisorPrt"), this);
    RejillaPrt->SetVisible(false);
    auto *vistaPrt = new VistaRejilla(RejillaPrt, this);
    vistaPrt->MantenerOculta();
    VisorPrt = vistaPrt;
    VisorPrt->setObjectName(QStringLiteral("VisorPrt"));

    ColocarTwips(this, 0, 0, 15150, 8685);
    ColocarTwips(Disco, 60, 60, 2235, 315);
    ColocarTwips(Carpetas, 60, 420, 2235, 4140);
    ColocarTwips(Ficheros, 60, 4620, 2235, 3990);
    ColocarTwips(Acumulado, 2340, 390, 12735, 4290);
    ColocarTwips(Preview, 2340, 5640, 12735, 2790);
    ColocarTwips(Empezar, 2400, 5040, 555, 555);
    ColocarTwips(Importar, 3000, 5040, 555, 555);
    ColocarTwips(cmdInsertar, 3600, 5040, 555, 555);
    ColocarTwips(cmdEliminar, 4200, 5040, 555, 555);
    ColocarTwips(Guardar, 4800, 5040, 555, 555);
    ColocarTwips(cmdGuardarXml, 5400, 5040, 555, 555);
    ColocarTwips(cmdImprimir, 6000, 5040, 555, 555);
    ColocarTwips(cmdComprobar, 6600, 5040, 555, 555);
    ColocarTwips(RefI, 7200, 5100, 1155, 255);
    ColocarTwips(Importado, 8760, 5340, 2055, 255);
    ColocarTwips(Salir, 14460, 5040, 555, 555);

    // The lists start where the program was started, as a fresh process finds itself.
    {
        const QSignalBlocker b1(Disco), b2(Carpetas);
        const QString trabajo = QDir::currentPath();
        Disco->PonerUnidad(trabajo);
        Carpetas->PonerRuta(trabajo);
        Ficheros->PonerCarpeta(trabajo);
    }

    connect(Disco, &ListaDiscos::UnidadCambiada, this, &frmUnirQ19::Disco_Change);
    connect(Carpetas, &ListaCarpetas::RutaCambiada, this, &frmUnirQ19::Carpetas_Change);
    // Every action runs through Proteger: running out of memory in one of them is
    // told in Spanish instead of ending the program.
    const auto proteger = [this](void (frmUnirQ19::*accion)()) {
        return [this, accion] { Proteger([this, accion] { (this->*accion)(); }); };
    };
    connect(Ficheros, &ListaFicheros::Clic, this, proteger(&frmUnirQ19::Ficheros_Click));
    connect(Empezar, &QToolButton::clicked, this, proteger(&frmUnirQ19::Empezar_Click));
    connect(Importar, &QToolButton::clicked, this, proteger(&frmUnirQ19::Importar_Click));
    connect(cmdInsertar, &QToolButton::clicked, this, proteger(&frmUnirQ19::cmdInsertar_Click));
    connect(cmdEliminar, &QToolButton::clicked, this, proteger(&frmUnirQ19::cmdEliminar_Click));
    connect(Guardar, &QToolButton::clicked, this, proteger(&frmUnirQ19::Guardar_Click));
    connect(cmdImprimir, &QToolButton::clicked, this, proteger(&frmUnirQ19::cmdImprimir_Click));
    connect(cmdGuardarXml, &QToolButton::clicked, this, proteger(&frmUnirQ19::GuardarXml_Click));
    connect(cmdComprobar, &QToolButton::clicked, this, proteger(&frmUnirQ19::cmdComprobar_Click));
    connect(Salir, &QToolButton::clicked, this, &frmUnirQ19::Salir_Click);
    for (QAbstractItemView *v : {static_cast<QAbstractItemView *>(Acumulado->Tabla),
                                 static_cast<QAbstractItemView *>(Acumulado->Registros)})
        connect(v, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex &i) { Proteger([this, i] { Acumulado_DblClick(i); }); });
    crearTabla();
    crearEstado();
    crearAyuda();
}

void frmUnirQ19::Form_Load(const QString &lineaOrdenes)
{
    IniFiles::RutaAjustes();

    FuenteEstandar(this);
    float ancho = 0, alto = 0;
    bool reusar = false;
    PrepararFormulario(this, ancho, alto, reusar);
    // The listing grid has no design control of its own, so its font takes the
    // window's scale here; printing takes it back to the design size.
    {
        const bool negrita = RejillaPrt->FontBold();
        RejillaPrt->SetFontBold(false);
        RejillaPrt->SetFontSize(EscalaFuente(float(RejillaPrt->FontSize())));
        RejillaPrt->SetFontBold(negrita);
    }
    for (QToolButton *b : {Empezar, Importar, cmdInsertar, cmdEliminar, Guardar, cmdGuardarXml, cmdImprimir,
                           cmdComprobar, Salir}) {
        const int lado = b->height() * 7 / 10;
        b->setIconSize(QSize(lado, lado));
    }
    prepararAyuda();
    // The dialog face may be wider than the one the design was measured in: let the
    // caption of RefI use the free room before Importado rather than be cut.
    const int hueco = Importado->x() - RefI->x();
    if (RefI->sizeHint().width() > RefI->width() && hueco > RefI->width())
        RefI->resize(std::min(RefI->sizeHint().width(), hueco), RefI->height());
    GuardarDisposicion();

    // A drive or folder of the settings that cannot be shown leaves the lists where
    // they are, without a word.
    const QString carpeta = CarpetaAjuste(QStringLiteral("OrigenQ19"), Recuerdos::Carpeta::Origen);
    Disco->PonerUnidad(carpeta.isEmpty() ? QStringLiteral("C:\\") : carpeta);
    if (!carpeta.isEmpty())
        Carpetas->PonerRuta(carpeta);
    Ficheros->PonerPatron(Ajuste(QStringLiteral("ExtensionQ19"), QStringLiteral("*.Q19;*.xml")));

    Importado->hide();
    RejillaPrt->SetVisible(false);
    VisorPrt->hide();

    QString fichero = lineaOrdenes;
    fichero.remove(u'"');
    fichero = fichero.trimmed();
    if (fichero.isEmpty())
        return;
    // Absolute, so that picking the same file in the file list finds it imported.
    fichero = NombreFichero::Absoluto(fichero);
    if (ComprobarYCargar(fichero, m_mesa.Acumulado)) {
        m_mesa.Importados = m_mesa.ClaveActual;
        m_primerFichero = fichero;
        if (Q19::CompletarTotales(m_mesa.Acumulado))
            Avisar(Q19::MensajeTotalesAnadidos);
    }
    MostrarImportado();
}

QString frmUnirQ19::NombreCompleto(const QString &carpeta, const QString &nombre)
{
    if (carpeta.endsWith(u'/') || carpeta.endsWith(QDir::separator()))
        return carpeta + nombre;
    return carpeta + u'/' + nombre;
}

std::optional<qsizetype> frmUnirQ19::LineaActual() const
{
    return Acumulado->LineaActual();
}

QSet<qsizetype> frmUnirQ19::Seleccion() const
{
    return Acumulado->Seleccion();
}

bool frmUnirQ19::ComprobarYCargar(const QString &fichero, Remesa &lista)
{
    Q19::Comprobacion c;
    {
        const Ocupado ocupado;
        c = m_mesa.CargarFichero(fichero, lista);
    }
    if (c != Q19::Comprobacion::Aceptado) {
        const QString motivo = c == Q19::Comprobacion::XmlRechazado ? u'\n' + m_mesa.MotivoRechazo : QString();
        Avisar(Q19::MensajeComprobacion(c, fichero) + motivo);
        return false;
    }
    // A preview tells at Importar; a file opened to work on tells now.
    if (&lista == &m_mesa.Acumulado && !m_mesa.AvisosLectura.isEmpty())
        Avisar(Q19::MensajeAvisosLectura(m_mesa.AvisosLectura));
    return true;
}

void frmUnirQ19::MostrarImportado()
{
    Importado->setVisible(m_mesa.Importado);
}

void frmUnirQ19::Disco_Change()
{
    Carpetas->setEnabled(false);
    Ficheros->setEnabled(false);
    if (Carpetas->PonerUnidad(Disco->Unidad()))
        Carpetas->setEnabled(true);
}

void frmUnirQ19::Carpetas_Change()
{
    Ficheros->setEnabled(false);
    if (Ficheros->PonerCarpeta(Carpetas->Ruta()))
        Ficheros->setEnabled(true);
}

void frmUnirQ19::Ficheros_Click()
{
    const QString nombre = Ficheros->Fichero();
    if (nombre.isEmpty())
        return;
    ComprobarYCargar(NombreCompleto(Carpetas->Ruta(), nombre), m_mesa.Preview);
    MostrarImportado();
}

void frmUnirQ19::Empezar_Click()
{
    if (!DescartarCambios())
        return;
    m_primerFichero.clear();
    Registrar(QStringLiteral("Empezar"), {}, [this] {
        m_mesa.Empezar();
        return QList<qsizetype>{};
    });
    // A fresh start has nothing to save; undoing it brings the changes back.
    m_historial->setClean();
    MostrarImportado();
}

void frmUnirQ19::Importar_Click()
{
    const std::optional<Q19::ModoUnion> modo = ConfirmarImportar();
    if (!modo)
        return;
    bool anadidos = false;
    const bool vacia = m_mesa.Acumulado.isEmpty();
    const QList<Q19::Hallazgo> avisos = m_mesa.Importado ? QList<Q19::Hallazgo>() : m_mesa.AvisosPreview;
    {
        const Ocupado ocupado;
        Registrar(QStringLiteral("Importar"), {}, [this, &anadidos, modo] {
            anadidos = Q19::Importar(m_mesa, *modo);
            return QList<qsizetype>{};
        });
    }
    if (m_mesa.Importado) {
        Recuerdos::Recordar(Recuerdos::Carpeta::Origen, Carpetas->Ruta());
        if (vacia || m_primerFichero.isEmpty())
            m_primerFichero = NombreCompleto(Carpetas->Ruta(), Ficheros->Fichero());
    }
    MostrarImportado();
    if (m_mesa.Importado && !avisos.isEmpty())
        Avisar(Q19::MensajeAvisosLectura(avisos));
    if (anadidos)
        Avisar(Q19::MensajeTotalesAnadidos);
}

void frmUnirQ19::Proteger(const std::function<void()> &accion)
{
    // What the last action wrote is said until the next one.
    Estado->clear();
    try {
        accion();
    } catch (const std::bad_alloc &) {
        // The busy pointer of the interrupted action is restored by its guard.
        Avisar(RazonSistema::MensajeSinMemoria);
    }
}

void frmUnirQ19::cmdInsertar_Click()
{
    const std::optional<qsizetype> actual = LineaActual();
    // Only a debit is copied: on a header or a total the key says why nothing happens.
    if (!actual || !Q19::EsAdeudoListable(m_mesa.Acumulado.linea(*actual))) {
        Avisar(QStringLiteral("Insertar copia un adeudo: elija antes la línea del adeudo que quiere copiar."),
               10);
        return;
    }
    const Ocupado ocupado;
    Registrar(QStringLiteral("Insertar"), {*actual}, [this, actual] {
        const std::optional<qsizetype> copia =
            Q19::InsertarDeudor(m_mesa.Acumulado, actual, m_mesa.TotalesAlDia);
        if (copia)
            m_mesa.TotalesAlDia = true;
        return copia ? QList<qsizetype>{*copia} : QList<qsizetype>{};
    });
}

void frmUnirQ19::cmdEliminar_Click()
{
    const QSet<qsizetype> seleccion = Seleccion();
    if (!Q19::SePuedenSuprimir(m_mesa.Acumulado, seleccion)) {
        Avisar(Q19::MensajeNoSuprimirTodos);
        return;
    }
    if (MyMsgBox(Q19::MensajeEliminarDeudores(m_mesa.Acumulado, seleccion), QString(), 16, 3, 1, -1, -1,
                 nullptr, true) == 7)
        return;
    const Ocupado ocupado;
    Registrar(QStringLiteral("Eliminar"), Q19::DeudoresSeleccionados(m_mesa.Acumulado, seleccion), [&] {
        Q19::SuprimirDeudores(m_mesa.Acumulado, seleccion, m_mesa.TotalesAlDia);
        m_mesa.TotalesAlDia = true;
        return QList<qsizetype>{};
    });
    // Also when only other lines were selected: they were no part of the deletion.
    Acumulado->selectionModel()->clearSelection();
}

void frmUnirQ19::Guardar_Click()
{
    // An empty workbench would be written as an empty file, which no bank takes.
    if (m_mesa.Acumulado.isEmpty()) {
        Avisar(QStringLiteral("No hay ninguna remesa que guardar."), 10);
        return;
    }
    if (!ConfirmarGuardar())
        return;
    const QString destino = CarpetaAjuste(QStringLiteral("DestinoQ19"), Recuerdos::Carpeta::Destino);
    // A name to start from: the first file merged, marked as the merge of it.
    const QString propuesto = m_primerFichero.isEmpty()
                                  ? QString()
                                  : QFileInfo(m_primerFichero).completeBaseName() + QStringLiteral("_unida");
    // "No" to replacing a file is another name to choose, not the end of the save.
    QString carpeta = destino;
    for (;;) {
        const QString elegido =
            Explorar::ElegirFichero(false, this, carpeta, QStringLiteral("q19"), false, propuesto);
        if (elegido.isEmpty() || GuardarComo(elegido))
            return;
        carpeta = QFileInfo(elegido).absolutePath();
    }
}

bool frmUnirQ19::GuardarComo(const QString &elegido)
{
    // The merged remittance may be the only copy of its records; a file it would
    // replace is worth a question.
    const QString final = Q19::NombreFinal(elegido);
    const QFileInfo info(final);
    if (info.exists() && !info.isDir()) {
        const QString pregunta = QStringLiteral("El fichero\n") + QDir::toNativeSeparators(final) +
                                 QStringLiteral("\nya existe. ¿ Desea reemplazarlo ?");
        if (MyMsgBoxLineas(pregunta, QString(), 16, 3, 2, -1, -1, nullptr, true) != 6)
            return false;
    }

    Q19::ResultadoGuardado r;
    // Counted before the save, which starts the workbench afresh.
    const Q19::CuentaAdeudos guardados = Q19::ResumirAdeudos(m_mesa.Acumulado.lineas()).todos;
    {
        const Ocupado ocupado;
        r = Q19::Guardar(m_mesa, elegido);
    }
    if (!r.correcto()) {
        Avisar(r.mensaje);
    } else {
        Informar(QStringLiteral("Guardado"), r.fichero, guardados);
        // What was saved is safe: the history ends with it.
        m_historial->clear();
        m_primerFichero.clear();
        RefrescarFicheros(r.fichero);
        Recuerdos::Recordar(Recuerdos::Carpeta::Destino, QFileInfo(r.fichero).absolutePath());
    }
    MostrarImportado();
    return true;
}

void frmUnirQ19::cmdImprimir_Click()
{
    QString pdf;
    const ResultadoImpresion r =
        ImprimirRemesaBajoDemanda(this, m_mesa, *RejillaPrt, RefI->isChecked(), &pdf);
    if (r == ResultadoImpresion::NadaQueImprimir)
        Avisar(QStringLiteral("No hay ninguna remesa que imprimir."), 10);
    else if (r == ResultadoImpresion::GuardadoPdf)
        Informar(QStringLiteral("Listado guardado"), pdf,
                 Q19::ResumirAdeudos(m_mesa.Acumulado.lineas()).todos);
}

void frmUnirQ19::Salir_Click()
{
    close();
}

void frmUnirQ19::Acumulado_DblClick(const QModelIndex &linea)
{
    EditarLinea(linea);
}
