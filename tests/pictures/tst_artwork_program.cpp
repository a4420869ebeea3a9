// The artwork program as the build runs it: the same source gives the same
// bytes on every run, and a wrong call stops with a message and a failure.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The output folder is checked against both the length and the names of this list, so a picture
// the program gains or loses needs a change here.
const QStringList kFiles = {
    "SplashPicture.bmp",    "SponsorPagePicture.bmp", "BannerStripPicture.bmp",
    "SponsorBannerPicture.bmp", "Pattern1Notation.bmp", "Pattern2Notation.bmp",
    "Pattern3Notation.bmp", "Pattern4Notation.bmp",   "MainWindowIcon.ico",
};

struct Run {
    // -1 when the program crashed instead of exiting by itself.
    int exitCode;
    QByteArray errors;
};

Run runArtwork(const QStringList& arguments, const QString& fontconfigFile = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Without a file of its own, a run keeps whatever font configuration the environment already
    // has.
    if (!fontconfigFile.isEmpty())
        environment.insert("FONTCONFIG_FILE", fontconfigFile);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KORVELLO_ARTWORK_PROGRAM), arguments);
    // Two minutes at most. A program that cannot be started also ends up here, since the wait then
    // fails too.
    if (!process.waitForFinished(120000))
        qFatal("the artwork program did not finish");
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardError()};
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened looks like an empty one, so callers must rule out empty bytes
    // before they compare.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ArtworkProgram : public QObject {
    Q_OBJECT

private slots:
    void twoRunsGiveIdenticalFiles();
    void stopsWithoutAnOutputFolder();
    void stopsWhenAFontIsMissing();
};

void ArtworkProgram::twoRunsGiveIdenticalFiles()
{
    QTemporaryDir first, second;
    QVERIFY(first.isValid() && second.isValid());
    // The second run writes into a folder the program must create itself.
    const QString nested = second.filePath("made/by/the/program");
    QCOMPARE(runArtwork({first.path()}).exitCode, 0);
    QCOMPARE(runArtwork({nested}).exitCode, 0);

    // Equal counts, together with the names read below, show that the folder holds no further
    // visible files.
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
    // One line break means the usage line is the whole message.
    QCOMPARE(run.errors.count('\n'), 1);
}

void ArtworkProgram::stopsWhenAFontIsMissing()
{
    // A font configuration that knows no fonts at all.
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    QVERIFY(QDir(scratch.path()).mkdir("fonts"));
    QFile config(scratch.filePath("fonts.conf"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(QString("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>\n")
                     .arg(scratch.filePath("fonts"), scratch.filePath("cache"))
                     .toUtf8());
    // Closing flushes the text to disk before the program reads it.
    config.close();

    const QString output = scratch.filePath("pictures");
    const Run run = runArtwork({output}, config.fileName());
    QCOMPARE(run.exitCode, 1);
    // Only the last line is compared, so other messages may come before it, for example from the
    // font library.
    const QList<QByteArray> lines = run.errors.trimmed().split('\n');
    QVERIFY2(lines.last().startsWith("korvello-artwork: font family \"TeX Gyre"), run.errors.constData());
    // The fonts must be checked before the output folder is made, so a failed run leaves nothing
    // behind.
    QVERIFY(!QDir(output).exists());
}

QTEST_MAIN(ArtworkProgram)
#include "tst_artwork_program.moc"
