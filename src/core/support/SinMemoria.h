#pragma once
// The end of a batch program that runs out of memory: one Spanish line, status 1,
// no file begun left behind. Most such ends unwind to main, which says it there;
// SalirSinMemoria is for those that cannot (a std::bad_alloc thrown where no
// exception may pass, inside a library), installed as the terminate handler.
#include <QString>

namespace SinMemoria {
// The line, from "q19: " on, as every command gives it.
QString Linea();
// Writes the line, removes the temporary files being written and exits with 1.
[[noreturn]] void Salir();
// std::terminate ends through Salir when the exception is a std::bad_alloc. First
// thing in main: the line needs no memory of its own.
void Instalar();
// A crash (SIGSEGV, SIGBUS) ends with a Spanish line, status 1 and no temporary file
// left: a library that does not check its allocations (Qt's PDF font embedding) fails
// that way when memory runs out. Not under AddressSanitizer, whose report is kept.
void InstalarFallosGraves();
} // namespace SinMemoria
