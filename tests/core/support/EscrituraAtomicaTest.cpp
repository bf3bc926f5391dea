// Whole-or-nothing writes: the target changes only on Confirmar, no temporary file
// is left behind, and failures carry their reason in Spanish.
#include "support/EscrituraAtomica.h"
#include "support/NombreFichero.h"
#include "support/RazonSistema.h"
#include "support/SinMemoria.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Returns the marker "<ninguno>" when the file cannot be opened, so a missing target shows up in a
// failed comparison and is not mistaken for an empty file.
QByteArray Leer(const QString &ruta)
{
    QFile f;
    return NombreFichero::AbrirLectura(f, ruta) ? f.readAll() : QByteArray("<ninguno>");
}
// Hidden entries must be listed: the temporary names tested below start with a dot, and without
// QDir::Hidden a leftover would go unseen. The order by name lets whole lists be compared.
QStringList Contenido(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

TEST(EscrituraAtomica, SustituyeSoloAlConfirmar)
{
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("r.Q19"));
    {
        // The block closes the file, which flushes QFile's buffer, so the old contents are on disk
        // before the write begins.
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("viejo");
    }
    ::chmod(QFile::encodeName(destino).constData(), 0640);
    {
        // The object dies at the end of the block, so the checks after it cover what the
        // destructor leaves as well as what Confirmar did.
        EscrituraAtomica e(destino);
        ASSERT_TRUE(e.Abrir());
        ASSERT_TRUE(e.Escribir(QByteArray("nuevo contenido")));
        EXPECT_EQ(Leer(destino), "viejo"); // not yet
        // Where the file system allows it, the file being written has no name at all.
        EXPECT_EQ(Contenido(dir).size(), e.Temporal().isEmpty() ? 1 : 2);
        ASSERT_TRUE(e.Confirmar());
    }
    EXPECT_EQ(Leer(destino), "nuevo contenido");
    EXPECT_EQ(Contenido(dir), QStringList{u"r.Q19"_qs});
    struct stat s;
    ASSERT_EQ(::stat(QFile::encodeName(destino).constData(), &s), 0);
    // The mask drops the file type bits. The 0640 was set with chmod, so the expected value does
    // not depend on the umask of whoever runs the tests.
    EXPECT_EQ(s.st_mode & 0777, 0640u) << "the old file's mode is kept";

    // Abandoned before Confirmar: the old contents stay and nothing is left over.
    for (bool cancelar : {true, false}) {
        // With true the write is given up by Cancelar, with false by the destructor alone. Both
        // ways must end the same.
        EscrituraAtomica e(destino);
        ASSERT_TRUE(e.Abrir());
        ASSERT_TRUE(e.Escribir(QByteArray("a medias")));
        if (cancelar)
            e.Cancelar();
    }
    EXPECT_EQ(Leer(destino), "nuevo contenido");
    EXPECT_EQ(Contenido(dir), QStringList{u"r.Q19"_qs});
}

TEST(EscrituraAtomica, NombreNoUtf8SeEscribeTalCual)
{
    QTemporaryDir dir;
    // Byte F1 followed by a dot is not valid UTF-8, so this name survives only if decoding and
    // encoding lose nothing.
    const QByteArray bytes = QFile::encodeName(dir.path()) + "/sal\xf1.Q19";
    EscrituraAtomica e(NombreFichero::Decodificar(bytes));
    ASSERT_TRUE(e.Abrir());
    ASSERT_TRUE(e.Escribir(QByteArray("x")));
    ASSERT_TRUE(e.Confirmar());
    struct stat s;
    // Looks the file up by its raw bytes, without the codec. Leer alone would not notice a codec
    // that changes the name in the same way when writing and when reading.
    EXPECT_EQ(::stat(bytes.constData(), &s), 0) << "exactly the bytes given";
    EXPECT_EQ(Leer(NombreFichero::Decodificar(bytes)), "x");
    ::unlink(bytes.constData()); // QTemporaryDir cannot decode it
}

