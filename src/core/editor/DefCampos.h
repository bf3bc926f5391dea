#pragma once
// Field definitions of the record editor. The editor knows no record layout: for
// each record type the settings file holds a section (named by `ClaveRegistro`)
// with "Titulo", "Campos" and one line per field, "label;length;start;editable;
// class;alignment;OP;kind;;help". This module reads those lines, cuts a record
// into field texts and writes edited texts back into the record.
//
// The rebuild writes every field in place over the record as loaded, so a record
// never gets shorter and characters no definition covers are kept, whatever the
// user put in the settings file.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace Editor {
// Rows 1 to 23 of the editor; a section may define no more.
inline constexpr int MaxCampos = 23;
inline constexpr int ColumnasDefinicion = 10;

// Column 7: the kind of value, which adds a readable value, a check and the
// input box. Anything else counts as none.
enum class Clase { Ninguna, Fecha, Euros, Iban, Numero };

struct DefCampo {
    int numero = 0;               // key in the section, and the editor row that shows it
    QString linea;                // the definition as read
    QString etiqueta;             // column 0
    QString textoLargo;           // column 1 as written, for the tooltip
    QString textoInicio;          // column 2 as written
    qsizetype largo = 0;          // column 1
    qsizetype inicio = 1;         // column 2, 1-based
    bool editable = true;         // column 3 is not "N"
    QString tipoDato;             // column 4: "A" upper-case text, "N" digits
    QString ajuste;               // column 5: "I", "D" or "C"
    bool opcional = false;        // column 6 is "OP"
    Clase clase = Clase::Ninguna; // column 7
    QString ayuda;                // column 9
};

struct DefRegistro {
    QString clave;
    QString titulo;
    QList<DefCampo> campos; // in key order; unreadable lines left out

    // Without a single usable field the record cannot be rebuilt.
    bool Editable() const { return !campos.isEmpty(); }
};

// Section name of a record: its type, and for type "03" a sub-key of three
// characters chosen by the format number (8-10 for 19, 11-13 for 34).
QString ClaveRegistro(const QString &registro, int numeroCuaderno);

// The ten columns of a definition line; missing ones are empty, later ones dropped.
QStringList PartirDefinicion(const QString &linea);

// A definition line read into a field, or nothing when its length or start is not
// a number or the start lies before position 1.
std::optional<DefCampo> LeerDefinicion(int numero, const QString &linea);

Clase ClaseDeTexto(const QString &texto);
QString TextoDeClase(Clase clase);

// Reads a section of the settings file. "Campos" above 23 is cut to 23.
DefRegistro LeerDefRegistro(const QString &ficheroAjustes, const QString &clave);
// The same over several settings files, each key looked up in them in turn.
DefRegistro LeerDefRegistro(const QStringList &ficherosAjustes, const QString &clave);

// The record as the editor shows it: padded with blanks or cut to 600 bytes, decoded.
QString RegistroVisible(const QByteArray &linea);

// The part of the record a field covers (blank-padded, so always complete).
QString TextoCampo(const QString &registro, const DefCampo &def);

// Field tag of the row's text field: "L(n) A(x) T(M)" for class "A", "T(D)" for
// "N"; any other class gives free text of the field's length.
QString TagCampo(const DefCampo &def);

// A field text made to its length by the alignment: "I" blank-padded on the right,
// "D" on the left, "C" zero-padded on the left, each cut to the length. Any other
// alignment gives the text as it is.
QString AjustarCampo(const QString &texto, const DefCampo &def);

// The record rebuilt from the field texts (one per entry of def.campos, in the
// same order), reduced to the SEPA character set. Each field is written over the
// loaded record at its own start; the result is at least 600 characters long and
// never shorter than the line it came from.
QByteArray ComponerRegistro(const QByteArray &original, const DefRegistro &def, const QStringList &textos);
} // namespace Editor
