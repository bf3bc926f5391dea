#pragma once
// A read-only text browser that fetches nothing by itself: no images, style sheets
// or other resources that a page names, local or remote, and no link followed
// without the owner's say (links are reported through anchorClicked). Pages cannot
// run scripts in a QTextBrowser at all.
#include <QTextBrowser>

class NavegadorAyuda : public QTextBrowser {
    Q_OBJECT
public:
    explicit NavegadorAyuda(QWidget *padre = nullptr);

    QVariant loadResource(int tipo, const QUrl &nombre) override;
    // Keeps the text clear of controls laid over the viewer's top edge.
    void PonerMargenSuperior(int pixeles);
};
