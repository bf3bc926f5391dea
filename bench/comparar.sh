#!/bin/sh
# Each command of q19 beside its honest peer, measured in one run on this machine:
#   q19 unir of ten files of 20,000 debits  vs  cat ... > out && sync out (a durable copy)
#   q19 listado of 20,000 debits            vs  a bare QPdfWriter program drawing the
#                                               same rows on the same pages; and at
#                                               100,000 debits, to show memory stays flat
#   q19 --help                              vs  a bare QtCore program
# Times are medians of alternating runs, peak memory comes from /usr/bin/time -v. The
# peers are built here from bench/pares/ with the system's compiler and Qt.
#     bench/comparar.sh [BUILD] [RUNS]
set -eu
BUILD=${1:-build}
RUNS=${2:-5}
FUENTES=$(cd "$(dirname "$0")" && pwd)
Q19="$BUILD/src/cli/q19"
for f in "$Q19" "$BUILD/bench/bench_remesa"; do
    [ -x "$f" ] || { echo "comparar: falta $f (cmake --build $BUILD)" >&2; exit 1; }
done
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
export QT_QPA_PLATFORM=offscreen

echo "comparar: building the peers"
c++ -O2 -std=c++20 -fPIC "$FUENTES/pares/listado_pdf.cpp" $(pkg-config --cflags --libs Qt6Gui) -o "$DIR/listado_pdf"
c++ -O2 -std=c++20 -fPIC "$FUENTES/pares/nucleo.cpp" $(pkg-config --cflags --libs Qt6Core) -o "$DIR/nucleo"

echo "comparar: writing the remittances"
"$BUILD/bench/bench_remesa" --generar "$DIR/unir" 10 20000
# The listings get debtors' names and concepts of every length, as real ones have.
"$BUILD/bench/bench_remesa" --generar "$DIR/l20" 1 20000
"$BUILD/bench/bench_remesa" --generar "$DIR/l100" 1 100000
for f in "$DIR/l20/REMESA_01.Q19" "$DIR/l100/REMESA_01.Q19"; do
    python3 - "$f" <<'PY'
import sys
ruta = sys.argv[1]
datos = open(ruta, 'rb').read().split(b'\r\n')
conceptos = [b'CUOTA MENSUAL DE ENERO DE 2026 CURSO DE INGLES NIVEL AVANZADO', b'MATRICULA',
             b'RECIBO DE AGUA Y BASURAS PRIMER TRIMESTRE', b'COMEDOR ESCOLAR']
n = 0
for i, r in enumerate(datos):
    if r[:2] == b'03':
        n += 1
        nombre = (b'DEUDOR %d APELLIDO%s' % (n, b'X' * (n % 30))).ljust(70)[:70]
        concepto = conceptos[n % 4].ljust(140)[:140]
        datos[i] = r[:118] + nombre + r[188:441] + concepto + r[581:]
open(ruta, 'wb').write(b'\r\n'.join(datos))
PY
done
FICHEROS=$(ls "$DIR"/unir/*.Q19)
ENTRADA=$(cat $FICHEROS | wc -c)

# One run: wall milliseconds and peak kilobytes, appended to the named list files.
medir() {
    lista=$1
    shift
    t0=$(date +%s%N)
    /usr/bin/time -v -o "$DIR/time.txt" "$@" >/dev/null 2>"$DIR/err.txt" || { cat "$DIR/err.txt" >&2; exit 1; }
    t1=$(date +%s%N)
    echo $(( (t1 - t0) / 1000 )) >> "$DIR/$lista.t"
    awk '/Maximum resident set size/ { print $NF }' "$DIR/time.txt" >> "$DIR/$lista.m"
}
mediana() { sort -n "$DIR/$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "comparar: $RUNS alternating runs of each pair"
i=0
while [ $i -lt "$RUNS" ]; do
    medir unir sh -c "$(command -v "$Q19") unir -o '$DIR/unida' $(echo $FICHEROS)"
    medir cat sh -c "cat $(echo $FICHEROS) > '$DIR/cat.out' && sync '$DIR/cat.out'"
    for n in 20 100; do
        medir "q19_$n" "$Q19" listado -o "$DIR/q19_$n.pdf" "$DIR/l$n/REMESA_01.Q19"
        medir "pdf_$n" "$DIR/listado_pdf" "$DIR/l$n/REMESA_01.Q19" "$DIR/pdf_$n.pdf"
    done
    i=$((i + 1))
done
i=0
while [ $i -lt $((RUNS * 4 + 1)) ]; do
    medir ayuda "$Q19" --help
    medir nucleo "$DIR/nucleo"
    i=$((i + 1))
done

paginas() { pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ { print $2 }'; }
ms() { awk -v u="$(mediana "$1.t")" 'BEGIN { printf "%.1f", u / 1000 }'; }
mib() { awk -v k="$(mediana "$1.m")" 'BEGIN { printf "%.1f", k / 1024 }'; }
razon() { awk -v a="$(mediana "$1")" -v b="$(mediana "$2")" 'BEGIN { printf "%.2f", (b > 0) ? a / b : 0 }'; }

echo
echo "q19 unir, 10 x 20,000 debits ($ENTRADA bytes):"
echo "  q19 unir $(ms unir) ms, cat + sync $(ms cat) ms: $(razon unir.t cat.t) x"
awk -v q="$(mediana unir.m)" -v c="$(mediana cat.m)" -v b="$ENTRADA" \
    'BEGIN { printf "  memory per input byte: q19 unir %.2f, cat %.4f\n", q * 1024 / b, c * 1024 / b }'
for n in 20 100; do
    echo "q19 listado, ${n},000 debits ($(paginas "$DIR/q19_$n.pdf") pages; the peer $(paginas "$DIR/pdf_$n.pdf")):"
    echo "  q19 listado $(ms "q19_$n") ms, bare QPdfWriter $(ms "pdf_$n") ms: $(razon "q19_$n.t" "pdf_$n.t") x"
    echo "  peak memory: q19 listado $(mib "q19_$n") MiB, bare QPdfWriter $(mib "pdf_$n") MiB"
done
awk -v a="$(mediana q19_20.m)" -v b="$(mediana q19_100.m)" -v c="$(mediana pdf_20.m)" -v d="$(mediana pdf_100.m)" \
    'BEGIN { printf "  growth per debit from 20,000 to 100,000: q19 listado %.2f KB, bare QPdfWriter %.2f KB\n", (b - a) / 80000, (d - c) / 80000 }'
echo "q19 --help:"
echo "  q19 --help $(ms ayuda) ms, bare QtCore $(ms nucleo) ms: $(razon ayuda.t nucleo.t) x"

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