TEST(EscrituraAtomica, FallosConSuRazon)
{
    QTemporaryDir dir;
    // Targets that cannot be opened, with the errno each must give: a parent folder that does not
    // exist, an existing folder with and without the final slash, the root, and a 300-letter name,
    // longer than the 255 bytes Linux allows for one name.
    const struct {
        QString destino;
        int error;
    } casos[] = {
        {dir.filePath(QStringLiteral("no/hay/carpeta.Q19")), ENOENT},
        {dir.path(), EISDIR},
        {dir.path() + u'/', EISDIR},
        {QStringLiteral("/"), EISDIR},
        {dir.filePath(QString(300, u'x')), ENAMETOOLONG},
    };
    for (const auto &c : casos) {
        EscrituraAtomica e(c.destino);
        EXPECT_FALSE(e.Abrir()) << c.destino.toStdString();
        EXPECT_EQ(e.Error(), c.error) << c.destino.toStdString();
        // Calls after a failed Abrir must fail too and keep the first error: Razon is read after
        // both of them and still has to match the code from Abrir.
        EXPECT_FALSE(e.Escribir(QByteArray("x")));
        EXPECT_FALSE(e.Confirmar());
        EXPECT_EQ(e.Razon(), RazonSistema::Texto(c.error));
    }
    // The first case must not have created the missing folders "no/hay" either.
    EXPECT_TRUE(Contenido(dir).isEmpty());
}

TEST(EscrituraAtomica, DiscoLlenoNoDejaNada)
{
    // /dev/full fails every write with ENOSPC; its folder cannot take a temporary
    // file for a non-root user, so the failure may come at Abrir instead.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("lleno.Q19"));
    // The link has a name other than the target, so the write does not go through it. It is the
    // one entry expected in the folder at the end.
    ASSERT_EQ(::symlink("/dev/full", QFile::encodeName(destino + u".enlace").constData()), 0);
    EscrituraAtomica e(destino);
    ASSERT_TRUE(e.Abrir());
    // Swap the temporary file for the full device under the same descriptor number.
    const int lleno = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(lleno, 0);
    // dup2 closes the temporary file under that number and puts the full device in its place. The
    // object goes on using the same number, so its next write fails with ENOSPC without filling a
    // real disk.
    ASSERT_GE(::dup2(lleno, e.Descriptor()), 0);
    ::close(lleno);
    EXPECT_FALSE(e.Escribir(QByteArray(4096, 'x')));
    EXPECT_EQ(e.Error(), ENOSPC);
    EXPECT_EQ(e.Razon(), u"no queda espacio en el disco"_qs);
    EXPECT_FALSE(QFile::exists(destino));
    // The object is still alive here, so a temporary file with a name must have been removed by
    // the failed Escribir, not by the destructor.
    EXPECT_EQ(Contenido(dir), QStringList{u"lleno.Q19.enlace"_qs});
}

TEST(RazonSistema, EspanolNuncaElTextoDelSistema)
{
    // 9999 is no errno of the system, so it checks that an unknown code still gets a text, and one
    // that differs from what strerror says.
    for (int codigo : {ENOENT, EACCES, ENOSPC, EROFS, EISDIR, ENOTDIR, ENAMETOOLONG, EIO, 9999}) {
        const QString t = RazonSistema::Texto(codigo);
        EXPECT_FALSE(t.isEmpty());
        EXPECT_NE(t, QString::fromLocal8Bit(std::strerror(codigo))) << codigo;
        // Looks for pieces of the English messages, which would catch a system text wrapped inside
        // a longer sentence and so missed by the comparison above.
        EXPECT_FALSE(t.contains(u"No such") || t.contains(u"Permission") || t.contains(u"denied")) << codigo;
    }
}

TEST(EscrituraAtomica, UnQFileSobreElDescriptor)
{
    // How a writer that needs a QIODevice uses it.
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("x.xml"));
    EscrituraAtomica e(destino);
    ASSERT_TRUE(e.Abrir());
    {
        QFile f;
        // DontCloseHandle leaves the descriptor open when f is destroyed. Without it the file
        // would be closed under the object before Confirmar.
        ASSERT_TRUE(f.open(e.Descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle));
        f.write("<a/>");
        // write may leave the bytes in QFile's buffer. The flush sends them to the descriptor
        // before Confirmar, at a point where a failure can still be seen.
        ASSERT_TRUE(f.flush());
    }
    EXPECT_FALSE(QFile::exists(destino));
    ASSERT_TRUE(e.Confirmar());
    EXPECT_EQ(Leer(destino), "<a/>");
    EXPECT_EQ(Contenido(dir), QStringList{u"x.xml"_qs});
}

