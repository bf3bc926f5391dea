// The input box: the same window as the message box, with its typed field, its
// range of two fields or its choice list. The fields behave as every tagged field
// does, except that they are never remembered as the last field left, so the help
// button gives the focus back to the caller's field.
#include "dialogs/MyBox.h"

#include "fields/CampoEtiquetado.h"
#include "fields/Etiquetas.h"
#include "fields/Fechas.h"
#include "fields/FormatoCampo.h"
#include "listing/TextoNumero.h"
#include "support/FicheroLineas.h"
#include "support/Formulario.h"
#include "support/MiniHelp.h"

#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QToolButton>

namespace {
constexpr QChar SeparadorRango = u'\u0192'; // "ƒ"

enum class Modo { Valor, Rango, Lista };

Modo ModoDe(const QString &tipo)
{
    if (tipo == u"TABLA")
        return Modo::Lista;
    if (tipo.endsWith(u"(/)"))
        return Modo::Rango;
    return Modo::Valor;
}

// Masked characters show as "*", whatever the platform's own mark is.
class EstiloClave : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption *opcion, const QWidget *w,
                  QStyleHintReturn *retorno) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, opcion, w, retorno);
    }
};

// Escape in the first field presses the cancel button. Installed after the field's
// own behaviour, so it sees the key first; every other key goes on to the field.
class EscapeCancela : public QObject {
public:
    explicit EscapeCancela(MyBox *caja) : QObject(caja), caja_(caja) { setObjectName(Nombre()); }
    static QString Nombre() { return QStringLiteral("EscapeCancela"); }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape &&
            static_cast<QKeyEvent *>(evento)->modifiers() == Qt::NoModifier && caja_->IndiceCancelar >= 0) {
            caja_->PulsarBoton(caja_->IndiceCancelar);
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    MyBox *caja_;
};

EscapeCancela *FiltroEscape(MyBox &caja)
{
    QObject *f = caja.findChild<QObject *>(EscapeCancela::Nombre(), Qt::FindDirectChildrenOnly);
    return f ? static_cast<EscapeCancela *>(f) : new EscapeCancela(&caja);
}

// The fields take the tagged behaviour for one use only, so no state of an earlier
// use (a field still counted as entered, a late focus event after the box has
// closed) reaches the next box, whatever it shows.
void QuitarComportamiento(MyBox &caja)
{
    for (QLineEdit *f : {caja.CampoTexto, caja.CampoHasta})
        delete CampoEtiquetado::De(f);
}

std::optional<QDate> FechaDe(const QString &texto, const QString &tag)
{
    return LeerFechaNumerica(DesformatearCampo(texto, tag).trimmed());
}
} // namespace

void CargarCombo(const QString &origen, QComboBox *lista)
{
    if (!lista)
        return;
    lista->clear();
    lista->addItems(ElementosLista(origen));
}

bool MyBox::DesdeHastaOk() const
{
    const QString desde = CampoTexto->text();
    const QString hasta = CampoHasta->text();
    if (desde.trimmed().isEmpty() || hasta.trimmed().isEmpty())
        return true;
    const QString tagDesde = LeerTag(CampoTexto);
    const QString tagHasta = LeerTag(CampoHasta);
    const QString tipo = ::LeerTag(tagDesde, QStringLiteral("T"));
    if (tipo == u"F") {
        const auto a = FechaDe(desde, tagDesde);
        const auto b = FechaDe(hasta, tagHasta);
        // A text that is no date sets no order to keep.
        return !a || !b || *b >= *a;
    }
    if (tipo == u"N" || tipo == u"n")
        return TextoNumero::LeerNumero(DesformatearCampo(hasta, tagHasta)) >=
               TextoNumero::LeerNumero(DesformatearCampo(desde, tagDesde));
    if (tipo == u"D")
        return TextoNumero::LeerNumero(hasta) >= TextoNumero::LeerNumero(desde);
    return desde <= hasta;
}

void MyBox::AbrirAyuda()
{
    const QString fichero = LeerTag(Ayuda);
    {
        MiniHelp ayuda(this);
        ayuda.CargarAyuda(fichero);
        ayuda.exec();
    }
    PonerFoco(UltimoCampo());
}

