// Faults on demand for tests that run a real program: loaded with LD_PRELOAD, it
// makes chosen system calls fail as a file system or a disk would, under the
// control of the environment, and passes every other call through.
//
//   UNIRQ19_FALLO_TMPFILE=1   open(O_TMPFILE) fails with EOPNOTSUPP, as on a file
//                             system without anonymous files
//   UNIRQ19_FALLO_FSYNC=N     fsync of a regular file fails with errno N
//   UNIRQ19_FALLO_ABRIR=N     opening for writing fails with errno N (EROFS: a
//                             read-only file system)
//   UNIRQ19_FALLO_ESCRITURA=N write to a regular file fails with errno N (ENOSPC:
//                             a full disk)
//   UNIRQ19_FALLO_EN=RUTA     the last two only for files under RUTA

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
namespace {

int Valor(const char *variable)
{
    const char *v = getenv(variable);
    return v && *v ? atoi(v) : 0;
}

bool Bajo(const char *ruta)
{
    const char *en = getenv("UNIRQ19_FALLO_EN");
    if (!en || !*en)
        return true;
    char absoluta[4096];
    if (ruta[0] != '/') {
        if (!getcwd(absoluta, sizeof absoluta - 1))
            return false;
        size_t n = strlen(absoluta);
        snprintf(absoluta + n, sizeof absoluta - n, "/%s", ruta);
        ruta = absoluta;
    }
    return strncmp(ruta, en, strlen(en)) == 0;
}

int SinAnonimos(const char *ruta, int banderas)
{
    if ((banderas & O_TMPFILE) == O_TMPFILE && Valor("UNIRQ19_FALLO_TMPFILE")) {
        errno = EOPNOTSUPP;
        return 1;
    }
    const int error = Valor("UNIRQ19_FALLO_ABRIR");
    if (error && (banderas & (O_WRONLY | O_RDWR)) && Bajo(ruta)) {
        errno = error;
        return 1;
    }
    return 0;
}

using Abrir = int (*)(const char *, int, ...);
using AbrirEn = int (*)(int, const char *, int, ...);

Abrir Real(const char *simbolo)
{
    return reinterpret_cast<Abrir>(dlsym(RTLD_NEXT, simbolo));
}
} // namespace

#define MODO(banderas, ultimo)                                                                               \
    mode_t modo = 0;                                                                                         \
    if ((banderas) & (O_CREAT | __O_TMPFILE)) {                                                              \
        va_list a;                                                                                           \
        va_start(a, ultimo);                                                                                 \
        modo = mode_t(va_arg(a, int));                                                                       \
        va_end(a);                                                                                           \
    }

int open(const char *ruta, int banderas, ...)
{
    MODO(banderas, banderas);
    if (SinAnonimos(ruta, banderas))
        return -1;
    return Real("open")(ruta, banderas, modo);
}

int open64(const char *ruta, int banderas, ...)
{
    MODO(banderas, banderas);
    if (SinAnonimos(ruta, banderas))
        return -1;
    return Real("open64")(ruta, banderas, modo);
}

int openat(int carpeta, const char *ruta, int banderas, ...)
{
    MODO(banderas, banderas);
    if (SinAnonimos(ruta, banderas))
        return -1;
    return reinterpret_cast<AbrirEn>(dlsym(RTLD_NEXT, "openat"))(carpeta, ruta, banderas, modo);
}

int openat64(int carpeta, const char *ruta, int banderas, ...)
{
    MODO(banderas, banderas);
    if (SinAnonimos(ruta, banderas))
        return -1;
    return reinterpret_cast<AbrirEn>(dlsym(RTLD_NEXT, "openat64"))(carpeta, ruta, banderas, modo);
}

ssize_t write(int fd, const void *datos, size_t n)
{
    const int error = Valor("UNIRQ19_FALLO_ESCRITURA");
    if (error) {
        struct stat s;
        char enlace[64], ruta[4096];
        snprintf(enlace, sizeof enlace, "/proc/self/fd/%d", fd);
        const ssize_t largo = readlink(enlace, ruta, sizeof ruta - 1);
        if (largo > 0 && fstat(fd, &s) == 0 && S_ISREG(s.st_mode)) {
            ruta[largo] = 0;
            if (Bajo(ruta)) {
                errno = error;
                return -1;
            }
        }
    }
    return reinterpret_cast<ssize_t (*)(int, const void *, size_t)>(dlsym(RTLD_NEXT, "write"))(fd, datos, n);
}

int fsync(int fd)
{
    const int error = Valor("UNIRQ19_FALLO_FSYNC");
    struct stat s;
    if (error && fstat(fd, &s) == 0 && S_ISREG(s.st_mode)) {
        errno = error;
        return -1;
    }
    return reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"))(fd);
}
} // extern "C"