namespace {
// An old file of mode 0640 replaced under a umask that would narrow any new file.
class Umask {
public:
    // umask sets the new mask and returns the former one, which the destructor puts back. The mask
    // belongs to the whole process, so it would otherwise affect later tests.
    explicit Umask(mode_t m) : antes(::umask(m)) {}
    ~Umask() { ::umask(antes); }

private:
    mode_t antes;
};

// A failed ASSERT here returns from this helper only; the calling test goes on. The file is closed
// on return, so its bytes are on disk for the caller.
void Crear(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives 0 when the file cannot be examined, which matches none of the modes expected here. 07777
// keeps the setuid, setgid and sticky bits, so an unexpected one would show.
mode_t Modo(const QString &ruta)
{
    struct stat s;
    return ::stat(QFile::encodeName(ruta).constData(), &s) == 0 ? s.st_mode & 07777 : 0;
}

// Backdates a file's times by that many seconds.
void Envejecer(const QString &ruta, qint64 segundos)
{
    const std::time_t t = std::time(nullptr) - std::time_t(segundos);
    // The first entry is the access time and the second the modification time.
    const struct timeval tv[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(ruta).constData(), tv), 0);
}
} // namespace

TEST(EscrituraAtomica, ElModoDelViejoSobreviveAUnaUmaskEstrecha)
{
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("r.Q19"));
    Crear(destino, "viejo");
    ASSERT_EQ(::chmod(QFile::encodeName(destino).constData(), 0640), 0);
    // 077 clears the group and other bits: 0640 would become 0600. The mask stays in force to the
    // end of the test, so it covers the second write as well.
    const Umask estrecha(077);
    EscrituraAtomica e(destino);
    ASSERT_TRUE(e.Abrir());
    ASSERT_TRUE(e.Escribir(QByteArray("nuevo")));
    ASSERT_TRUE(e.Confirmar());
    EXPECT_EQ(Leer(destino), "nuevo");
    EXPECT_EQ(Modo(destino), mode_t(0640)) << "not what the umask leaves (0600)";

    // A new file gets what the umask leaves, nothing more.
    const QString nuevo = dir.filePath(QStringLiteral("n.Q19"));
    EscrituraAtomica n(nuevo);
    ASSERT_TRUE(n.Abrir());
    // Nothing was written, yet Confirmar succeeds: an empty file is a valid result.
    ASSERT_TRUE(n.Confirmar());
    EXPECT_EQ(Modo(nuevo), mode_t(0600));
}

TEST(EscrituraAtomica, UnRenombradoFallidoSeDiceYNoDejaNada)
{
    // The target turns into a folder with something in it while the file is being
    // written: the final step cannot replace it, and must say so.
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("r.Q19"));
    EscrituraAtomica e(destino);
    ASSERT_TRUE(e.Abrir());
    ASSERT_TRUE(e.Escribir(QByteArray(100000, 'x')));
    // The folder must appear after Abrir, which refuses a target that is already a folder. That
    // leaves Confirmar as the step that fails.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("r.Q19")));
    Crear(destino + QStringLiteral("/dentro"), "d");
    EXPECT_FALSE(e.Confirmar());
    EXPECT_NE(e.Error(), 0);
    EXPECT_EQ(e.Razon(), RazonSistema::Texto(e.Error()));
    EXPECT_TRUE(NombreFichero::EsCarpeta(destino));
    EXPECT_EQ(Leer(destino + QStringLiteral("/dentro")), "d");
    EXPECT_EQ(Contenido(dir), QStringList{u"r.Q19"_qs}) << "the temporary file went too";
}

