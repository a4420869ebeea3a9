// The toolkit's floor: the least a Qt Widgets program does to show the same
// splash picture, a borderless 394x294 window decoded from the same embedded
// BMP, and then make the installed fonts ready, as every program that shows
// text soon does (korvello checks its faces once its splash is on its way).
// Korvello's start-up and memory are measured against this: a floor that
// never read the fonts would hide their memory on a machine with thousands.

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setPixmap(QPixmap::fromImage(QImage(":/pictures/SplashPicture.bmp", "BMP")));
    window.setFixedSize(394, 294);
    window.show();
    QTimer::singleShot(0, [] { QFontDatabase::families(); });
    return QApplication::exec();
}
