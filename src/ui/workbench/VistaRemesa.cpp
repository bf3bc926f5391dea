/*
 * Shows one filtered remittance in two ways, as a table of columns and as a list of raw records,
 * stacked so that one is seen at a time. Both views read the same filter over the same model and
 * share one selection model, so selection and current row survive a switch. Callers speak in line
 * numbers of the remittance, which the filter translates to and from visible rows. Column widths
 * are restored or fitted once; after that m_anchos holds each column's own width, and Repartir
 * adds spare room to two columns without recording it.
 */
#include "VistaRemesa.h"
#include "FiltroRemesa.h"
#include "ModeloRemesa.h"
#include "support/Formulario.h"
#include "support/Recuerdos.h"
#include "workbench/TextosFila.h"

#include <QEvent>
#include <algorithm>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListView>
#include <QTableView>

namespace {
constexpr int ColumnaRegistro = int(Q19::Columna::Registro);
constexpr int ColumnaNombre = int(Q19::Columna::Nombre);
constexpr int ColumnaConcepto = int(Q19::Columna::Concepto);

QString ClaveColumnas(const QString &nombre)
{
    return QStringLiteral("Columnas") + nombre;
}

// "columna=ancho;" pairs as RecordarColumnas writes them.
QHash<int, int> RecordadosAnchos(const QByteArray &texto)
{
    QHash<int, int> anchos;
    // A pair counts when it has exactly two parts, both numbers, and a width above 0:
    // "3=120;x=5;4=0;" yields column 3 at 120 alone, and the empty piece after the last ";" is
    // dropped.
    for (const QByteArray &par : texto.split(';')) {
        const QList<QByteArray> p = par.split('=');
        bool ok1 = false, ok2 = false;
        const int c = p.size() == 2 ? p[0].toInt(&ok1) : 0;
        const int a = p.size() == 2 ? p[1].toInt(&ok2) : 0;
        if (ok1 && ok2 && a > 0)
            anchos.insert(c, a);
    }
    return anchos;
}
} // namespace

VistaRemesa::VistaRemesa(Remesa *remesa, const QString &nombre, QWidget *parent)
    : QStackedWidget(parent), m_modelo(new ModeloRemesa(remesa, this)),
      m_filtro(new FiltroRemesa(m_modelo, this))
{
    setObjectName(nombre);
    Tabla = new QTableView(this);
    Tabla->setObjectName(nombre + QStringLiteral("Tabla"));
    Tabla->setModel(m_filtro);
    Tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabla->setWordWrap(false);
    Tabla->setShowGrid(false);
    Tabla->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Rows of one height, none measured: 100,000 of them lay out at once.
    Tabla->verticalHeader()->hide();
    Tabla->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Tabla->setColumnHidden(ColumnaRegistro, true);
    QHeaderView *cabecera = Tabla->horizontalHeader();
    cabecera->setHighlightSections(false);
    cabecera->setMinimumSectionSize(24);
    // What the user makes of a column is its width from then on; Nombre and Concepto
    // grow from theirs when the view is wider than the columns.
    connect(cabecera, &QHeaderView::sectionResized, this, [this](int columna, int, int ancho) {
        // Widths set by Repartir include a share of spare room; recorded as the column's own, they
        // would grow with each new share. Resizing Nombre or Concepto is recorded but hands
        // nothing out, as that would shift the edge being dragged.
        if (!m_repartiendo)
            m_anchos.insert(columna, ancho);
        if (!m_repartiendo && (columna != ColumnaNombre && columna != ColumnaConcepto))
            Repartir();
    });
    Tabla->viewport()->installEventFilter(this);
    addWidget(Tabla);

    Registros = new QListView(this);
    Registros->setObjectName(nombre + QStringLiteral("Registros"));
    Registros->setModel(m_filtro);
    Registros->setModelColumn(ColumnaRegistro);
    // setSelectionModel does not delete the selection model it replaces, so the list's first one
    // is fetched here and deleted after the swap. A later setModel on either view would give it a
    // new selection model and part the two.
    QItemSelectionModel *propia = Registros->selectionModel();
    Registros->setSelectionModel(Tabla->selectionModel());
    delete propia;
    Registros->setSelectionBehavior(QAbstractItemView::SelectRows);
    Registros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Registros->setUniformItemSizes(true);
    Registros->setWordWrap(false);
    Registros->setTextElideMode(Qt::ElideNone);
    Registros->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    addWidget(Registros);
    setSelectionMode(QAbstractItemView::ExtendedSelection);

    RestaurarColumnas();
    // The first fit waits for rows to measure and happens once. Restored columns set
    // m_columnasHechas too, so remembered widths are not overwritten by it.
    const auto primeras = [this] {
        if (!m_columnasHechas && m_filtro->rowCount() > 0)
            AjustarColumnas();
    };
    connect(m_filtro, &QAbstractItemModel::rowsInserted, this, primeras);
    connect(m_filtro, &QAbstractItemModel::modelReset, this, primeras);
}

