#pragma once
// The drive, folder and file lists of the main window, on Qt.
//
// A "drive" is a mounted volume, named by its root path; the root volume stands for
// the old "C:\". The folder list shows the path from the volume's root down to the
// current folder and the folders inside it; the file list shows the files of one
// folder whose names match a pattern ("*.Q19;*.TXT", letter case ignored).
#include <QComboBox>
#include <QHash>
#include <QListView>
#include <QElapsedTimer>
#include <QListWidget>

class QStringListModel;

class ListaDiscos : public QComboBox {
    Q_OBJECT
public:
    explicit ListaDiscos(QWidget *parent = nullptr);

    // Reads the mounted volumes again, keeping the chosen one when it is still there.
    void Recargar();
    QString Unidad() const; // root path of the chosen volume
    // Chooses the volume that holds the path; "C:" and the like name the root volume.
    // False, and nothing changed, when no volume can be found for it.
    bool PonerUnidad(const QString &ruta);

    // The root path of the volume that holds a path (or its nearest existing folder).
    static QString UnidadDe(const QString &ruta);

Q_SIGNALS:
    void UnidadCambiada();

private:
    int anadirVolumen(const QString &raiz, const QString &nombre);
};

class ListaCarpetas : public QListWidget {
    Q_OBJECT
public:
    explicit ListaCarpetas(QWidget *parent = nullptr);

    QString Ruta() const { return m_ruta; }
    // Shows the folder (relative paths against the working folder). False, and nothing
    // changed, when it is no folder that can be read. A successful call always
    // announces the change, so the file list follows even when the path is the same.
    bool PonerRuta(const QString &ruta);
    // Shows the current folder of that volume: the last one shown there, or else the
    // working folder when it lies on it, or else the volume's root.
    bool PonerUnidad(const QString &raiz);

Q_SIGNALS:
    void RutaCambiada();

private:
    void abrirElemento(QListWidgetItem *item);
    QString m_ruta;
    QHash<QString, QString> m_rutaPorUnidad;
    // When a click last opened a folder: the second click of a double-click is then
    // part of it, not a click on whatever the new list shows there.
    QElapsedTimer m_clicAbrio;
};

class ListaFicheros : public QListView {
    Q_OBJECT
public:
    explicit ListaFicheros(QWidget *parent = nullptr);

    QString Carpeta() const { return m_carpeta; }
    QString Patron() const { return m_patron; }
    // Lists the matching files of the folder. False, and nothing changed, when the
    // folder cannot be read.
    bool PonerCarpeta(const QString &carpeta);
    void PonerPatron(const QString &patron);
    QString Fichero() const; // the selected name, empty when none
    QStringList Nombres() const;

Q_SIGNALS:
    // A file was chosen, by the mouse or by moving through the list with the keyboard.
    void Clic();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool leer(const QString &carpeta);
    QStringListModel *m_modelo;
    QString m_carpeta;
    QString m_patron = QStringLiteral("*.*");
    bool m_cargando = false;
    bool m_pulsadoEnActual = false;
};
