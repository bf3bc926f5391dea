/*
 * Fills three widgets that lead from a mounted volume to a folder and then to a file. UnidadDe
 * ties the first two together: it turns a path into the root of its volume, and the folder list
 * uses that root to start its chain of parents and as the key for the folder it remembers. The
 * lists do not call one another to pass on a choice; each announces it by a signal, and the owner
 * carries it to the next list. Folders are checked before a list is emptied, so a refused path
 * leaves the old content in place.
 */
#include "ListasDisco.h"

#include "support/NombreFichero.h"
#include "support/FiltroFicheros.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QSet>
#include <QStorageInfo>
#include <QStringListModel>
#include <QStyle>

namespace {
// Kernel and memory file systems: nothing a remittance lives on.
bool esVolumenDeSistema(const QStorageInfo &v)
{
    // The type must match exactly. Recargar leaves these volumes out, but PonerUnidad does not ask
    // here and can still add one that is named by path.
    static const QSet<QByteArray> tipos = {
        "proc",        "sysfs",    "devtmpfs",   "devpts", "tmpfs",      "cgroup",   "cgroup2", "pstore",
        "bpf",         "debugfs",  "tracefs",    "mqueue", "hugetlbfs",  "configfs", "fusectl", "autofs",
        "binfmt_misc", "efivarfs", "securityfs", "nsfs",   "rpc_pipefs", "squashfs", "ramfs"};
    return tipos.contains(v.fileSystemType());
}

QString absoluta(const QString &ruta)
{
    // Paths are compared as plain text further on, so "." and ".." are removed first:
    // "/home/uno/../dos" becomes "/home/dos". Symbolic links are not resolved.
    return QDir::cleanPath(QDir::current().absoluteFilePath(ruta));
}

// "C:", "c:\..." and the like: the old drive letters, all standing for the root.
bool esLetraUnidad(const QString &ruta)
{
    // The size test comes first because it guards both index reads. Only the first two characters
    // count, so "d:\datos" passes and "d" does not.
    return ruta.size() >= 2 && ruta[0].isLetter() && ruta[1] == u':';
}
} // namespace

ListaDiscos::ListaDiscos(QWidget *parent) : QComboBox(parent)
{
    Recargar();
    connect(this, &QComboBox::currentIndexChanged, this, &ListaDiscos::UnidadCambiada);
}

int ListaDiscos::anadirVolumen(const QString &raiz, const QString &nombre)
{
    // The root path is the key of an entry, so a volume reported twice gets one line and the first
    // label stays. Recargar adds the root volume first, without a name, and it therefore remains a
    // bare "/".
    const int ya = findData(raiz);
    if (ya >= 0)
        return ya;
    const QString texto =
        nombre.isEmpty() || nombre == raiz ? raiz : raiz + QStringLiteral("  [") + nombre + u']';
    addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), texto, raiz);
    return count() - 1;
}

void ListaDiscos::Recargar()
{
    // The choice has to be read before clear() wipes it. Signals are blocked for the whole
    // rebuild, so even a fall back to entry 0 is silent and the caller must read Unidad()
    // afterwards.
    const QString antes = Unidad();
    const QSignalBlocker bloqueo(this);
    clear();
    anadirVolumen(QDir::rootPath(), QString());
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || esVolumenDeSistema(v))
            continue;
        anadirVolumen(v.rootPath(), v.displayName());
    }
    const int i = findData(antes);
    setCurrentIndex(i >= 0 ? i : 0);
}

QString ListaDiscos::Unidad() const
{
    return currentData().toString();
}

QString ListaDiscos::UnidadDe(const QString &ruta)
{
    if (esLetraUnidad(ruta))
        return QDir::rootPath();
    // Climbs until something exists, so a file still to be created finds its volume:
    // "/media/usb/nuevo/a.txt" without "nuevo" ends at "/media/usb". The isRoot test guarantees an
    // end.
    QFileInfo info(absoluta(ruta));
    while (!info.exists() && !info.isRoot())
        info = QFileInfo(info.absolutePath());
    const QStorageInfo v(info.absoluteFilePath());
    return v.isValid() ? v.rootPath() : QString();
}

bool ListaDiscos::PonerUnidad(const QString &ruta)
{
    const QString raiz = UnidadDe(ruta);
    if (raiz.isEmpty())
        return false;
    int i = findData(raiz);
    if (i < 0) {
        // Covers a volume mounted since the last Recargar. The blocker ends with this block, so
        // setCurrentIndex below can still announce the change.
        const QSignalBlocker bloqueo(this);
        i = anadirVolumen(raiz, QStorageInfo(raiz).displayName());
    }
    setCurrentIndex(i);
    return true;
}

ListaCarpetas::ListaCarpetas(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemActivated, this, &ListaCarpetas::abrirElemento);
    // One click opens a folder, as a clerk expects of a list of folders. The list is
    // rebuilt once the click is over, not under the view still handling it.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (!item)
            return;
        // The path is copied now because PonerRuta deletes all items, and this pointer may be dead
        // when the queued call runs.
        const QString ruta = item->data(Qt::UserRole).toString();
        QMetaObject::invokeMethod(
            this,
            [this, ruta] {
                if (ruta != m_ruta && PonerRuta(ruta))
                    m_clicAbrio.start();
            },
            Qt::QueuedConnection);
    });
}

