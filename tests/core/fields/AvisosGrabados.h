#pragma once
// Records the notices raised while it lives, instead of showing them.
#include "support/Aviso.h"

#include <QStringList>

class AvisosGrabados {
public:
    AvisosGrabados()
        : anterior_(Aviso::Instalar([this](const QString &texto, const QString &) { textos.append(texto); }))
    {
    }
    ~AvisosGrabados() { Aviso::Instalar(std::move(anterior_)); }
    AvisosGrabados(const AvisosGrabados &) = delete;
    AvisosGrabados &operator=(const AvisosGrabados &) = delete;

    QStringList textos;

private:
    Aviso::Receptor anterior_;
};
