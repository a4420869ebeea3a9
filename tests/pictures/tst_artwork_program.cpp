// The artwork program as the build runs it: the same source gives the same
// bytes on every run, and a wrong call stops with a message and a failure.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QStringList kFiles = {
    "SplashPicture.bmp",    "SponsorPagePicture.bmp", "BannerStripPicture.bmp",
    "SponsorBannerPicture.bmp", "Pattern1Notation.bmp", "Pattern2Notation.bmp",
    "Pattern3Notation.bmp", "Pattern4Notation.bmp",   "MainWindowIcon.ico",
};

struct Run {
    int exitCode;
    QByteArray errors;
};

Run runArtwork(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KORVELLO_ARTWORK_PROGRAM), arguments);
    if (!process.waitForFinished(120000))
        qFatal("the artwork program did not finish");
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardError()};
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ArtworkProgram : public QObject {
    Q_OBJECT

private slots:
    void twoRunsGiveIdenticalFiles();
    void stopsWithoutAnOutputFolder();
};

void ArtworkProgram::twoRunsGiveIdenticalFiles()
{
    QTemporaryDir first, second;
    QVERIFY(first.isValid() && second.isValid());
    // The second run writes into a folder the program must create itself.
    const QString nested = second.filePath("made/by/the/program");
    QCOMPARE(runArtwork({first.path()}).exitCode, 0);
    QCOMPARE(runArtwork({nested}).exitCode, 0);

    QCOMPARE(QDir(first.path()).entryList(QDir::Files, QDir::Name).size(), kFiles.size());
    for (const QString& name : kFiles) {
        const QByteArray bytes = contents(QDir(first.path()).filePath(name));
        QVERIFY2(!bytes.isEmpty(), qPrintable(name));
        QVERIFY2(bytes == contents(QDir(nested).filePath(name)), qPrintable(name + " differs"));
        // And the build's own copy is the same.
        QVERIFY2(bytes == contents(QStringLiteral(KORVELLO_PICTURES_DIR "/") + name),
                 qPrintable(name + " differs from the build's"));
    }
}

void ArtworkProgram::stopsWithoutAnOutputFolder()
{
    const Run run = runArtwork({});
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.errors.startsWith("usage: korvello-artwork <output-dir>"));
    QCOMPARE(run.errors.count('\n'), 1);
}

QTEST_MAIN(ArtworkProgram)
#include "tst_artwork_program.moc"
