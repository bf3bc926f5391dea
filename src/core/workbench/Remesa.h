#pragma once
// An ordered list of record lines (the accumulated remittance, or the preview) that
// tells its observers about every change as it happens, so that a view updates the
// rows concerned instead of rebuilding itself on a list of 100,000 lines.
//
// Each line is its Windows-1252 bytes as read, without line end: a remittance costs
// its own size in memory. Text is made only where a line is shown or edited.
#include <QByteArray>
#include <QByteArrayList>
#include <QObject>

class Remesa : public QObject {
    Q_OBJECT
public:
    explicit Remesa(QObject *parent = nullptr);

    qsizetype size() const { return m_lineas.size(); }
    bool isEmpty() const { return m_lineas.isEmpty(); }
    const QByteArray &linea(qsizetype i) const { return m_lineas.at(i); }
    const QByteArrayList &lineas() const { return m_lineas; }

    void anadir(const QByteArray &linea);
    void anadir(const QByteArrayList &lineas);
    // The same, taking the lines over instead of sharing each one.
    void anadir(QByteArrayList &&lineas);
    void insertar(qsizetype pos, const QByteArray &linea);
    // Several lines at once, one notice for all of them.
    void insertar(qsizetype pos, const QByteArrayList &lineas);
    void eliminar(qsizetype pos, qsizetype n = 1);
    // Replaces one line; observers hear of it only when the bytes really changed.
    void cambiar(qsizetype pos, const QByteArray &linea);
    void reemplazar(const QByteArrayList &lineas);
    void reemplazar(QByteArrayList &&lineas);
    void vaciar() { reemplazar(QByteArrayList()); }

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
    QByteArrayList m_lineas;
};
