#pragma once
// A QIODevice that writes through an open EscrituraAtomica, for writers that need a
// device (QPdfWriter, QXmlStreamWriter). Small pieces are gathered into blocks; a
// failed write keeps its system error in the writer, so the reason told is the real
// one ("no queda espacio en el disco"), not just that writing failed.
#include "EscrituraAtomica.h"

#include <QIODevice>

class DispositivoAtomico : public QIODevice {
public:
    explicit DispositivoAtomico(EscrituraAtomica &escritura);
    ~DispositivoAtomico() override;

    bool isSequential() const override { return true; }
    // Writes out what is gathered; false once any write has failed.
    bool Vaciar();
    bool Fallido() const { return m_fallido; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *datos, qint64 n) override;

private:
    EscrituraAtomica &m_escritura;
    QByteArray m_bloque;
    bool m_fallido = false;
};
