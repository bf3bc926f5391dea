// The help button and F1 of the main window: the user guide in the help window.
#include "frmUnirQ19.h"
#include "support/Formulario.h"
#include "support/MiniHelp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QShortcut>
#include <QToolButton>

namespace {
const QString NombreGuia = QStringLiteral("guia.rtf");
} // namespace

QString frmUnirQ19::FicheroAyuda()
{
    // Beside the program in the build; under share/unirq19 once installed, where the
    // program itself lives in lib/unirq19.
    const QDir programa(QCoreApplication::applicationDirPath());
    // The order decides: a guide beside the program wins over the installed one. From
    // /usr/lib/unirq19 the second candidate climbs two folders and becomes
    // /usr/share/unirq19/guia.rtf once cleaned.
    for (const QString &candidato : {programa.filePath(NombreGuia),
                                     programa.filePath(QStringLiteral("../../share/unirq19/") + NombreGuia)})
        if (QFileInfo(candidato).isFile())
            return QDir::cleanPath(candidato);
    // With neither file on disk, the path into the program's resources is returned unchecked, so
    // the caller gets a non-empty path in every case.
    return QStringLiteral(":/ayuda/") + NombreGuia;
}

void frmUnirQ19::crearAyuda()
{
    cmdAyuda = new QToolButton(this);
    cmdAyuda->setObjectName(QStringLiteral("cmdAyuda"));
    cmdAyuda->setToolTip(QStringLiteral("Ayuda (F1)"));
    cmdAyuda->setIcon(QIcon(QStringLiteral(":/botones/ayuda.svg")));
    cmdAyuda->setAutoRaise(false);
    cmdAyuda->setFocusPolicy(Qt::TabFocus);
    ColocarTwips(cmdAyuda, 13860, 5040, 555, 555);
    connect(cmdAyuda, &QToolButton::clicked, this, &frmUnirQ19::cmdAyuda_Click);

    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &frmUnirQ19::cmdAyuda_Click);
}

void frmUnirQ19::prepararAyuda()
{
    // Needs the button made by crearAyuda at its final height. Multiplying before dividing keeps
    // the integer result close: a height of 37 gives 259 / 10, an icon of 25 pixels.
    const int lado = cmdAyuda->height() * 7 / 10;
    cmdAyuda->setIconSize(QSize(lado, lado));
}

void frmUnirQ19::cmdAyuda_Click()
{
    // A local window, so each click or F1 loads the guide again and nothing is kept between calls.
    MiniHelp ayuda(this);
    ayuda.setObjectName(QStringLiteral("AyudaUnirQ19"));
    ayuda.setWindowTitle(QStringLiteral("Ayuda de UnirQ19"));
    ayuda.CargarAyuda(FicheroAyuda());
    ayuda.exec();
}
