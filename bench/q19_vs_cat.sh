#!/bin/sh
# q19 unir of ten files of 10,000 debits each against cat of the same files: the
# merge reads, checks, recomputes and writes, and should stay within a few times
# the cost of copying the bytes. Saving also waits for the data to reach the disk
# before it replaces the old file, which cat does not; "cat + sync" is cat with that
# same wait.
#     bench/q19_vs_cat.sh [BUILD]
set -eu
BUILD=${1:-build}
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
"$BUILD/bench/bench_remesa" --generar "$DIR/in" 10 10000
FICHEROS=$(ls "$DIR"/in/*.Q19)

medir() { # best of five, in milliseconds
    mejor=
    for _ in 1 2 3 4 5; do
        t0=$(date +%s%N)
        "$@"
        t1=$(date +%s%N)
        ms=$(( (t1 - t0) / 1000000 ))
        if [ -z "$mejor" ] || [ "$ms" -lt "$mejor" ]; then mejor=$ms; fi
    done
    echo "$mejor"
}

# shellcheck disable=SC2086
q19=$(medir "$BUILD/src/cli/q19" unir -o "$DIR/salida" $FICHEROS)
# shellcheck disable=SC2086
por_cat() { cat $FICHEROS > "$DIR/cat.out"; }
cat=$(medir por_cat)
# shellcheck disable=SC2086
por_cat_sync() { cat $FICHEROS > "$DIR/cat.out" && sync -d "$DIR/cat.out"; }
cat_sync=$(medir por_cat_sync)
echo "q19 unir: ${q19} ms   cat: ${cat} ms   cat + sync: ${cat_sync} ms   ($(wc -c < "$DIR/salida.Q19") bytes)"
awk -v a="$q19" -v b="$cat" -v c="$cat_sync" \
    'BEGIN { if (b < 1) b = 1; if (c < 1) c = 1; printf "q19 / cat = %.1f   q19 / (cat + sync) = %.1f\n", a / b, a / c }'
