#include "editor/EdiSEPA.h"

#include "dialogs/MyBox.h"
#include "editor/ValorCampo.h"
#include "fields/CampoEtiquetado.h"
#include "fields/Etiquetas.h"
#include "support/Formulario.h"
#include "support/ImagenSvg.h"
#include "support/IniFiles.h"
#include "workbench/Remesa.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>

using Editor::Clase;

namespace {
const QString MensajeIncorrecto =
    QStringLiteral("¡ Los datos en este campo son incorrectos.!\n%1\n\n"
                   "¿Desea corregirlos o restaurar el dato original del registro?");
const QString PreguntaGuardarRegistro = QStringLiteral("¿Guardar los cambios de este registro?");

QIcon IconoSvg(const QString &ruta)
{
    return QIcon(ImagenSvg(ruta, 64));
}

// A label sized to its text, keeping its design height.
void AjustarAncho(QLabel *l)
{
    l->resize(l->sizeHint().width(), l->height());
}
} // namespace

EdiSEPA::EdiSEPA(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("EdiSEPA"));
    setWindowTitle(QStringLiteral("Edición Registros Mervo"));
    crearControles();
    FuenteEstandar(this);
    float ancho = 0, alto = 0;
    PrepararFormulario(this, ancho, alto, false);
    for (QToolButton *b : {cmdAnterior, cmdSiguiente, cmdAceptar, cmdSalir})
        b->setIconSize(b->size() * 3 / 4);
}

EdiSEPA::~EdiSEPA() = default;

void EdiSEPA::crearControles()
{
    ColocarTwips(this, 0, 0, 10620, 7695);

    for (int i = 0; i < Filas; ++i) {
        const double arriba = 300.0 * i;
        auto *e = new QLabel(this);
        e->setObjectName(QStringLiteral("eti%1").arg(i));
        ColocarTwips(e, 120, 120 + arriba, 2100, 195);
        eti[i] = e;

        auto *o = new QLabel(this);
        o->setObjectName(QStringLiteral("opc%1").arg(i));
        ColocarTwips(o, 2280, 120 + arriba, 270, 195);
        opc[i] = o;

        auto *c = new QLineEdit(this);
        c->setObjectName(QStringLiteral("cpo%1").arg(i));
        ColocarTwips(c, 2580, 60 + arriba, 3915, 285);
        cpo[i] = c;

        auto *v = new QLabel(this);
        v->setObjectName(QStringLiteral("edi%1").arg(i));
        v->setCursor(Qt::PointingHandCursor);
        v->setToolTip(QStringLiteral("Pulse para editar el valor"));
        v->installEventFilter(this);
        ColocarTwips(v, 6600, 60 + arriba, 555, 285);
        edi[i] = v;

        if (i == 0)
            continue;
        CampoEtiquetado *campo = CampoEtiquetado::Instalar(c, QStringLiteral("L(0) A() T()"));
        connect(campo, &CampoEtiquetado::entrado, this, [this, i] { MostrarAyuda(i); });
        connect(campo, &CampoEtiquetado::saliendo, this, [this, i] { CampoSaliendo(i); });
        connect(campo, &CampoEtiquetado::salido, this, [this, i] {
            cpo[i]->setCursorPosition(0);
            MostrarValor(i);
        });
    }
    eti[0]->setText(QStringLiteral("Título registro"));
    cpo[0]->setReadOnly(true);
    cpo[0]->setFocusPolicy(Qt::NoFocus);
    edi[0]->hide();

    Ayuda = new QLabel(this);
    Ayuda->setObjectName(QStringLiteral("Ayuda"));
    Ayuda->setFrameShape(QFrame::Panel);
    Ayuda->setFrameShadow(QFrame::Sunken);
    ColocarTwips(Ayuda, 60, 7320, 10515, 315);

    auto boton = [this](const char *nombre, const QString &consejo, const QString &icono, double izquierda) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setToolTip(consejo);
        b->setIcon(IconoSvg(icono));
        b->setAutoRaise(true);
        // A click takes the focus, so the field being left is checked first.
        b->setFocusPolicy(Qt::StrongFocus);
        ColocarTwips(b, izquierda, 60, 555, 555);
        return b;
    };
    cmdAnterior = boton("cmdAnterior", QStringLiteral("Registro anterior"),
                        QStringLiteral(":/editor/anterior.svg"), 7920);
    cmdSiguiente = boton("cmdSiguiente", QStringLiteral("Registro siguiente"),
                         QStringLiteral(":/editor/siguiente.svg"), 8520);
    cmdAceptar = boton("cmdAceptar", QStringLiteral("Aceptar nuevos datos"),
                       QStringLiteral(":/editor/aceptar.svg"), 9420);
    cmdSalir = boton("cmdSalir", QStringLiteral("Salir"), QStringLiteral(":/editor/salir.svg"), 10020);
    connect(cmdAnterior, &QToolButton::clicked, this, &EdiSEPA::cmdAnterior_Click);
    connect(cmdSiguiente, &QToolButton::clicked, this, &EdiSEPA::cmdSiguiente_Click);
    connect(cmdAceptar, &QToolButton::clicked, this, &EdiSEPA::cmdAceptar_Click);
    connect(cmdSalir, &QToolButton::clicked, this, &EdiSEPA::cmdSalir_Click);

    QWidget *anterior = cpo[1];
    for (int i = 2; i < Filas; ++i) {
        setTabOrder(anterior, cpo[i]);
        anterior = cpo[i];
    }
    for (QWidget *b : {cmdAnterior, cmdSiguiente, cmdAceptar, cmdSalir}) {
        setTabOrder(anterior, b);
        anterior = b;
    }
}