// For each signal a child process starts a write and then signals itself, while the parent waits
// for its end and looks at the folder. The child first sends one letter through a pipe: 'a' if the
// file being written has no name, 'n' if it has one, '?' if the write failed.
TEST(EscrituraAtomica, UnaSenalQueTerminaNoDejaElTemporal)
{
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("r.Q19"));
    Crear(destino, "viejo");
    for (const int senal : {SIGTERM, SIGINT, SIGHUP, SIGKILL}) {
        int tubo[2];
        ASSERT_EQ(::pipe(tubo), 0);
        const pid_t hijo = ::fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            ::close(tubo[0]);
            EscrituraAtomica e(destino);
            const char anonimo = e.Abrir() && e.Escribir(QByteArray(1 << 20, 'x'))
                                     ? (e.Temporal().isEmpty() ? 'a' : 'n')
                                     : '?';
            // The letter goes out before the signal, since nothing can be reported afterwards.
            // _exit keeps the child from running destructors, which would clean up and hide a
            // leftover, and from going on with the parent's tests.
            if (::write(tubo[1], &anonimo, 1) != 1)
                ::_exit(3);
            ::kill(::getpid(), senal);
            ::_exit(2); // the signal ends it before this
        }
        ::close(tubo[1]);
        char como = 0;
        // The parent has closed its own writing end, so if the child dies without writing, read
        // returns 0 and does not wait for ever.
        EXPECT_EQ(::read(tubo[0], &como, 1), 1);
        ::close(tubo[0]);
        int estado = 0;
        ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
        // An ordinary exit does not count, whatever its code: the parent must see that this very
        // signal ended the child.
        EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == senal)
            << "ended by the signal itself: " << senal;
        EXPECT_EQ(Leer(destino), "viejo") << senal;
        QStringList quedan = Contenido(dir);
        if (senal == SIGKILL && como == 'n') {
            // Nothing can run on SIGKILL: a named file stays, until a later write
            // into the folder finds it a day old.
            ASSERT_EQ(quedan.size(), 2);
            // Of the two entries one is the target, so what remains is the name of the temporary
            // file.
            quedan.removeAll(u"r.Q19"_qs);
            const QString resto = dir.filePath(quedan.first());
            EXPECT_TRUE(EscrituraAtomica::EsNombreTemporal(QFile::encodeName(quedan.first())));
            // Two days, well past the one-day limit.
            Envejecer(resto, 2 * 24 * 60 * 60);
            EscrituraAtomica otra(dir.filePath(QStringLiteral("otra.Q19")));
            ASSERT_TRUE(otra.Abrir());
            // Opening a write for another target is enough to clear the folder. Cancelling it
            // means otra.Q19 never appears in the list.
            otra.Cancelar();
            quedan = Contenido(dir);
        }
        EXPECT_EQ(quedan, QStringList{u"r.Q19"_qs})
            << "signal " << senal << (como == 'a' ? " (anonymous)" : " (named)");
    }
}

TEST(EscrituraAtomica, SoloBorraSusPropiosTemporalesViejos)
{
    QTemporaryDir dir;
    // What goes has a leading dot, eight lower-case hexadecimal digits, a final ".tmp" and more
    // than a day of age: 25 hours is enough, one hour is not. The second row goes although its
    // name does not contain the target's, so the cleaning is not limited to leftovers of the same
    // target.
    struct {
        const char *nombre;
        qint64 edad; // seconds
        bool sigue;
    } casos[] = {
        {".r.Q19.0123abcd.tmp", 2 * 24 * 60 * 60, false},
        {".q19.deadbeef.tmp", 25 * 60 * 60, false},
        {".r.Q19.0123abce.tmp", 60 * 60, true},          // still being written, perhaps
        {".r.Q19.0123ABCD.tmp", 2 * 24 * 60 * 60, true}, // not our digits
        {".notas.tmp", 2 * 24 * 60 * 60, true},
        {"r.Q19.0123abcd.tmp", 2 * 24 * 60 * 60, true}, // not hidden
        {".r.Q19.0123abcd.tmp.bak", 2 * 24 * 60 * 60, true},
        {"r.Q19", 2 * 24 * 60 * 60, true},
    };
    for (const auto &c : casos) {
        Crear(dir.filePath(QString::fromLatin1(c.nombre)), "x");
        // Must come after Crear, because writing the file sets its time to now.
        Envejecer(dir.filePath(QString::fromLatin1(c.nombre)), c.edad);
    }
    EscrituraAtomica e(dir.filePath(QStringLiteral("r.Q19")));
    ASSERT_TRUE(e.Abrir());
    e.Cancelar();
    const QStringList quedan = Contenido(dir);
    for (const auto &c : casos)
        EXPECT_EQ(quedan.contains(QString::fromLatin1(c.nombre)), c.sigue) << c.nombre;
}

TEST(SinMemoria, LaLineaEsElMensajeDeLaVentanaEnUnaLinea)
{
    // Built from the shared constant, so the two texts cannot drift apart. A message "A\nB" must
    // give "q19: A: B".
    EXPECT_EQ(SinMemoria::Linea(),
              QStringLiteral("q19: ") + QString(RazonSistema::MensajeSinMemoria).replace(u'\n', QStringLiteral(": ")));
}
