#!/bin/sh
# The streamed XML export beside its bare peer (bench/pares/pain008_xml.cpp, the same
# elements written with QXmlStreamWriter) at 1,000 to 1,000,000 debits: median time of
# alternating runs and peak memory (/usr/bin/time -v). The peer is built here.
#     bench/pain008.sh [BUILD] [RUNS]
set -eu
BUILD=${1:-build}
RUNS=${2:-5}
FUENTES=$(cd "$(dirname "$0")" && pwd)
EXPORTAR="$BUILD/bench/Pain008Bench"
[ -x "$EXPORTAR" ] || { echo "pain008: falta $EXPORTAR (cmake --build $BUILD)" >&2; exit 1; }
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
c++ -O2 -std=c++20 -fPIC "$FUENTES/pares/pain008_xml.cpp" $(pkg-config --cflags --libs Qt6Core) -o "$DIR/par"

# medida ORDEN...: prints "SECONDS KIB" of one run
medida() {
    /usr/bin/time -f '%e %M' -o "$DIR/t" "$@" >/dev/null 2>&1
    cat "$DIR/t"
}
mediana() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

printf '%-9s %10s %10s %7s %10s %10s\n' adeudos export_s par_s ratio export_MiB par_MiB
for n in 1000 10000 100000 1000000; do
    "$EXPORTAR" --generar "$DIR/r.q19" "$n"
    : >"$DIR/a"; : >"$DIR/b"
    for i in $(seq "$RUNS"); do
        medida "$EXPORTAR" --exportar "$DIR/r.q19" "$DIR/a.xml" >>"$DIR/a"
        medida "$DIR/par" "$DIR/r.q19" "$DIR/b.xml" >>"$DIR/b"
    done
    ta=$(mediana <"$DIR/a"); tb=$(mediana <"$DIR/b")
    ma=$(awk '{print $2}' "$DIR/a" | sort -n | tail -1); mb=$(awk '{print $2}' "$DIR/b" | sort -n | tail -1)
    awk -v n="$n" -v ta="$ta" -v tb="$tb" -v ma="$ma" -v mb="$mb" 'BEGIN {
        printf "%-9d %10.2f %10.2f %7.2f %10.1f %10.1f\n", n, ta, tb, (tb > 0 ? ta / tb : 0), ma / 1024, mb / 1024 }'
    rm -f "$DIR/r.q19" "$DIR"/*.xml
done
