/*
 * A text viewer that answers resource requests with an invalid QVariant, so its content has to be
 * set directly.
 */
#include "NavegadorAyuda.h"

NavegadorAyuda::NavegadorAyuda(QWidget *padre) : QTextBrowser(padre)
{
    setReadOnly(true);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
}

QVariant NavegadorAyuda::loadResource(int, const QUrl &)
{
    return {};
}

void NavegadorAyuda::PonerMargenSuperior(int pixeles)
{
    setViewportMargins(0, pixeles, 0, 0);
}
