#!/bin/sh
# q19 unir of ten files of 20,000 debits each (about 120 MB) against a durable copy
# of the same bytes: the merge reads, checks, recomputes and writes, and saving waits
# for the data to reach the disk before it replaces the old file, so "cat + sync" is
# the honest peer (plain cat is shown too). Time is the median of five alternating
# runs; memory the maximum resident set, also per input byte.
#     bench/q19_vs_cat.sh [BUILD] [DEBITS]
set -eu
BUILD=${1:-build}
ADEUDOS=${2:-20000}
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
"$BUILD/bench/bench_remesa" --generar "$DIR/in" 10 "$ADEUDOS"
FICHEROS=$(ls "$DIR"/in/*.Q19 | tr '\n' ' ')
ENTRADA=$(cat $FICHEROS | wc -c)

ms() { # milliseconds of one run
    t0=$(date +%s%N)
    "$@" >/dev/null
    t1=$(date +%s%N)
    echo $(((t1 - t0) / 1000000))
}
mediana() { tr ' ' '\n' | sort -n | sed -n 3p; }

# shellcheck disable=SC2086
unir() { "$BUILD/src/cli/q19" unir -o "$DIR/salida" $FICHEROS; }
# shellcheck disable=SC2086
por_cat() { cat $FICHEROS > "$DIR/cat.out"; }
# shellcheck disable=SC2086
por_cat_sync() { cat $FICHEROS > "$DIR/cat.out" && sync "$DIR/cat.out"; }

q=""; c=""; s=""
for _ in 1 2 3 4 5; do
    q="$q $(ms unir)"
    c="$c $(ms por_cat)"
    s="$s $(ms por_cat_sync)"
done
q=$(echo $q | mediana); c=$(echo $c | mediana); s=$(echo $s | mediana)
echo "q19 unir: ${q} ms   cat: ${c} ms   cat + sync: ${s} ms   ($ENTRADA bytes in, $(wc -c < "$DIR/salida.Q19") out)"
awk -v a="$q" -v b="$c" -v c="$s" \
    'BEGIN { if (b < 1) b = 1; if (c < 1) c = 1; printf "q19 / cat = %.2f   q19 / (cat + sync) = %.2f\n", a / b, a / c }'

if [ -x /usr/bin/time ]; then
    # shellcheck disable=SC2086
    kb=$(/usr/bin/time -f %M "$BUILD/src/cli/q19" unir -o "$DIR/salida" $FICHEROS 2>&1 >/dev/null | tail -1)
    # shellcheck disable=SC2086
    kbcat=$(/usr/bin/time -f %M sh -c "cat $FICHEROS > '$DIR/cat.out' && sync '$DIR/cat.out'" 2>&1 | tail -1)
    awk -v k="$kb" -v kc="$kbcat" -v n="$ENTRADA" \
        'BEGIN { printf "memory: q19 unir %.0f MiB (%.2f bytes per input byte)   cat + sync %.1f MiB\n", k / 1024, k * 1024 / n, kc / 1024 }'
fi