QAbstractItemModel *VistaRemesa::model() const
{
    return m_filtro;
}

QItemSelectionModel *VistaRemesa::selectionModel() const
{
    return Tabla->selectionModel();
}

QAbstractItemView *VistaRemesa::Vista() const
{
    if (ViendoRegistros())
        return Registros;
    return Tabla;
}

bool VistaRemesa::ViendoRegistros() const
{
    return currentWidget() == Registros;
}

void VistaRemesa::VerRegistros(bool registros)
{
    if (registros == ViendoRegistros())
        return;
    // Focus and current line are read before the page changes, because Vista() answers for the
    // visible page.
    const bool foco = Vista()->hasFocus();
    const std::optional<qsizetype> actual = LineaActual();
    setCurrentWidget(registros ? static_cast<QWidget *>(Registros) : Tabla);
    // The current row moves to the column the new view shows, so keys go on from it.
    if (actual) {
        const QModelIndex i = IndiceDeLinea(*actual);
        // NoUpdate moves the current row alone and leaves the selection as it was.
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
        Vista()->scrollTo(i);
    }
    if (foco)
        Vista()->setFocus();
    Q_EMIT ModoCambiado(registros);
}

void VistaRemesa::setSelectionMode(int modo)
{
    // Both views take the same mode, as they act on one shared selection.
    Tabla->setSelectionMode(QAbstractItemView::SelectionMode(modo));
    Registros->setSelectionMode(QAbstractItemView::SelectionMode(modo));
}

std::optional<qsizetype> VistaRemesa::LineaActual() const
{
    const QModelIndex i = selectionModel()->currentIndex();
    if (!i.isValid())
        return std::nullopt;
    const qsizetype linea = m_filtro->LineaDeFila(i.row());
    if (linea < 0)
        return std::nullopt;
    return linea;
}

QSet<qsizetype> VistaRemesa::Seleccion() const
{
    QSet<qsizetype> lineas;
    const QItemSelection s = selectionModel()->selection();
    for (const QItemSelectionRange &r : s)
        for (int f = r.top(); f <= r.bottom(); ++f)
            lineas.insert(m_filtro->LineaDeFila(f));
    // A row with no line behind it enters the set as -1; removing it once spares a test per row.
    lineas.remove(-1);
    return lineas;
}

QModelIndex VistaRemesa::IndiceDeLinea(qsizetype linea) const
{
    // The table hides Registro and the list shows nothing else, so the column has to suit the
    // visible view. The result may be invalid for a line the filter leaves out; SeleccionarLineas
    // checks for that.
    return m_filtro->index(m_filtro->FilaDeLinea(linea), ViendoRegistros() ? ColumnaRegistro : 0);
}

void VistaRemesa::SeleccionarLineas(const QList<qsizetype> &lineas)
{
    QItemSelection seleccion;
    const int ultima = m_filtro->columnCount() - 1;
    for (qsizetype i = 0; i < lineas.size();) {
        // Runs of neighbouring rows as one range: a long undo stays quick.
        const int desde = m_filtro->FilaDeLinea(lineas[i]);
        // For lines whose rows are 4, 5, 6 and 9, fin advances to the third entry and rows 4 to 6
        // become one range, then row 9 another. A line with no visible row has desde below 0 and
        // is passed over by itself.
        qsizetype fin = i;
        while (desde >= 0 && fin + 1 < lineas.size() &&
               m_filtro->FilaDeLinea(lineas[fin + 1]) == desde + (fin + 1 - i))
            ++fin;
        if (desde >= 0)
            seleccion.select(m_filtro->index(desde, 0), m_filtro->index(desde + int(fin - i), ultima));
        i = fin + 1;
    }
    // One call for all the ranges, so the selection changes once. If none of the lines is visible,
    // the selection ends up empty.
    selectionModel()->select(seleccion, QItemSelectionModel::ClearAndSelect);
    // The first line that is visible becomes the current one, without disturbing the selection
    // just made.
    for (const qsizetype l : lineas) {
        const QModelIndex primera = IndiceDeLinea(l);
        if (!primera.isValid())
            continue;
        selectionModel()->setCurrentIndex(primera, QItemSelectionModel::NoUpdate);
        Vista()->scrollTo(primera);
        break;
    }
}

