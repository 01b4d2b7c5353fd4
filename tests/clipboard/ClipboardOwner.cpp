// The other program of the cross-process clipboard test. With "text TEXT", "secret TEXT" or
// "picture" it puts that content on the clipboard of its X display, prints "ready" and keeps it
// until its standard input closes; with "print" it prints the clipboard's text and ends.

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString mode = arguments.value(1);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (mode == QStringLiteral("print")) {
        std::fputs(clipboard->text().toUtf8().constData(), stdout);
        return 0;
    }

    auto* data = new QMimeData;
    if (mode == QStringLiteral("picture")) {
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.setPixelColor(0, 0, Qt::red);
        picture.setPixelColor(1, 0, Qt::green);
        picture.setPixelColor(0, 1, Qt::blue);
        picture.setPixelColor(1, 1, Qt::yellow);
        data->setImageData(picture);
    } else {
        data->setText(arguments.value(2));
        if (mode == QStringLiteral("secret"))
            data->setData(QStringLiteral("x-kde-passwordManagerHint"), "secret");
    }
    clipboard->setMimeData(data);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&input] {
        char buffer[64];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    std::puts("ready");
    std::fflush(stdout);
    return application.exec();
}