void EdiSEPA::EditarSEPA(QAbstractItemView *lista, Remesa &registros, qint16 numeroCuaderno, int campo)
{
    EdiSEPA editor(lista ? lista->window() : nullptr);
    editor.m_campoInicial = campo;
    editor.ListaRegistros = lista;
    editor.Registros = &registros;
    editor.NumeroCuaderno = numeroCuaderno;
    editor.CargarRegistro();
    editor.exec();
}

int EdiSEPA::FilaActual() const
{
    if (!ListaRegistros || !ListaRegistros->selectionModel())
        return -1;
    return ListaRegistros->selectionModel()->currentIndex().row();
}

int EdiSEPA::LineaActual() const
{
    if (!ListaRegistros || !ListaRegistros->selectionModel())
        return -1;
    // A filtered view: its rows are some of the lines, mapped back through the filter.
    QModelIndex i = ListaRegistros->selectionModel()->currentIndex();
    while (const auto *filtro = qobject_cast<const QAbstractProxyModel *>(i.model()))
        i = filtro->mapToSource(i);
    return i.isValid() ? i.row() : -1;
}

const Editor::DefCampo *EdiSEPA::Definicion(int fila) const
{
    for (const Editor::DefCampo &d : Definiciones.campos)
        if (d.numero == fila)
            return &d;
    return nullptr;
}

Clase EdiSEPA::ClaseDe(int fila) const
{
    return Editor::ClaseDeTexto(LeerTag(edi[fila]));
}

