#pragma once
// Shared by the window tests that print: a private spooler of their own, the client of
// this test program pointed at it before anything asks for a printer, and helpers that
// answer the modal windows a print opens.
#include "VigiaCajas.h"
#include "ImprimirQt.h"
#include "ServidorCups.h"
#include "workbench/Impresora.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace EntornoSpooler {
// The spooler client reads its server, home and configuration folder once, so they
// are set before anything in this program asks for a printer.
inline QTemporaryDir &DirCliente()
{
    static QTemporaryDir dir;
    return dir;
}
inline QString CarpetaCliente()
{
    return DirCliente().path();
}
inline int Puerto()
{
    static const int puerto = ServidorCups::PuertoLibre();
    return puerto;
}
inline const bool entornoListo = [] {
    ServidorCups::ApuntarCliente(Puerto(), CarpetaCliente());
    return DirCliente().isValid();
}();

// Where the user's default printer is written: the user's own option file, inside the
// temporary home.
inline const QStringList FicherosOpciones{QStringLiteral("/home/.cups/lpoptions"),
                                          QStringLiteral("/cliente/lpoptions")};

// Runs accion on the next modal window that opens (other than the one given).
inline QTimer *AlAbrirse(std::function<void(QWidget *)> accion, QWidget *salvo = nullptr)
{
    auto *reloj = new QTimer;
    reloj->setInterval(20);
    QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, accion, salvo] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w == salvo)
            return;
        reloj->stop();
        reloj->deleteLater();
        VigiaCajas::Atendida(w);
        accion(w);
    });
    reloj->start();
    return reloj;
}

// Runs accion inside the printer dialog, then presses the named button.
inline void EnElDialogo(std::function<void(Impresora &)> accion, const char *boton = "cmdAceptar")
{
    AlAbrirse([accion, boton](QWidget *w) {
        auto *d = qobject_cast<Impresora *>(w);
        ASSERT_NE(d, nullptr) << "no se abrió el diálogo de impresora";
        if (accion)
            accion(*d);
        QTest::mouseClick(d->findChild<QToolButton *>(QLatin1String(boton)), Qt::LeftButton);
    });
}

inline QStringList Elementos(const QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

inline QString Ejecutar(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each test starts the daemon with the queues it needs; skipped where none can run.
class ConSpooler : public ::testing::Test {
protected:
    void Arrancar(const QStringList &colas, const QString &predeterminada = {})
    {
        ASSERT_TRUE(entornoListo);
        QString motivo;
        if (!m_servidor.Arrancar(colas, predeterminada, &motivo))
            GTEST_SKIP() << "No se puede arrancar un spooler CUPS propio: " << motivo.toStdString();
        for (const QString &f : FicherosOpciones)
            QFile::remove(CarpetaCliente() + f);
        ReiniciarImpresoraActual();
        ImpresoraElegida.clear();
        ImpresionCancelada = false;
        OrientacionElegida.clear();
    }
    void TearDown() override
    {
        ReiniciarImpresoraActual();
        m_servidor.Parar();
    }

    ServidorCups m_servidor{Puerto()};
};
} // namespace EntornoSpooler

#define ARRANCAR_SPOOLER(...)                                                                                \
    do {                                                                                                     \
        Arrancar(__VA_ARGS__);                                                                               \
        if (IsSkipped() || HasFatalFailure())                                                                \
            return;                                                                                          \
    } while (0)
