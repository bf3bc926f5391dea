#include <cstdio>

int main()
{
    std::fputs("Uso: q19 unir -o SALIDA FICHERO...\n", stderr);
    return 2;
}
