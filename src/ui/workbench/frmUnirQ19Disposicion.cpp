// The main window grows: the design geometry, scaled to the screen at load, is its
// starting size; what a resize or maximise adds goes to the lists. The left column
// takes a fifth of the extra width, so long file names show whole, and the record
// lists the rest; Acumulado takes most of the extra height, Preview the remainder.
#include "VistaRemesa.h"
#include "frmUnirQ19.h"
#include "listing/VistaRejilla.h"
#include "support/ListasDisco.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QTableView>
#include <QToolButton>

namespace {
constexpr double ParteIzquierda = 0.2;
constexpr double ParteAcumulado = 0.65;
} // namespace

void frmUnirQ19::GuardarDisposicion()
{
    m_disposicion.ventana = size();
    m_disposicion.controles.clear();
    for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        m_disposicion.controles.insert(w, w->geometry());
}

void frmUnirQ19::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    Disponer();
}

void frmUnirQ19::Disponer()
{
    if (m_disposicion.ventana.isEmpty())
        return;
    const int ancho = std::max(0, width() - m_disposicion.ventana.width());
    const int alto = std::max(0, height() - m_disposicion.ventana.height());
    const int izquierda = int(ancho * ParteIzquierda);
    const int arriba = int(alto * ParteAcumulado);
    const auto mover = [this](QWidget *w, int dx, int dy, int dancho, int dalto) {
        const auto g = m_disposicion.controles.constFind(w);
        if (g != m_disposicion.controles.constEnd())
            w->setGeometry(g->adjusted(dx, dy, dx + dancho, dy + dalto));
    };
    mover(Disco, 0, 0, izquierda, 0);
    mover(Carpetas, 0, 0, izquierda, alto / 2);
    mover(Ficheros, 0, alto / 2, izquierda, alto - alto / 2);
    mover(Buscar, izquierda, 0, ancho - izquierda, 0);
    mover(Acumulado, izquierda, 0, ancho - izquierda, arriba);
    mover(Cuenta, izquierda, arriba, ancho - izquierda, 0);
    mover(Preview, izquierda, arriba, ancho - izquierda, alto - arriba);
    for (QWidget *w :
         std::initializer_list<QWidget *>{Empezar, Importar, cmdInsertar, cmdEliminar, Guardar, cmdGuardarXml,
                                          cmdImprimir, cmdComprobar, RefI, VerRegistros, Importado})
        mover(w, izquierda, arriba, 0, 0);
    mover(Estado, izquierda, alto, ancho - izquierda, 0);
    mover(Salir, ancho, arriba, 0, 0);
    mover(cmdAyuda, ancho, arriba, 0, 0);
}
