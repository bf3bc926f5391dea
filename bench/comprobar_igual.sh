#!/bin/bash
# q19 comprobar of two builds on many random remittances, output and exit status
# compared byte for byte: for work on the check's speed, against a copy of q19 made
# before it. Files sound and spoilt (fields changed at random, short and long lines,
# repeated debits, CR, LF and CR LF mixed, a DOS end mark), one to three at a time,
# small and big enough to cross the check's reading buffers, and through a pipe.
#     bench/comprobar_igual.sh REFERENCE_Q19 [NEW_Q19] [ROUNDS] [SEED]
set -eu
REF=$(realpath "$1")
NUEVO=$(realpath "${2:-build/src/cli/q19}")
VUELTAS=${3:-200}
SEMILLA=${4:-1}
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
distintos=0
for ((v = 0; v < VUELTAS; v++)); do
    python3 - "$DIR" "$((SEMILLA * 100000 + v))" <<'PY'
import random, sys, os
dir, semilla = sys.argv[1], int(sys.argv[2])
rnd = random.Random(semilla)
def campo(v, largo):
    return v.ljust(largo)[:largo]
acreedores = ['ES11000B12345674', 'ES97000B12345678', 'ES22000A58818501', 'FR12ZZZ123456']
cuentas = ['ES7921000813610123456789', 'ES9121000418450200051332', 'ES0000000000000000000000',
           'DE89370400440532013000', 'ES79 2100', 'BE71096123456769']
bics = ['CAIXESBBXXX', 'BSCHESMM', 'XXXXXX', 'DEUTDEFF500', '', 'caixesbb']
fechas = ['20260110', '20261231', '20250230', '2026011', '20991231', '20260109', '00000000']
def remesa():
    acreedor = rnd.choice(acreedores)
    lineas = [''.join(['0119143001', campo(acreedor, 35), campo('ACADEMIA DE PRUEBA SL', 70),
                       rnd.choice(fechas), campo('PRE20260110120000000001', 35), '2100', '0418'])]
    n = rnd.choice([0, 1, 2, 5, 30, 300]) if rnd.random() < 0.9 else rnd.choice([2500, 5000])
    grupos = rnd.choice([1, 1, 2, 3])
    total_t = 0
    for g in range(grupos):
        cobro = rnd.choice(fechas)
        lineas.append(''.join(['0219143002', campo(acreedor, 35), cobro, campo('ACADEMIA DE PRUEBA SL', 70),
                               ' ' * 140, 'ES', campo(rnd.choice(cuentas), 34)]))
        total = 0
        for i in range(n // grupos):
            importe = rnd.choice([1000 + i % 9000, 0, 99999999999]) if rnd.random() < 0.05 else 1000 + i % 9000
            total += importe
            ref = 'R%09d' % (i if rnd.random() > 0.02 else rnd.randrange(max(1, i)))
            lineas.append(''.join(['0319143003', campo(ref, 35), campo('M%09d' % i, 35),
                                   rnd.choice(['RCUR', 'FRST', 'OOFF', 'FNAL', 'XXXX']), '    ', '%011d' % importe,
                                   rnd.choice(fechas), rnd.choice(bics).ljust(11), campo(rnd.choice(['GARCIA LOPEZ MARIA', 'PEREZ ÑU', '', ' A']), 70),
                                   ' ' * 140, 'ES', ' ', ' ' * 71, 'A', campo(rnd.choice(cuentas), 34), '    ',
                                   campo('CUOTA %d' % (i % 12 + 1), 140)]))
        total_t += total
        lineas.append(''.join(['04', campo(acreedor, 35), cobro, '%017d' % total, '%08d' % (n // grupos),
                               '%010d' % (n // grupos + 2)]))
    lineas.append(''.join(['05', campo(acreedor, 35), '%017d' % total_t, '%08d' % n, '%010d' % (n + 3)]))
    lineas.append(''.join(['99', '%017d' % total_t, '%08d' % n, '%010d' % (n + 5)]))
    lineas = [campo(l, 600) for l in lineas]
    # spoil some
    for _ in range(rnd.choice([0, 0, 1, 3, 10, 40])):
        k = rnd.randrange(len(lineas))
        l = lineas[k]
        que = rnd.random()
        if que < 0.4:
            p = rnd.randrange(600)
            l = l[:p] + ''.join(rnd.choice('0123456789 AZaz-+/ñ\x01\x1a') for _ in range(rnd.randint(1, 12))) + l[p:]
            l = l[:600] if rnd.random() < 0.8 else l
        elif que < 0.55:
            l = l[:rnd.randrange(601)]
        elif que < 0.7:
            lineas.insert(rnd.randrange(len(lineas)), l)
        elif que < 0.8:
            del lineas[k]
            continue
        elif que < 0.9:
            l = rnd.choice(['', 'x', '99', '0', '06' + l[2:], 'ab' * 400])
        else:
            lineas.insert(rnd.randrange(len(lineas) + 1), rnd.choice(lineas))
        if k < len(lineas):
            lineas[k] = l
    fines = rnd.choice([['\r\n'], ['\n'], ['\r'], ['\r\n', '\n', '\r']])
    datos = ''.join(l + rnd.choice(fines) for l in lineas)
    if rnd.random() < 0.3:
        datos = datos.rstrip('\r\n') if rnd.random() < 0.5 else datos + '\x1a'
    return datos.encode('cp1252', 'replace')
for f in range(rnd.choice([1, 1, 2, 3])):
    with open(os.path.join(dir, 'R%d.Q19' % f), 'wb') as out:
        out.write(remesa())
PY
    set -- "$DIR"/R*.Q19
    nombres=$(cd "$DIR" && ls R*.Q19)
    (cd "$DIR" && { "$REF" comprobar $nombres; echo "status $?"; } > ref.out 2>&1) || true
    (cd "$DIR" && { "$NUEVO" comprobar $nombres; echo "status $?"; } > nuevo.out 2>&1) || true
    # and one through a pipe, which the check reads the ordinary way
    { "$REF" comprobar <(cat "$1"); echo "status $?"; } 2>&1 | sed 's|/dev/fd/[0-9]*|TUBO|' > "$DIR/ref.tubo"
    { "$NUEVO" comprobar <(cat "$1"); echo "status $?"; } 2>&1 | sed 's|/dev/fd/[0-9]*|TUBO|' > "$DIR/nuevo.tubo"
    if ! cmp -s "$DIR/ref.out" "$DIR/nuevo.out" || ! cmp -s "$DIR/ref.tubo" "$DIR/nuevo.tubo"; then
        distintos=$((distintos + 1))
        mkdir -p "comprobar_igual.$v"
        cp "$DIR"/R*.Q19 "comprobar_igual.$v/"
        echo "comprobar_igual: round $v differs (inputs in comprobar_igual.$v)" >&2
    fi
    rm -f "$DIR"/R*.Q19 "$DIR"/*.out "$DIR"/*.tubo
done
echo "comprobar_igual: $VUELTAS rounds, $distintos with different output"
[ "$distintos" -eq 0 ]
