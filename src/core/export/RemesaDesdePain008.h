#pragma once
// The records of a remittance made from the values of a pain.008 message, as the
// reader meets them: each value goes to its field by its place in the message (the
// export's table of fields, read backwards), the records leave as soon as they are
// whole, the totals are worked out on the way. Only the current group header and
// debit are held.
#include "CamposLectura.h"
#include "LectorPain008.h"
#include "workbench/Totales.h"

#include <QHash>
#include <QStringList>

namespace Q19 {
class RemesaDesdePain008 {
public:
    RemesaDesdePain008(const QString &fichero, const LectorPain008::Destino &destino,
                       QList<Hallazgo> &hallazgos);

    void Abrir(Parte p, qsizetype linea);
    void Cerrar(Parte p, qsizetype linea);
    // A value at ruta inside part p ("Dbtr/Nm"); moneda is the Ccy of an amount.
    // vez: which of its like the element is (a second AdrLine, a second Othr).
    void Valor(Parte p, const QString &ruta, const QString &texto, qsizetype linea, const QString &moneda,
               int vez);
    // The end of the message: the last totals.
    void Terminar(qsizetype linea);

    bool Detenido() const { return m_detenido; }
    // Set when a value cannot go into a record at all (an amount too big): the
    // document is then refused with this reason.
    const QString &Rechazo() const { return m_rechazo; }
    qsizetype Adeudos() const { return m_adeudos; }

private:
    struct Direccion {
        QStringList lineas;             // AdrLine
        QHash<QString, QString> partes; // StrtNm, PstCd, TwnNm...
        QHash<QString, qsizetype> donde;
        qsizetype linea = 0;
        bool vacia() const { return lineas.isEmpty() && partes.isEmpty(); }
    };
    struct Registro {
        QByteArray bytes;
        OrigenRegistro origen;
        Direccion direccion;
        QList<qsizetype> vistos; // start of each field already set, for a second value of one field
    };
    struct Control {
        QString transacciones, suma;
        qsizetype lineaTransacciones = 0, lineaSuma = 0;
        qsizetype adeudos = 0;
        qint64 centimos = 0;
    };

    const std::optional<CampoLectura> &Buscar(Parte p, const QString &ruta, int vez);
    void Poner(Registro &r, Campo c, const QString &texto, qsizetype linea, const char *nombre);
    void PonerImporte(Registro &r, const QString &texto, qsizetype linea, const QString &moneda);
    void PonerFecha(Registro &r, Campo c, const QString &texto, qsizetype linea, const char *nombre);
    void PonerDireccion(Registro &r, Campo l1, Campo l2, Campo l3, Campo pais, const char *quien);
    void Descartar(const QString &ruta, const QString &texto, qsizetype linea, const QString &tipo);
    void Avisar(qsizetype linea, const QString &tipo, Campo c, const QString &texto,
                Gravedad g = Gravedad::Aviso);
    void ComprobarControl(const Control &c, const char *de);

    void CerrarAdeudo(qsizetype linea);
    void EntrarEnGrupo(const QByteArray &r02, const OrigenRegistro &origen);
    void CerrarGrupo(qsizetype linea, bool acreedorAcaba);
    void Salir(const QByteArray &r, const OrigenRegistro &origen);

    QString m_fichero;
    const LectorPain008::Destino &m_destino;
    QList<Hallazgo> &m_hallazgos;
    bool m_detenido = false;
    QString m_rechazo;

    Registro m_01, m_02, m_03;
    bool m_01Puesto = false;
    QString m_acreedorPago, m_acreedorAdeudo, m_secuenciaPago, m_categoriaPago;
    qsizetype m_lineaAcreedorPago = 0, m_lineaAcreedorAdeudo = 0, m_lineaSecuencia = 0, m_lineaCategoria = 0;

    bool m_enGrupo = false;
    QByteArray m_02Actual;
    Control m_mensaje, m_pago;
    qsizetype m_adeudos = 0;

    static constexpr int Veces = 4;
    QHash<QString, std::optional<CampoLectura>> m_campos[3 * Veces];
    TotalesEnCurso m_totales;
    QByteArray m_nuevo;
};
} // namespace Q19
