// The peer of "q19 --help": a bare QtCore program that prints a few lines of usage.
#include <QCoreApplication>
#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString uso = QStringLiteral("Uso:\n  orden --help   muestra esta ayuda\n");
    std::fputs(uso.toLocal8Bit().constData(), stdout);
    return 0;
}