void EdiSEPA::CargarRegistro()
{
    const int k = LineaActual();
    const QByteArray linea =
        Registros && k >= 0 && k < Registros->size() ? Registros->linea(k) : QByteArray();
    const QString registro = Editor::RegistroVisible(linea);

    ClaveRegistro = Editor::ClaveRegistro(registro, NumeroCuaderno);
    Definiciones = Editor::LeerDefRegistro(IniFiles::FicherosAjustes(), ClaveRegistro);
    DefCampos.fill(QString());

    cpo[0]->setText(Definiciones.titulo);
    opc[0]->clear();
    edi[0]->hide();

    for (int i = 1; i < Filas; ++i) {
        const Editor::DefCampo *d = Definicion(i);
        if (!d) {
            eti[i]->hide();
            cpo[i]->hide();
            edi[i]->hide();
            opc[i]->clear();
            continue;
        }
        DefCampos[i] = d->linea;
        eti[i]->setText(d->etiqueta);
        eti[i]->setToolTip(QStringLiteral("Desde ") + d->textoInicio + QStringLiteral(" - Bytes ") +
                           d->textoLargo);
        AjustarAncho(eti[i]);
        eti[i]->show();
        opc[i]->setText(d->opcional ? QStringLiteral("OP") : QString());

        const QString texto = Editor::TextoCampo(registro, *d);
        PonerTag(cpo[i], Editor::TagCampo(*d));
        cpo[i]->setText(texto);
        cpo[i]->setCursorPosition(0); // long texts show their start
        PonerTag(opc[i], texto);
        cpo[i]->setEnabled(d->editable);
        if (d->ajuste == u"I")
            cpo[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        else if (d->ajuste == u"D" || d->ajuste == u"C")
            cpo[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cpo[i]->show();

        PonerTag(edi[i], Editor::TextoDeClase(d->clase));
        edi[i]->setVisible(d->clase != Clase::Ninguna);
        edi[i]->clear();
        MostrarValor(i);
    }

    // A record type without definitions can be looked at, never stored: its
    // rebuild would lose the record.
    cmdAceptar->setEnabled(Definiciones.Editable());
    if (Definiciones.Editable())
        Ayuda->clear();
    else
        Ayuda->setText(QStringLiteral("No hay campos definidos en Mervo.INI para este tipo de registro "
                                      "(sección [%1]): no se puede modificar.")
                           .arg(ClaveRegistro));
    PrimerCampo();
}

QByteArray EdiSEPA::ComponerRegistro() const
{
    QStringList textos;
    // A field still focused has not been left: its text is taken as leaving would.
    for (const Editor::DefCampo &d : Definiciones.campos)
        textos.append(Editor::TextoTecleado(d.clase, cpo[d.numero]->text(), d.largo));
    const int k = LineaActual();
    const QByteArray linea =
        Registros && k >= 0 && k < Registros->size() ? Registros->linea(k) : QByteArray();
    return Editor::ComponerRegistro(linea, Definiciones, textos);
}

void EdiSEPA::MostrarValor(int fila)
{
    const Clase clase = ClaseDe(fila);
    if (clase == Clase::Ninguna)
        return;
    edi[fila]->setText(Editor::TextoLegible(clase, cpo[fila]->text()));
    AjustarAncho(edi[fila]);
}

QString EdiSEPA::TextoGuardado(int fila) const
{
    // The check looks at what the record will hold: "2024023" goes in as "02024023".
    const Editor::DefCampo *d = Definicion(fila);
    return d ? Editor::AjustarCampo(cpo[fila]->text(), *d) : cpo[fila]->text();
}

bool EdiSEPA::RegistroCambiado() const
{
    const int k = LineaActual();
    if (!Definiciones.Editable() || !Registros || k < 0 || k >= Registros->size())
        return false;
    // Both sides rebuilt the same way, so a field only entered and left is no change.
    QStringList originales;
    for (const Editor::DefCampo &d : Definiciones.campos)
        originales.append(LeerTag(opc[d.numero]));
    return ComponerRegistro() != Editor::ComponerRegistro(Registros->linea(k), Definiciones, originales);
}

void EdiSEPA::Guardar()
{
    const int k = LineaActual();
    if (!Definiciones.Editable() || !Registros || k < 0 || k >= Registros->size())
        return;
    Registros->cambiar(k, ComponerRegistro());
}

bool EdiSEPA::DejarRegistro()
{
    // A field still being typed in is left first, so its check runs and a refused
    // value goes back to the record's own before anything is stored.
    if (QWidget *f = focusWidget(); f && std::find(cpo.cbegin(), cpo.cend(), f) != cpo.cend())
        cmdSalir->setFocus(Qt::OtherFocusReason);
    if (!AvisarIncorrecto())
        return false;
    if (!RegistroCambiado())
        return true;
    switch (MyMsgBox(PreguntaGuardarRegistro, QString(), 16, 4, 1, -1, -1, nullptr, true)) {
    case 6:
        Guardar();
        return true;
    case 7:
        return true;
    default:
        activateWindow();
        PrimerCampo();
        return false;
    }
}

void EdiSEPA::PrimerCampo()
{
    for (int i = 1; i < Filas; ++i) {
        if (!cpo[i]->isHidden() && cpo[i]->isEnabled()) {
            PonerFoco(cpo[i]);
            return;
        }
    }
}

void EdiSEPA::MostrarAyuda(int fila)
{
    const Editor::DefCampo *d = Definicion(fila);
    Ayuda->setText(d ? d->ayuda : QString());
}

void EdiSEPA::CampoSaliendo(int fila)
{
    // What the clerk typed is taken in the field's own form (an IBAN with blanks, an
    // amount in euros) before it is checked.
    if (const Editor::DefCampo *d = Definicion(fila)) {
        const QString tecleado = Editor::TextoTecleado(ClaseDe(fila), cpo[fila]->text(), d->largo);
        if (tecleado != cpo[fila]->text())
            cpo[fila]->setText(tecleado);
    }
    m_motivo = Editor::MotivoIncorrecto(ClaseDe(fila), TextoGuardado(fila));
    if (m_motivo.isEmpty())
        return;
    // The text stays for correcting; the question offers the record's own back.
    m_filaIncorrecta = fila;
    // The message waits until the focus has settled on the next control: a modal box
    // opened in the middle of a focus change would take the focus with it. A button
    // clicked meanwhile shows it first, before it acts or closes the window.
    m_avisoPendiente = true;
    QMetaObject::invokeMethod(
        this, [this] { AvisarIncorrecto(); }, Qt::QueuedConnection);
}

bool EdiSEPA::AvisarIncorrecto()
{
    if (!m_avisoPendiente)
        return true;
    m_avisoPendiente = false;
    const int fila = m_filaIncorrecta;
    const int r = MyMsgBoxOpciones(MensajeIncorrecto.arg(m_motivo), QString(), 1,
                                   {QStringLiteral("Corregir"), QStringLiteral("Restaurar")}, 1, nullptr);
    // The box has no owner: bring the editor back to the front with its focus.
    activateWindow();
    if (fila < 1 || fila >= Filas)
        return true;
    if (r == 2) {
        cpo[fila]->setText(LeerTag(opc[fila]));
        MostrarValor(fila);
        return true;
    }
    // What was about to happen (another record, Aceptar, Salir) waits for the field.
    PonerFoco(cpo[fila]);
    cpo[fila]->selectAll();
    return false;
}

void EdiSEPA::EditarConEntrada(int fila)
{
    QLineEdit *campo = cpo[fila];
    const Clase clase = ClaseDe(fila);
    if (!campo->isEnabled() || campo->isHidden() || clase == Clase::Ninguna)
        return;
    if (!campo->hasFocus()) {
        PonerFoco(campo);
        QCoreApplication::processEvents();
    }
    const qsizetype largo = LeerTagEntero(LeerTag(campo), QStringLiteral("L"));
    // Plain numbers start from their digits: their readable value carries grouping
    // marks that the digits field of the box would keep.
    const QString valor =
        clase == Clase::Numero ? Editor::ValorEntrada(clase, campo->text()) : edi[fila]->text();
    const QString respuesta =
        MyInputBox(eti[fila]->text(), QString(), 4, Editor::TagEntrada(clase, largo), valor, -1, -1, nullptr);
    const auto texto = Editor::TextoDesdeEntrada(clase, respuesta, largo);
    if (!texto)
        return;
    // The synthesised Tab reaches the focused control of the active window: wait
    // (briefly) until the window system has given the activation back to the editor.
    activateWindow();
    QElapsedTimer espera;
    espera.start();
    while (!isActiveWindow() && espera.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    PonerFoco(campo);
    campo->setText(*texto);
    PulsarTab();
}

void EdiSEPA::PasarALinea(int desde, int hacia)
{
    QItemSelectionModel *sel = ListaRegistros->selectionModel();
    QAbstractItemModel *modelo = ListaRegistros->model();
    // The column the view shows: a list of one column of a table keeps its own.
    const int columna = std::max(0, sel->currentIndex().column());
    sel->select(modelo->index(desde, columna), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    const QModelIndex nuevo = modelo->index(hacia, columna);
    sel->setCurrentIndex(nuevo, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ListaRegistros->scrollTo(nuevo);
    CargarRegistro();
}

void EdiSEPA::cmdAnterior_Click()
{
    if (!AvisarIncorrecto())
        return;
    const int k = FilaActual();
    if (!ListaRegistros || k < 1) {
        PrimerCampo();
        return;
    }
    if (DejarRegistro())
        PasarALinea(k, k - 1);
}

void EdiSEPA::cmdSiguiente_Click()
{
    if (!AvisarIncorrecto())
        return;
    const int k = FilaActual();
    const int ultima = ListaRegistros ? ListaRegistros->model()->rowCount() - 1 : -1;
    if (!ListaRegistros || k >= ultima) {
        PrimerCampo();
        return;
    }
    if (DejarRegistro())
        PasarALinea(k, k + 1);
}

void EdiSEPA::cmdAceptar_Click()
{
    if (!AvisarIncorrecto())
        return;
    const int k = LineaActual();
    if (!Definiciones.Editable() || !Registros || k < 0 || k >= Registros->size())
        return;
    Guardar();
    accept();
}

void EdiSEPA::cmdSalir_Click()
{
    if (!AvisarIncorrecto())
        return;
    if (DejarRegistro())
        accept();
}

void EdiSEPA::reject()
{
    if (DejarRegistro())
        QDialog::reject();
}

void EdiSEPA::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // The focus can only be placed once the window is shown.
    const int campo = std::exchange(m_campoInicial, 0);
    if (campo > 0 && campo < Filas && !cpo[campo]->isHidden() && cpo[campo]->isEnabled()) {
        PonerFoco(cpo[campo]);
        cpo[campo]->selectAll();
    } else {
        PrimerCampo();
    }
}

bool EdiSEPA::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        for (int i = 1; i < Filas; ++i) {
            if (objeto == edi[i]) {
                EditarConEntrada(i);
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
