#!/bin/sh
# Reading pain.008 files, beside its peers, at 100,000 and 1,000,000 debits:
#   q19 unir of the XML file               vs  q19 unir of its flat twin (the same debits)
#                                          vs  a bare QXmlStreamReader program reading it
# Times are medians of RUNS runs; peak memory comes from /usr/bin/time -v. Memory must
# stay flat: the reader holds a group header and a debit, never the message.
#     bench/xml_lectura.sh [BUILD] [RUNS]
set -eu
BUILD=${1:-build}
RUNS=${2:-3}
FUENTES=$(cd "$(dirname "$0")" && pwd)
Q19="$BUILD/src/cli/q19"
for f in "$Q19"; do
    [ -x "$f" ] || { echo "xml_lectura: falta $f (cmake --build $BUILD)" >&2; exit 1; }
done
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
c++ -O2 -std=c++20 -fPIC "$FUENTES/pares/lector_xml.cpp" $(pkg-config --cflags --libs Qt6Core) -o "$DIR/lector_xml"

medir() { # medir ETIQUETA ORDEN...: median seconds and peak MiB of RUNS runs
    etiqueta=$1; shift
    tiempos=""; pico=0
    i=0
    while [ "$i" -lt "$RUNS" ]; do
        /usr/bin/time -v "$@" >/dev/null 2>"$DIR/time.txt"
        t=$(sed -n 's/.*Elapsed (wall clock) time.*: //p' "$DIR/time.txt" | awk -F: '{ s = 0; for (k = 1; k <= NF; k++) s = s * 60 + $k; print s }')
        m=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$DIR/time.txt")
        tiempos="$tiempos $t"
        [ "$m" -gt "$pico" ] && pico=$m
        i=$((i + 1))
    done
    mediana=$(echo $tiempos | tr ' ' '\n' | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
    printf '%-44s %8.2f s %8d MiB\n' "$etiqueta" "$mediana" $((pico / 1024))
}

# A message of N debits in one payment information, every value the reader maps filled.
generar() {
    python3 - "$1" "$2" <<'PY'
import sys
n, ruta = int(sys.argv[1]), sys.argv[2]
with open(ruta, 'w', encoding='utf-8') as f:
    w = f.write
    w('<?xml version="1.0" encoding="UTF-8"?>\n<Document xmlns="urn:iso:std:iso:20022:tech:xsd:pain.008.001.02">\n'
      '<CstmrDrctDbtInitn>\n<GrpHdr><MsgId>BANCO-XML</MsgId><CreDtTm>2026-01-10T12:00:00</CreDtTm>'
      '<NbOfTxs>%d</NbOfTxs><InitgPty><Nm>ACADEMIA DE PRUEBA SL</Nm></InitgPty></GrpHdr>\n'
      '<PmtInf><PmtInfId>P1</PmtInfId><PmtMtd>DD</PmtMtd><PmtTpInf><SvcLvl><Cd>SEPA</Cd></SvcLvl>'
      '<LclInstrm><Cd>CORE</Cd></LclInstrm><SeqTp>RCUR</SeqTp></PmtTpInf><ReqdColltnDt>2026-01-15</ReqdColltnDt>'
      '<Cdtr><Nm>ACADEMIA DE PRUEBA SL</Nm></Cdtr><CdtrAcct><Id><IBAN>ES9121000418450200051332</IBAN></Id></CdtrAcct>'
      '<CdtrAgt><FinInstnId><Othr><Id>NOTPROVIDED</Id></Othr></FinInstnId></CdtrAgt><ChrgBr>SLEV</ChrgBr>'
      '<CdtrSchmeId><Id><PrvtId><Othr><Id>ES97000B12345678</Id><SchmeNm><Prtry>SEPA</Prtry></SchmeNm></Othr>'
      '</PrvtId></Id></CdtrSchmeId>\n' % n)
    for i in range(n):
        w('<DrctDbtTxInf>\n <PmtId><EndToEndId>REF%08d</EndToEndId></PmtId>\n <InstdAmt Ccy="EUR">%d.%02d</InstdAmt>\n'
          ' <DrctDbtTx><MndtRltdInf><MndtId>MANDATO-%08d</MndtId><DtOfSgntr>2024-03-17</DtOfSgntr></MndtRltdInf></DrctDbtTx>\n'
          ' <DbtrAgt><FinInstnId><BIC>CAIXESBBXXX</BIC></FinInstnId></DbtrAgt>\n'
          ' <Dbtr><Nm>DEUDOR NUMERO %d DE LA REMESA</Nm><PstlAdr><Ctry>ES</Ctry><AdrLine>CALLE MAYOR %d</AdrLine>'
          '<AdrLine>26001 LOGRONO</AdrLine></PstlAdr></Dbtr>\n'
          ' <DbtrAcct><Id><IBAN>ES7921000813610123456789</IBAN></Id></DbtrAcct>\n'
          ' <RmtInf><Ustrd>CUOTA MENSUAL DE ENERO DE 2026</Ustrd></RmtInf>\n</DrctDbtTxInf>\n'
          % (i, 1 + i % 900, i % 100, i, i, i % 200))
    w('</PmtInf>\n</CstmrDrctDbtInitn>\n</Document>\n')
PY
}

for n in 100000 1000000; do
    generar "$n" "$DIR/r$n.xml"
    plano="$DIR/r$n.q19"
    "$Q19" unir -q -o "$plano" "$DIR/r$n.xml"
    echo "$n adeudos ($(du -m "$DIR/r$n.xml" | cut -f1) MiB de XML, $(du -m "$DIR/r$n.Q19" | cut -f1) MiB en Q19)"
    medir "  q19 unir del XML" "$Q19" unir -q -o "$DIR/o.q19" "$DIR/r$n.xml"
    medir "  q19 unir del fichero plano" "$Q19" unir -q -o "$DIR/o.q19" "$DIR/r$n.Q19"
    medir "  QXmlStreamReader solo" "$DIR/lector_xml" "$DIR/r$n.xml"
done
