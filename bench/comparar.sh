#!/bin/sh
# Each command of q19, and the window program's start, beside its honest peer,
# measured in one run on this machine at each size of remittance:
#   q19 unir of ten files          vs  cat ... > out && sync out (a durable copy)
#   q19 comprobar of the merge     vs  cat FILE > /dev/null (reading it once)
#   q19 listado of the merge       vs  a bare QPdfWriter program drawing the same texts
#                                      with drawText(QPointF) and no borders
#                                      (pares/listado_textos.cpp); beside it a second
#                                      peer that draws bordered cells (pares/listado_pdf.cpp)
#   unirq19 start to first paint   vs  a bare QMainWindow (pares/ventana.cpp); both run
#                                      offscreen with pares/primera_pintura.so preloaded,
#                                      which ends them at their first paint
#   q19 --help                     vs  a bare QtCore program (pares/nucleo.cpp)
# Times are medians of alternating runs of each pair, pinned to the same cores with
# taskset; peak memory comes from /usr/bin/time -v. The peers are built here from
# bench/pares/ with the system's compiler and Qt. The largest size is run RUNS_GRANDE
# times only (default 1): its files take a while to write and the machine is shared.
#     bench/comparar.sh [BUILD] [RUNS] ["SIZES"]
#     NUCLEOS=2,3 RUNS_GRANDE=1 bench/comparar.sh build 5 "1000 100000 1000000"
set -eu
BUILD=${1:-build}
RUNS=${2:-5}
TAMANOS=${3:-"1000 100000 1000000"}
NUCLEOS=${NUCLEOS:-2,3}
RUNS_GRANDE=${RUNS_GRANDE:-1}
FUENTES=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "$BUILD" && pwd)
Q19="$BUILD/src/cli/q19"
APP="$BUILD/src/app/unirq19"
for f in "$Q19" "$APP" "$BUILD/bench/bench_remesa"; do
    [ -x "$f" ] || { echo "comparar: falta $f (cmake --build $BUILD)" >&2; exit 1; }
done
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
export QT_QPA_PLATFORM=offscreen

echo "comparar: building the peers"
QT_GUI="$(pkg-config --cflags --libs Qt6Gui)"
QT_WIDGETS="$(pkg-config --cflags --libs Qt6Widgets)"
# shellcheck disable=SC2086
{
    c++ -O2 -std=c++20 -fPIC "$FUENTES/pares/listado_textos.cpp" $QT_GUI -o "$DIR/listado_textos"
    c++ -O2 -std=c++20 -fPIC "$FUENTES/pares/listado_pdf.cpp" $QT_GUI -o "$DIR/listado_pdf"
    c++ -O2 -std=c++20 -fPIC "$FUENTES/pares/ventana.cpp" $QT_WIDGETS -o "$DIR/ventana"
    c++ -O2 -std=c++20 -fPIC -shared "$FUENTES/pares/primera_pintura.cpp" $QT_WIDGETS -o "$DIR/primera_pintura.so"
    c++ -O2 -std=c++20 -fPIC "$FUENTES/pares/nucleo.cpp" $(pkg-config --cflags --libs Qt6Core) -o "$DIR/nucleo"
}

# Debtors' names and concepts of every length, as real ones have; record by record.
variar() {
    python3 - "$1" <<'PY'
import os, sys
ruta = sys.argv[1]
conceptos = [b'CUOTA MENSUAL DE ENERO DE 2026 CURSO DE INGLES NIVEL AVANZADO', b'MATRICULA',
             b'RECIBO DE AGUA Y BASURAS PRIMER TRIMESTRE', b'COMEDOR ESCOLAR']
n = 0
with open(ruta, 'rb') as entrada, open(ruta + '.tmp', 'wb') as salida:
    for r in entrada:
        if r[:2] == b'03':
            n += 1
            nombre = (b'DEUDOR %d APELLIDO%s' % (n, b'X' * (n % 30))).ljust(70)[:70]
            concepto = conceptos[n % 4].ljust(140)[:140]
            r = r[:118] + nombre + r[188:441] + concepto + r[581:]
        salida.write(r)
os.replace(ruta + '.tmp', ruta)
PY
}

