// The peer of q19 reading a pain.008 file: a bare QtCore program that reads the same
// file through QXmlStreamReader, token by token in blocks as they come, keeping the
// text of the last element and nothing else. What q19 adds beyond it is the records.
#include <QFile>
#include <QXmlStreamReader>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    QXmlStreamReader x;
    qint64 elementos = 0;
    QString texto;
    for (;;) {
        const QByteArray bloque = f.read(256 * 1024);
        if (!bloque.isEmpty())
            x.addData(bloque);
        for (;;) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndDocument)
                break;
            if (t == QXmlStreamReader::StartElement)
                ++elementos;
            else if (t == QXmlStreamReader::Characters)
                texto = x.text().toString();
        }
        if (x.tokenType() == QXmlStreamReader::EndDocument)
            break;
        // More bytes are what the parser waits for; any other complaint ends it.
        if (x.error() != QXmlStreamReader::PrematureEndOfDocumentError || bloque.isEmpty())
            return 1;
    }
    std::printf("%lld elementos\n", static_cast<long long>(elementos));
    return 0;
}
