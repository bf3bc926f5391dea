// The helpers the rules run on every debit's bytes, against the plain definitions
// they stand for: the SEPA character set and the calendar.
#include "ImprimirQt.h"
#include "check/Reglas.h"
#include "sepa/SEPA.h"

#include <QDate>
#include <gtest/gtest.h>

TEST(ReglasSobreBytes, TextScanMatchesTheSepaSetForEveryByte)
{
    const QString juego = QString::fromUtf16(SEPA::CaracteresSEPA);
    // Every byte at every place of fields short and long, so that the blocks of
    // sixteen and thirty-two, their overlapping last block and the short tail all
    // meet it; the rest is a SEPA letter or a blank.
    for (int b = 0; b < 256; ++b) {
        const bool dentro = juego.contains(QChar(char16_t(b)));
        for (qsizetype largo = 1; largo <= 70; ++largo) {
            for (qsizetype i = 0; i < largo; ++i) {
                QByteArray v(largo, i % 2 ? ' ' : 'A');
                v[i] = char(b);
                ASSERT_EQ(Q19::Reglas::TodoSepa(v), dentro) << "byte " << b << " at " << i << " of " << largo;
            }
        }
    }
    EXPECT_TRUE(Q19::Reglas::TodoSepa(QByteArrayView()));
}

TEST(ReglasSobreBytes, DateNumberMatchesTheCalendar)
{
    for (int anio : {0, 1, 4, 100, 1600, 1900, 2000, 2023, 2024, 2100, 2400, 9999}) {
        for (int mes = 0; mes <= 13; ++mes) {
            for (int dia = 0; dia <= 32; ++dia) {
                const QByteArray f = QByteArray::number(anio).rightJustified(4, '0') +
                                     QByteArray::number(mes).rightJustified(2, '0') +
                                     QByteArray::number(dia).rightJustified(2, '0');
                const QDate d(anio, mes, dia);
                const qint64 esperado = d.isValid() ? anio * 10000LL + mes * 100 + dia : -1;
                ASSERT_EQ(Q19::Reglas::NumeroFecha(f), esperado) << f.toStdString();
                ASSERT_EQ(Q19::Reglas::LeerFecha(f), d.isValid() ? d : QDate()) << f.toStdString();
            }
        }
    }
    for (const char *mal : {"2024011", "202401011", "2024 101", "2024-1-1", "20240l01"})
        EXPECT_EQ(Q19::Reglas::NumeroFecha(QByteArrayView(mal)), -1) << mal;
}