void VistaRemesa::AjustarColumnas()
{
    // Set at the start, this also allows RecordarColumnas to save from now on.
    m_columnasHechas = true;
    // A long identifier is cut rather than push the names out of sight.
    const int maximo = Tabla->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 24;
    // Registro is taken to come after the other columns: the loops here and in Repartir stop
    // before it. The widths set reach m_anchos through sectionResized, just as a drag would.
    for (int c = 0; c < ColumnaRegistro; ++c) {
        Tabla->resizeColumnToContents(c);
        if (c != int(Q19::Columna::Iban) && Tabla->columnWidth(c) > maximo)
            Tabla->setColumnWidth(c, maximo);
    }
    // Room for the line numbers of a long remittance, so the column does not jump.
    const int linea = Tabla->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 8;
    if (Tabla->columnWidth(int(Q19::Columna::Linea)) < linea)
        Tabla->setColumnWidth(int(Q19::Columna::Linea), linea);
    Repartir();
}

void VistaRemesa::Repartir()
{
    QHeaderView *cabecera = Tabla->horizontalHeader();
    // Starts from the column's own width rather than the size on screen, which may hold an earlier
    // share. Repeated calls therefore give the same result, and the two columns shrink back when
    // the view narrows.
    const auto propio = [&](int c) { return m_anchos.value(c, cabecera->sectionSize(c)); };
    int resto = 0;
    for (int c = 0; c < ColumnaRegistro; ++c)
        if (c != ColumnaNombre && c != ColumnaConcepto && !Tabla->isColumnHidden(c))
            resto += cabecera->sectionSize(c);
    const int nombre = propio(ColumnaNombre);
    const int concepto = propio(ColumnaConcepto);
    // In a viewport of 1000 with 600 taken by the others, Nombre at 150 and Concepto at 145 leave
    // 105: they get 52 and 53, ending at 202 and 198. When the columns are already wider than the
    // view, nothing is added and the table scrolls.
    const int sobra = std::max(0, Tabla->viewport()->width() - resto - nombre - concepto);
    // resizeSection emits sectionResized before it returns, so the flag has to cover both calls.
    m_repartiendo = true;
    cabecera->resizeSection(ColumnaNombre, nombre + sobra / 2);
    cabecera->resizeSection(ColumnaConcepto, concepto + sobra - sobra / 2);
    m_repartiendo = false;
}

bool VistaRemesa::eventFilter(QObject *objeto, QEvent *evento)
{
    // The viewport's width is the one that counts, and it can change without this widget being
    // resized, as when a scroll bar appears. The event still goes on to the table.
    if (objeto == Tabla->viewport() && evento->type() == QEvent::Resize)
        Repartir();
    return QStackedWidget::eventFilter(objeto, evento);
}

void VistaRemesa::RestaurarColumnas()
{
    m_estadoRecordado = Recuerdos::Valor(ClaveColumnas(objectName()));
    // The header state holds widths as displayed, spare room included; the columns' own widths are
    // stored apart so that Repartir can start from them.
    m_propiosRecordados = Recuerdos::Valor(ClaveColumnas(objectName()) + QStringLiteral("Propios"));
    if (!m_estadoRecordado.isEmpty() && Tabla->horizontalHeader()->restoreState(m_estadoRecordado)) {
        // restoreState also brings back which columns were hidden, so Registro is hidden again
        // whatever the saved state says. m_anchos is assigned last and replaces what resize
        // signals may have put there.
        Tabla->setColumnHidden(ColumnaRegistro, true);
        m_columnasHechas = true;
        m_anchos = RecordadosAnchos(m_propiosRecordados);
    }
}

void VistaRemesa::RecordarColumnas() const
{
    // Columns neither fitted nor restored have mere default widths; saved, they would come back as
    // settled ones and prevent the first fit.
    if (!m_columnasHechas)
        return;
    const QByteArray estado = Tabla->horizontalHeader()->saveState();
    // Compared with what was last read or written, so unchanged columns cause no new write.
    if (estado != m_estadoRecordado) {
        Recuerdos::Recordar(ClaveColumnas(objectName()), estado);
        m_estadoRecordado = estado;
    }
    // In column order: the same widths give the same text in every run.
    QList<int> columnas = m_anchos.keys();
    std::sort(columnas.begin(), columnas.end());
    QByteArray propios;
    for (int c : columnas)
        propios += QByteArray::number(c) + '=' + QByteArray::number(m_anchos.value(c)) + ';';
    if (propios != m_propiosRecordados) {
        Recuerdos::Recordar(ClaveColumnas(objectName()) + QStringLiteral("Propios"), propios);
        m_propiosRecordados = propios;
    }
}

void VistaRemesa::changeEvent(QEvent *evento)
{
    if (evento->type() == QEvent::FontChange) {
        // The record view keeps its columns of characters under each other.
        Registros->setFont(FuenteNombrada(QStringLiteral("Courier New"), font().pointSizeF()));
        // The model's bold font overrides the view's own in header and total rows, so it has to be
        // given the new face as well.
        m_modelo->PonerFuente(font());
        // Row height is fixed and must follow the font by hand: a font 15 pixels high gives rows
        // of 19.
        Tabla->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 4);
    }
    QStackedWidget::changeEvent(evento);
}