void ListaCarpetas::abrirElemento(QListWidgetItem *item)
{
    // With an interval of 400 ms, an activation 150 ms after the opening click is dropped and one
    // after 900 ms goes through. The timer is invalid until a click has opened a folder.
    if (m_clicAbrio.isValid() && m_clicAbrio.elapsed() < QApplication::doubleClickInterval())
        return;
    if (item)
        PonerRuta(item->data(Qt::UserRole).toString());
}

bool ListaCarpetas::PonerRuta(const QString &ruta)
{
    if (ruta.isEmpty())
        return false;
    const QString destino = absoluta(ruta);
    const QFileInfo info(destino);
    if (!info.isDir() || !info.isReadable())
        return false;
    QDir dir(destino);
    const QStringList hijas =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);

    // From the volume's root (or the file system's root) down to the folder.
    const QString raiz = ListaDiscos::UnidadDe(destino);
    QStringList cadena;
    // For "/media/usb/a" on volume "/media/usb" the chain becomes "/media/usb", "/media/usb/a". If
    // the volume's root is not among the parents, the walk stops at the file system's root.
    for (QDir d(destino);;) {
        cadena.prepend(d.absolutePath());
        if (d.isRoot() || d.absolutePath() == raiz || !d.cdUp())
            break;
    }

    clear();
    const QIcon abierta = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon cerrada = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QListWidgetItem *actual = nullptr;
    for (qsizetype nivel = 0; nivel < cadena.size(); ++nivel) {
        const QString &ruta = cadena[nivel];
        // The first level shows its whole path, since "/" has no file name to show. Deeper levels
        // are indented two blanks each, and the subfolders one step more than the last of them.
        const QString nombre = nivel == 0 ? ruta : QFileInfo(ruta).fileName();
        auto *item = new QListWidgetItem(abierta, QString(nivel * 2, u' ') + nombre, this);
        item->setData(Qt::UserRole, ruta);
        actual = item;
    }
    const QString sangria(cadena.size() * 2, u' ');
    for (const QString &hija : hijas) {
        auto *item = new QListWidgetItem(cerrada, sangria + hija, this);
        item->setData(Qt::UserRole, dir.absoluteFilePath(hija));
    }
    // The chain holds at least the folder itself, so actual is not null here.
    setCurrentItem(actual);
    scrollToItem(actual);

    // Both members are stored before the signal, so a slot that asks for Ruta() already gets the
    // new folder.
    m_ruta = destino;
    m_rutaPorUnidad.insert(raiz, destino);
    Q_EMIT RutaCambiada();
    return true;
}

bool ListaCarpetas::PonerUnidad(const QString &raiz)
{
    if (!QFileInfo(raiz).isReadable())
        return false;
    // The remembered folder may have been deleted since, hence the isDir test. raiz must be
    // spelled as UnidadDe returns it, because it is both looked up and compared as text.
    QString ruta = m_rutaPorUnidad.value(raiz);
    if (ruta.isEmpty() || !QFileInfo(ruta).isDir()) {
        const QString trabajo = QDir::currentPath();
        ruta = ListaDiscos::UnidadDe(trabajo) == raiz ? trabajo : raiz;
    }
    return PonerRuta(ruta);
}

ListaFicheros::ListaFicheros(QWidget *parent) : QListView(parent), m_modelo(new QStringListModel(this))
{
    setModel(m_modelo);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    // setModel creates the selection model, so this connection must come after it and would be
    // lost if another model were set.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &actual) {
        if (!m_cargando && actual.isValid())
            Q_EMIT Clic();
    });
    // A click on the line that is already current changes nothing above, yet it is
    // still a choice of that file.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (m_pulsadoEnActual && i.isValid())
            Q_EMIT Clic();
    });
}

void ListaFicheros::mousePressEvent(QMouseEvent *event)
{
    // The line is compared before the base class moves the current index. A press on another line
    // is thus reported by currentChanged, and one on the current line by clicked, without a double
    // Clic.
    const QModelIndex bajo = indexAt(event->position().toPoint());
    m_pulsadoEnActual = bajo.isValid() && bajo == currentIndex();
    QListView::mousePressEvent(event);
}

bool ListaFicheros::leer(const QString &carpeta)
{
    const QFileInfo info(carpeta);
    if (carpeta.isEmpty() || !info.isDir() || !info.isReadable())
        return false;
    const QStringList todos = NombreFichero::Ficheros(carpeta);
    const QStringList mascaras = FiltroFicheros::Mascaras(m_patron);
    QStringList nombres;
    for (const QString &n : todos) {
        if (FiltroFicheros::Coincide(n, mascaras))
            nombres.append(n);
    }
    // The flag keeps the swap of names from passing as a choice by the user. Afterwards nothing is
    // selected, and Fichero() is empty until a line is picked.
    m_cargando = true;
    m_modelo->setStringList(nombres);
    setCurrentIndex({});
    m_cargando = false;
    m_carpeta = info.absoluteFilePath();
    return true;
}

bool ListaFicheros::PonerCarpeta(const QString &carpeta)
{
    return leer(carpeta);
}

void ListaFicheros::PonerPatron(const QString &patron)
{
    // Before the first folder is shown the pattern is only stored; PonerCarpeta then applies it.
    m_patron = patron;
    if (!m_carpeta.isEmpty())
        leer(m_carpeta);
}

QString ListaFicheros::Fichero() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.data().toString() : QString();
}

QStringList ListaFicheros::Nombres() const
{
    return m_modelo->stringList();
}