# One run: wall microseconds and peak kilobytes, appended to the named list files.
medir() {
    lista=$1
    shift
    t0=$(date +%s%N)
    /usr/bin/time -v -o "$DIR/time.txt" taskset -c "$NUCLEOS" "$@" >/dev/null 2>"$DIR/err.txt" ||
        { cat "$DIR/err.txt" >&2; exit 1; }
    t1=$(date +%s%N)
    echo $(((t1 - t0) / 1000)) >>"$DIR/$lista.t"
    awk '/Maximum resident set size/ { print $NF }' "$DIR/time.txt" >>"$DIR/$lista.m"
}
mediana() { sort -n "$DIR/$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ms() { awk -v u="$(mediana "$1.t")" 'BEGIN { printf "%.1f", u / 1000 }'; }
mib() { awk -v k="$(mediana "$1.m")" 'BEGIN { printf "%.1f", k / 1024 }'; }
razon() { awk -v a="$(mediana "$1.t")" -v b="$(mediana "$2.t")" 'BEGIN { printf "%.2f", (b > 0) ? a / b : 0 }'; }
TABLA="$DIR/tabla.txt"
# figure, size, ours, peer, goal
fila() {
    printf '| %s | %s | %s ms, %s MiB | %s ms, %s MiB | %s× | %s |\n' "$1" "$2" "$(ms "$3")" "$(mib "$3")" \
        "$(ms "$4")" "$(mib "$4")" "$(razon "$3" "$4")" "$5" >>"$TABLA"
}
echo "| figure | debits | q19 | peer | ratio | goal |" >"$TABLA"
echo "|---|---|---|---|---|---|" >>"$TABLA"

GRANDE=0
for n in $TAMANOS; do
    [ "$n" -gt "$GRANDE" ] && GRANDE=$n
done
for n in $TAMANOS; do
    echo "comparar: $n debits: writing ten remittances of $((n / 10))"
    D="$DIR/$n"
    "$BUILD/bench/bench_remesa" --generar "$D" 10 $((n / 10))
    for f in "$D"/*.Q19; do
        variar "$f"
    done
    FICHEROS=$(ls "$D"/*.Q19 | tr '\n' ' ')
    UNIDA="$DIR/unida_$n.Q19"
    # shellcheck disable=SC2086
    "$Q19" unir -q -o "$UNIDA" $FICHEROS
    veces=$RUNS
    [ "$n" -eq "$GRANDE" ] && [ "$n" -ge 1000000 ] && veces=$RUNS_GRANDE
    echo "comparar: $n debits: $veces alternating runs of each pair"
    i=0
    while [ $i -lt "$veces" ]; do
        medir "unir_$n" sh -c "'$Q19' unir -q -o '$DIR/salida.Q19' $FICHEROS"
        medir "cat_$n" sh -c "cat $FICHEROS > '$DIR/cat.out' && sync '$DIR/cat.out'"
        rm -f "$DIR/salida.Q19" "$DIR/cat.out"
        # Findings are not failures here: 1 says the check found errors.
        medir "comprobar_$n" sh -c "'$Q19' comprobar '$UNIDA' >/dev/null; [ \$? -le 1 ]"
        medir "leer_$n" sh -c "cat '$UNIDA' > /dev/null"
        medir "listado_$n" "$Q19" listado -q -o "$DIR/q19.pdf" "$UNIDA"
        medir "textos_$n" "$DIR/listado_textos" "$UNIDA" "$DIR/textos.pdf"
        medir "celdas_$n" "$DIR/listado_pdf" "$UNIDA" "$DIR/celdas.pdf"
        i=$((i + 1))
    done
    paginas_q19=$(pdfinfo "$DIR/q19.pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')
    paginas_par=$(pdfinfo "$DIR/textos.pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')
    echo "comparar: $n debits: the listing $paginas_q19 pages, the bare writer's $paginas_par"
    fila "q19 unir, 10 files, vs cat … > out && sync out" "$n" "unir_$n" "cat_$n" "keep (0.90–1.20×, 10 MiB flat)"
    fila "q19 comprobar vs cat FILE > /dev/null" "$n" "comprobar_$n" "leer_$n" "≤ 3×, ≤ 64 MiB flat"
    fila "q19 listado vs bare QPdfWriter, drawText, no borders" "$n" "listado_$n" "textos_$n" "≤ 1.3×"
    fila "q19 listado vs bare QPdfWriter, bordered cells" "$n" "listado_$n" "celdas_$n" "(second peer)"
    rm -rf "$D" "$UNIDA" "$DIR"/*.pdf
done

echo "comparar: the window's start and q19 --help, $((RUNS * 4 + 1)) alternating runs"
i=0
while [ $i -lt $((RUNS * 4 + 1)) ]; do
    medir ventana env LD_PRELOAD="$DIR/primera_pintura.so" "$APP"
    medir ventana_par env LD_PRELOAD="$DIR/primera_pintura.so" "$DIR/ventana"
    medir ayuda "$Q19" --help
    medir nucleo "$DIR/nucleo"
    i=$((i + 1))
done
bibliotecas() {
    env PRIMERA_PINTURA_BIBLIOTECAS=1 LD_PRELOAD="$DIR/primera_pintura.so" "$1" 2>&1 >/dev/null |
        awk '/^bibliotecas/ { print $2 }'
}
fila "unirq19 start to first paint (offscreen) vs bare QMainWindow" "–" ventana ventana_par "≤ 1.3×"
fila "q19 --help vs bare QtCore program" "–" ayuda nucleo "keep (1.02×)"
echo
cat "$TABLA"
echo
echo "shared objects mapped at the first paint: unirq19 $(bibliotecas "$APP"), bare QMainWindow $(bibliotecas "$DIR/ventana")"

# The window and one edit on 100,000 debits, against a 60 Hz frame (16.7 ms) and the
# full pass of the totals; medians of RUNS repetitions of the benchmarks.
mediana_bm() { # benchmark program, filter
    "$BUILD/bench/$1" --benchmark_filter="$2" --benchmark_repetitions="$RUNS" \
        --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
        awk -F, '/_median"/ { gsub(/"/, "", $1); sub(/_median$/, "", $1); printf "  %-44s %10.3f %s\n", $1, $3, $5 }'
}
if [ -x "$BUILD/bench/VentanaBench" ]; then
    echo "one edit on 100,000 debits, totals by the difference beside the full pass:"
    mediana_bm bench_remesa 'BM_AjustarTotales/adeudos:100000|BM_RecalcularTotales/100000$'
    echo "the window on 100,000 debits (a frame: 16.7 ms; core save beside the window's):"
    QT_QPA_PLATFORM=offscreen mediana_bm VentanaBench '.'
fi
