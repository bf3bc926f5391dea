#!/bin/sh
# q19 comprobar of one clean remittance of many debits (a million: 602 MB) beside
# `cat FILE > /dev/null`, which reads the same bytes once: time as the median of
# alternating runs, peak memory from /usr/bin/time -v. The file is made here, every
# record sound, so the check prints its summary line only and its memory is the
# reading buffer and its own tables.
#     bench/comprobar_grande.sh [BUILD] [DEBITS] [RUNS]
#     bench/comprobar_grande.sh build 1000000 3
# With FICHERO=path the remittance is written there and kept (for other scripts).
set -eu
BUILD=${1:-build}
ADEUDOS=${2:-1000000}
RUNS=${3:-3}
Q19="$BUILD/src/cli/q19"
[ -x "$Q19" ] || { echo "comprobar_grande: falta $Q19" >&2; exit 1; }
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
REMESA=${FICHERO:-$DIR/GRANDE.Q19}

python3 - "$REMESA" "$ADEUDOS" <<'PY'
import sys
ruta, n = sys.argv[1], int(sys.argv[2])
def campo(v, largo):
    return v.ljust(largo)[:largo]
def registro(partes):
    r = ''.join(partes)
    return campo(r, 600).encode('cp1252') + b'\r\n'
acreedor = 'ES11000B12345674'
cobro = '20991231'
cuenta_acreedor = 'ES9121000418450200051332'
cuenta_deudor = 'ES7921000813610123456789'
with open(ruta, 'wb') as f:
    f.write(registro(['0119143001', campo(acreedor, 35), campo('ACADEMIA DE PRUEBA SL', 70), '20260110',
                      campo('PRE20260110120000000001', 35), '2100', '0418']))
    f.write(registro(['0219143002', campo(acreedor, 35), cobro, campo('ACADEMIA DE PRUEBA SL', 70),
                      ' ' * 140, 'ES', campo(cuenta_acreedor, 34)]))
    nombres = ['GARCIA LOPEZ MARIA', 'MARTINEZ RUIZ JUAN ANTONIO', 'PEREZ SOTO ANA', 'FERNANDEZ GIL LUIS']
    total = 0
    bloque = []
    for i in range(n):
        importe = 1000 + i % 9000
        total += importe
        bloque.append(registro(['0319143003', campo('R%09d' % i, 35), campo('M%09d' % i, 35), 'RCUR', '    ',
                                '%011d' % importe, '20250901', 'CAIXESBBXXX', campo(nombres[i % 4], 70),
                                ' ' * 140, 'ES', ' ', ' ' * 71, 'A', campo(cuenta_deudor, 34), '    ',
                                campo('CUOTA %d' % (i % 12 + 1), 140)]))
        if len(bloque) == 10000:
            f.write(b''.join(bloque))
            bloque = []
    f.write(b''.join(bloque))
    f.write(registro(['04', campo(acreedor, 35), cobro, '%017d' % total, '%08d' % n, '%010d' % (n + 2)]))
    f.write(registro(['05', campo(acreedor, 35), '%017d' % total, '%08d' % n, '%010d' % (n + 3)]))
    f.write(registro(['99', '%017d' % total, '%08d' % n, '%010d' % (n + 5)]))
PY
BYTES=$(wc -c < "$REMESA")
"$Q19" comprobar "$REMESA" > "$DIR/salida.txt" || { head -3 "$DIR/salida.txt" >&2; }
echo "comprobar_grande: $ADEUDOS debits, $BYTES bytes: $(tail -1 "$DIR/salida.txt")"

medir() { # name, command...: appends ms and peak KiB
    nombre=$1
    shift
    t0=$(date +%s%N)
    /usr/bin/time -v -o "$DIR/time.txt" "$@" > /dev/null
    t1=$(date +%s%N)
    echo $(((t1 - t0) / 1000000)) >> "$DIR/$nombre.t"
    awk '/Maximum resident set size/ { print $NF }' "$DIR/time.txt" >> "$DIR/$nombre.m"
}
mediana() { sort -n "$DIR/$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

cat "$REMESA" > /dev/null # the page cache warm for both
i=0
while [ "$i" -lt "$RUNS" ]; do
    medir q19 sh -c "'$Q19' comprobar '$REMESA' > /dev/null || true"
    medir cat sh -c "cat '$REMESA' > /dev/null"
    i=$((i + 1))
done
awk -v q="$(mediana q19.t)" -v c="$(mediana cat.t)" -v qm="$(mediana q19.m)" -v cm="$(mediana cat.m)" -v b="$BYTES" \
    'BEGIN { printf "q19 comprobar %d ms, cat %d ms: %.2f x (goal <= 3 x)\npeak memory: q19 comprobar %.1f MiB (goal <= 64 MiB), cat %.1f MiB; %.3f B per input byte\n",
             q, c, (c > 0) ? q / c : 0, qm / 1024, cm / 1024, qm * 1024 / b }'
