#pragma once
// An ordered list of record lines (the accumulated remittance, or the preview) that
// tells its observers about every change as it happens, so that a view updates the
// rows concerned instead of rebuilding itself on a list of 100,000 lines.
#include <QObject>
#include <QStringList>

class Remesa : public QObject {
    Q_OBJECT
public:
    explicit Remesa(QObject *parent = nullptr);

    qsizetype size() const { return m_lineas.size(); }
    bool isEmpty() const { return m_lineas.isEmpty(); }
    const QString &linea(qsizetype i) const { return m_lineas.at(i); }
    const QStringList &lineas() const { return m_lineas; }

    void anadir(const QString &linea);
    void anadir(const QStringList &lineas);
    // The same, taking the lines over instead of sharing each one.
    void anadir(QStringList &&lineas);
    void insertar(qsizetype pos, const QString &linea);
    // Several lines at once, one notice for all of them.
    void insertar(qsizetype pos, const QStringList &lineas);
    void eliminar(qsizetype pos, qsizetype n = 1);
    // Replaces one line; observers hear of it only when the text really changed.
    void cambiar(qsizetype pos, const QString &linea);
    void reemplazar(const QStringList &lineas);
    void vaciar() { reemplazar({}); }

Q_SIGNALS:
    void antesDeInsertar(qsizetype pos, qsizetype n);
    void insertadas();
    void antesDeEliminar(qsizetype pos, qsizetype n);
    void eliminadas();
    // Before a line is replaced, while its old text can still be read.
    void antesDeCambiar(qsizetype pos);
    void cambiada(qsizetype pos);
    void antesDeReiniciar();
    void reiniciada();

private:
    QStringList m_lineas;
};
