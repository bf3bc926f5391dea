#pragma once
// The control totals of a remittance. After every change the "04", "05" and "99"
// records are rewritten from the records above them in one pass, so the remittance
// is always ready to be saved. Only those lines change, through Remesa::cambiar,
// so a view repaints just their rows.
#include "Remesa.h"

#include <QByteArrayView>

namespace Q19 {
// Amount field read leniently: blanks are skipped wherever they stand, reading stops
// at the first character that cannot continue the number (a sign among them), no
// digits reads as 0. Never negative. Every sum of amounts (totals, merge, listing)
// reads them through here.
qint64 LeerImporte(QByteArrayView texto);
// True when the field is nothing but digits, so LeerImporte reads it as it stands.
bool ImporteEnCifras(QByteArrayView texto);

// Rewrites amount, debit count, record count and date of every total record.
void RecalcularTotales(Remesa &lista);

// The same pass for a list that goes by one line at a time, top to bottom: a merge
// that streams its output gets each total exactly as RecalcularTotales would.
class TotalesEnCurso {
public:
    // True when r is a total record: nuevo then holds it rewritten from the lines
    // passed before it. Any other line leaves nuevo alone.
    bool Pasar(const QByteArray &r, QByteArray &nuevo);

private:
    // Running values of one group. 64-bit amounts: a merged remittance can pass
    // 21,474,836.47 euros, and a wrapped sum would go into a bank file.
    struct Suma {
        qint64 importe = 0;
        qsizetype adeudos = 0;
        qsizetype registros = 0;
    };
    Suma m_grupo, m_acreedor, m_fichero;
    QByteArray m_fechaCobro;
};

// The closing totals: the "04", "05" and "99" lines after the last header or debit.
// Inner "04"/"05" lines close a date group or a creditor of their own and are not
// among them. InicioTotalesFinales gives the first line after that last record.
qsizetype InicioTotalesFinales(const QByteArrayList &lineas);

// Removes the closing totals and returns them, in order.
QByteArrayList QuitarTotalesRemesa(Remesa &lista);

bool EsTotal(const QByteArray &registro);
} // namespace Q19
