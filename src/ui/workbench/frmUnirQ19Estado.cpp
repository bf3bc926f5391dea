// The status line under Preview: what a save or a listing wrote, with its real name
// and what it holds ("Guardado /home/ana/junta.Q19: 9 adeudos, 433,00 €"), shown
// until the next action, so the clerk sees the work is safe without a box to close.
#include "frmUnirQ19.h"
#include "support/Formulario.h"

#include <QDir>
#include <QLabel>

void frmUnirQ19::crearEstado()
{
    Estado = new QLabel(this);
    Estado->setObjectName(QStringLiteral("Estado"));
    Estado->setFont(FuenteNombrada(QStringLiteral("MS Sans Serif"), 8.25));
    Estado->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ColocarTwips(Estado, 2340, 8430, 12735, 255);
}

void frmUnirQ19::Informar(const QString &que, const QString &fichero, const Q19::CuentaAdeudos &cuenta)
{
    const QString texto = Q19::TextoEscrito(que, QDir::toNativeSeparators(fichero), cuenta);
    Estado->setText(texto);
    Estado->setToolTip(texto);
}