QString MyInputBox(const QString &mensaje, const QString &titulo, int icono, const QString &tipo,
                   const QString &valor, double top, double left, QWidget *owner, const QString &ficheroAyuda)
{
    MyBox &caja = MyBox::Instancia();
    QuitarComportamiento(caja);
    caja.Cargar();
    QString resultado;
    caja.PonerMensaje(mensaje);
    caja.setWindowTitle(titulo);
    caja.PonerIcono(icono);

    if (!ficheroAyuda.isEmpty() && QFileInfo::exists(ficheroAyuda)) {
        PonerTag(caja.Ayuda, ficheroAyuda);
        caja.Ayuda->show();
    }
    QObject::connect(caja.Ayuda, &QToolButton::clicked, &caja, &MyBox::AbrirAyuda, Qt::UniqueConnection);

    caja.PrepararBotones(2, 1);
    caja.Colocar(top, left, owner);
    // The first input control takes the initial focus instead of the default button.
    caja.BotonFoco = nullptr;

    QLineEdit *campo = caja.CampoTexto;
    QLineEdit *hasta = caja.CampoHasta;
    QWidget *primero = campo;
    const Modo modo = ModoDe(tipo);
    switch (modo) {
    case Modo::Valor:
        CampoEtiquetado::Instalar(campo, tipo, false);
        campo->setText(valor);
        campo->show();
        break;
    case Modo::Rango: {
        campo->resize(hasta->width(), campo->height());
        hasta->move(hasta->x(), campo->y());
        CampoEtiquetado::Instalar(campo, tipo, false);
        CampoEtiquetado::Instalar(hasta, tipo, false);
        const qsizetype p = valor.indexOf(SeparadorRango);
        if (p >= 0) {
            campo->setText(FormatearCampo(valor.left(p), tipo));
            hasta->setText(FormatearCampo(valor.mid(p + 1), tipo));
        }
        caja.etiDesde->show();
        caja.etiHasta->show();
        campo->show();
        hasta->show();
        break;
    }
    case Modo::Lista:
        CargarCombo(valor, caja.cbxTabla);
        caja.cbxTabla->setGeometry(campo->x(), campo->y(), campo->width(), caja.cbxTabla->height());
        caja.cbxTabla->show();
        if (caja.cbxTabla->count() > 0)
            caja.cbxTabla->setCurrentIndex(0);
        primero = caja.cbxTabla;
        break;
    }
    campo->installEventFilter(FiltroEscape(caja));

    // Tab order: the input controls, then "Aceptar" and "Cancelar".
    QWidget::setTabOrder(primero, modo == Modo::Rango ? static_cast<QWidget *>(hasta) : caja.Boton[1]);
    if (modo == Modo::Rango)
        QWidget::setTabOrder(hasta, caja.Boton[1]);
    QWidget::setTabOrder(caja.Boton[1], caja.Boton[0]);

    if (tipo.contains(u"(PWD)")) {
        if (!dynamic_cast<EstiloClave *>(campo->style())) {
            auto *estilo = new EstiloClave;
            estilo->setParent(campo);
            campo->setStyle(estilo);
        }
        campo->setEchoMode(QLineEdit::Password);
    } else {
        campo->setEchoMode(QLineEdit::Normal);
    }

    caja.PasosEntrada = [&caja, campo, hasta] {
        if (!LeerTag(campo).isEmpty())
            caja.TextoResultado = campo->text();
        caja.TextoResultado2.clear();
        if (!hasta->isHidden()) {
            if (caja.Resultado == 1 && !caja.DesdeHastaOk())
                return false;
            caja.TextoResultado2 = hasta->text();
        }
        if (!caja.cbxTabla->isHidden())
            caja.TextoResultado = caja.cbxTabla->currentText();
        return true;
    };

    primero->setFocus(Qt::OtherFocusReason);
    const int codigo = caja.Mostrar(true);
    QuitarComportamiento(caja);
    if (codigo != 1)
        return resultado;
    switch (modo) {
    case Modo::Lista:
        resultado = caja.TextoResultado;
        break;
    case Modo::Rango:
        resultado = DesformatearCampo(caja.TextoResultado, tipo) + SeparadorRango +
                    DesformatearCampo(caja.TextoResultado2, tipo);
        break;
    case Modo::Valor:
        resultado = DesformatearCampo(caja.TextoResultado, tipo);
        break;
    }
    return resultado;
}
