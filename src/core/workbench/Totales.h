#pragma once
// The control totals of a remittance. After every change the "04", "05" and "99"
// records are rewritten from the records above them in one pass, so the remittance
// is always ready to be saved. Only those lines change, through Remesa::cambiar,
// so a view repaints just their rows.
#include "Estructura.h"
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
// that streams its output gets each total exactly as RecalcularTotales would. The
// sums and the creditor and date each total names are those of its place in the
// shape (Estructura): a "04" its group's, a "05" its block's, the "99" the file's.
class TotalesEnCurso {
public:
    // True when r is a total record: nuevo then holds it rewritten from the lines
    // passed before it. Any other line leaves nuevo alone.
    bool Pasar(const QByteArray &r, QByteArray &nuevo);
    // The debits and records passed so far, the "01" not among them.
    const SumaRegistros &SumaFichero() const { return m_forma.SumaFichero(); }

private:
    EstructuraEnCurso m_forma;
};

bool EsTotal(const QByteArray &registro);
} // namespace Q19
