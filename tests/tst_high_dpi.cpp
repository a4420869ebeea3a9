// The windows on a screen of twice the pixel density: the same layout in
// logical pixels, centred on the screen's logical size, and every picture
// pixel an exact 2x2 block of device pixels equal to the source pixel, never
// smoothed. Runs on an 800x600 logical screen at a device pixel ratio of 2.

#include "Session.h"

#include "model/Paint.h"
#include "model/Scale.h"
#include "platform/qt/Pictures.h"

#include <QPainter>
#include <QRegion>
#include <QScreen>

#include <algorithm>
#include <iterator>
#include <variant>

using korvello::testing::Session;

namespace {

// The first mismatch of `shown` against `source` enlarged `factor` times
// over the source's `seen` part, from the device pixel `at` of `shown`,
// outside the device pixels `covered` (what is drawn over the picture);
// empty when every block matches.
QString blockMismatch(const QImage& shown, QPoint at, const QImage& source, QSize seen, int factor,
                      const QRegion& covered = {})
{
    const QImage expected = source.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < seen.height() * factor; ++y)
        for (int x = 0; x < seen.width() * factor; ++x)
            if (!covered.contains(at + QPoint(x, y))
                && shown.pixel(at.x() + x, at.y() + y) != expected.pixel(x / factor, y / factor))
                return QString("device pixel %1,%2 is not picture pixel %3,%4").arg(x).arg(y).arg(x / factor).arg(y / factor);
    return {};
}

// A picture whose pixels along each edge all differ, so a shifted, dropped or
// blended pixel shows.
QImage checker(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(40 * x % 256, 60 * y % 256, (x + y) % 2 ? 255 : 0));
    return image;
}

} // namespace

class HighDpiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Session::prepareApplication();
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    }

    // Enlarged for a device of each ratio and drawn at its (0,0): the
    // picture's pixel (0,0) in the top-left device pixel, every device pixel
    // an exact copy of a picture pixel, the picture's columns and rows in
    // order, each as wide as one of the two whole numbers nearest the ratio
    // (exactly the ratio when it is whole), and nothing drawn beyond the
    // enlarged picture.
    void pictureEnlargement_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("96 dpi") << 1.0;
        QTest::newRow("1.25") << 1.25;
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
        QTest::newRow("3") << 3.0;
    }
    void pictureEnlargement()
    {
        QFETCH(qreal, ratio);
        const QImage source = checker({9, 7});
        const QSize enlarged(qRound(9 * ratio), qRound(7 * ratio));
        QImage device(40, 30, QImage::Format_RGB32);
        device.fill(Qt::magenta);
        QPainter(&device).drawImage(0, 0, korvello::platform::enlargedPicture(source, enlarged));

        // The lengths of the runs of device pixels that show one picture
        // pixel, along the top row or down the left column; {-1, d} when
        // device pixel d shows no picture pixel, or one out of order.
        const auto runs = [&](bool across) {
            QList<int> lengths;
            int previous = -1;
            for (int d = 0; d < (across ? enlarged.width() : enlarged.height()); ++d) {
                const QRgb shown = across ? device.pixel(d, 0) : device.pixel(0, d);
                int at = -1;
                for (int p = 0; p < (across ? 9 : 7) && at < 0; ++p)
                    if ((across ? source.pixel(p, 0) : source.pixel(0, p)) == shown)
                        at = p;
                if (at < 0 || at < previous || at > previous + 1)
                    return QList<int>{-1, d};
                if (at == previous)
                    ++lengths.last();
                else
                    lengths << 1;
                previous = at;
            }
            return lengths;
        };
        for (bool across : {true, false}) {
            const QList<int> lengths = runs(across);
            QCOMPARE(lengths.size(), across ? 9 : 7);
            for (int length : lengths)
                QVERIFY2(length == qFloor(ratio) || length == qCeil(ratio), qPrintable(QString::number(length)));
        }
        if (ratio == qFloor(ratio))
            QCOMPARE(blockMismatch(device, {0, 0}, source, source.size(), int(ratio)), QString());
        QCOMPARE(device.pixelColor(enlarged.width(), 0), QColor(Qt::magenta));
        QCOMPARE(device.pixelColor(0, enlarged.height()), QColor(Qt::magenta));
    }

    // The paint list's rule for enlarged pictures, which every other surface
    // follows, is the one the Qt binding draws by: the same length rounded
    // once, and each device pixel the same picture pixel, on a picture long
    // enough for the rule's rounding to show.
    void coreRuleForEnlargedPictures_data() { pictureEnlargement_data(); }
    void coreRuleForEnlargedPictures()
    {
        QFETCH(qreal, ratio);
        QImage source(300, 3, QImage::Format_RGB32);
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                source.setPixel(x, y, qRgb(x % 256, x / 256, y));
        const korvello::Scale scale(qRound(96 * ratio));
        const QSize drawn(scale.px(source.width()), scale.px(source.height()));
        const QImage device = korvello::platform::enlargedPicture(source, drawn);
        QCOMPARE(device.size(), drawn);
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QPoint picture(korvello::picturePixelAt(x, source.width(), drawn.width()),
                                     korvello::picturePixelAt(y, source.height(), drawn.height()));
                if (device.pixel(x, y) != source.pixel(picture))
                    QFAIL(qPrintable(QString("device pixel %1,%2 is not picture pixel %3,%4")
                                         .arg(x).arg(y).arg(picture.x()).arg(picture.y())));
            }
    }

    // The layout stays in logical pixels: the windows keep their 96-dpi sizes
    // and are centred on the screen's logical 800x600, with twice the device
    // pixels each way.
    void windowsKeepTheirLogicalSize()
    {
        Session session;
        session.runtime().start();
        QWidget* splash = session.window("Form2");
        QCOMPARE(splash->geometry(), QRect(203, 153, 394, 294));
        QCOMPARE(splash->grab().size(), QSize(788, 588));
        session.tickSplashTimer();
        Session::betweenEvents();
        QWidget* main = session.window("Form1");
        QCOMPARE(main->geometry(), QRect(84, 87, 633, 427));
        QCOMPARE(main->grab().size(), QSize(1266, 854));
        session.click("Form1", "Picture9");
        QCOMPARE(session.window("Form3")->geometry(), QRect(204, 153, 393, 294));
    }

    // Each picture where its control shows it, from the client area's
    // top-left device pixel, cut at the same logical edges as at 96 dpi.
    void picturesAreWholeBlocks_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QPoint>("clientAt"); // logical pixels into the control
        QTest::addColumn<QSize>("seen");      // picture pixels shown
        QTest::newRow("splash") << "Form2" << "Image1" << "SplashPicture" << QPoint(0, 0) << QSize(394, 294);
        QTest::newRow("sponsorship page") << "Form3" << "Image1" << "SponsorPagePicture" << QPoint(0, 0)
                                          << QSize(393, 294);
        // Inside its two-pixel sunken border; left of the banner over it.
        QTest::newRow("banner strip") << "Form1" << "Picture4" << "BannerStripPicture" << QPoint(2, 2)
                                      << QSize(496, 45);
        QTest::newRow("sponsorship banner") << "Form1" << "Picture9" << "SponsorBannerPicture" << QPoint(0, 0)
                                            << QSize(121, 25);
        QTest::newRow("1-bit notation") << "Form1" << "Image4" << "Pattern4Notation" << QPoint(0, 0)
                                        << QSize(461, 125);
    }
    void picturesAreWholeBlocks()
    {
        QFETCH(QString, form);
        QFETCH(QString, control);
        QFETCH(QString, picture);
        QFETCH(QPoint, clientAt);
        QFETCH(QSize, seen);
        Session session;
        session.startOnMainWindow();
        if (form == "Form3")
            session.click("Form1", "Picture9");
        else if (form == "Form2")
            session.runtime().show({"Form2"});
        else if (control == "Image4") {
            session.click("Form1", "Command11");
            session.chooseTab("Form1", "SSTab2", 4);
        }
        const std::string formName = form.toStdString();
        const QRect rect = Session::rectOf(formName, control.toStdString());
        const QImage shown = session.grab(formName).copy(QRect(rect.topLeft() * 2, rect.size() * 2));
        QCOMPARE(shown.size(), rect.size() * 2);
        // What the window draws over the picture is not the picture's: the
        // focus mark of the banner strip, which has the keyboard as the main
        // window opens, and OK over the sponsorship page.
        const std::vector<korvello::PaintOp>& list = session.model(formName).paintList();
        const auto drawn = std::find_if(list.begin(), list.end(), [&](const korvello::PaintOp& op) {
            const auto* image = std::get_if<korvello::PictureOp>(&op);
            return image && image->picture == picture.toStdString();
        });
        QVERIFY(drawn != list.end());
        QRegion covered;
        for (auto over = std::next(drawn); over != list.end(); ++over) {
            // A focus mark's dots one by one: their box is the picture's.
            if (const auto* dots = std::get_if<korvello::DotsOp>(&*over)) {
                for (const korvello::Point& dot : dots->dots)
                    covered += QRect(dot.x, dot.y, 1, 1).translated(-rect.topLeft() * 2);
                continue;
            }
            const korvello::Rect bounds = korvello::opBounds(*over);
            covered += QRect(bounds.left, bounds.top, bounds.width, bounds.height).translated(-rect.topLeft() * 2);
        }
        // Most of the picture's device pixels are still compared.
        int coveredPixels = 0;
        for (const QRect& part : covered.intersected(QRect(clientAt * 2, seen * 2)))
            coveredPixels += part.width() * part.height();
        QVERIFY2(coveredPixels * 10 < seen.width() * seen.height() * 4 * 4, qPrintable(QString::number(coveredPixels)));
        const QImage source = korvello::platform::pictureImage(picture.toStdString());
        QCOMPARE(blockMismatch(shown, clientAt * 2, source, seen, 2, covered), QString());
    }
};

QTEST_MAIN(HighDpiTest)
#include "tst_high_dpi.moc"
