#pragma once
// Runs test code inside modal windows, from their own event loop, for flows where a
// test must type and click in a box before it closes:
//
//   EnModal m({[](QWidget *caja) { QTest::keyClicks(...); QTest::mouseClick(...); },
//              [](QWidget *caja) { ... next modal window, perhaps opened by the first }});
//   QString r = MyInputBox(...);
//   EXPECT_EQ(m.Ejecutadas(), 1);
//
// Each action runs once, for the next modal window shown, once that window is the
// active one. An action may open further modal windows; the next action serves them.
// A modal window still open long after the last action is closed, so a failing test
// never hangs.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

class QWidget;

class EnModal : public QObject {
    Q_OBJECT
public:
    using Accion = std::function<void(QWidget *ventana)>;
    explicit EnModal(std::vector<Accion> acciones);
    ~EnModal() override;

    int Ejecutadas() const { return static_cast<int>(siguiente); }
    // Windows closed by the safety net: a test that expected its box to close itself.
    int Forzadas() const { return forzadas; }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void vigilar();
    std::vector<Accion> acciones;
    size_t siguiente = 0;
    int forzadas = 0;
    QTimer vigia;
    QElapsedTimer desdeUltima;
    QWidget *pendiente = nullptr; // shown, not yet activated
};
