#!/usr/bin/env bash
# Takes the README's pictures again: the main window with the example remittances
# merged, the record editor, the check's findings (when the window has the check)
# and the first page of the listing "Remesa al Cobro". Runs the real program on a
# virtual X server (Xvfb), so it works without a desktop; writes docs/capturas/*.png.
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
instalar_paquetes xvfb xauth poppler-utils
compilar
cmake --build "$BUILD" --parallel "$JOBS" --target capturas
SALIDA=$RAIZ/docs/capturas
EJEMPLOS=$RAIZ/examples/remesas

# The same fonts and size whoever runs it: a fixed screen, and Spanish set up by
# the program itself.
xvfb-run -a -s "-screen 0 1600x1000x24 -dpi 96" "$BUILD/docs/capturas/capturas" "$SALIDA" "$RAIZ"

# The listing as the batch command prints it, first page only.
pdf=$(mktemp --suffix=.pdf)
trap 'rm -f "$pdf"' EXIT
"$BUILD/src/cli/q19" listado -o "$pdf" "$EJEMPLOS/REMESA_ENERO_A.Q19" "$EJEMPLOS/REMESA_ENERO_B.Q19"
pdftoppm -png -r 90 -f 1 -l 1 -singlefile "$pdf" "$SALIDA/listado"
echo "$SALIDA/listado.png"
