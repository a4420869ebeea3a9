// The toolkit's floor: the least a Qt Widgets program does to show the same
// splash picture, a borderless 394x294 window decoded from the same embedded
// BMP. Korvello's start-up and memory are measured against this.

#include <QApplication>
#include <QLabel>
#include <QPixmap>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setPixmap(QPixmap::fromImage(QImage(":/pictures/SplashPicture.bmp", "BMP")));
    window.setFixedSize(394, 294);
    window.show();
    return QApplication::exec();
}
