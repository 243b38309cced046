// The floor of `gaffer --screenshot`: a bare Qt program that shows a window
// with the same pixels (a label holding the reference picture, at its size,
// on the same offscreen platform), grabs it and writes the grab as a PNG the
// way the screenshot does, so the two share the toolkit's start-up and the
// PNG's cost.
//
//   gaffer_bench_screenshot_floor REFERENCE.png OUT.png

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gaffer_bench_screenshot_floor REFERENCE.png OUT.png\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    int toolkitArgc = 1;
    QApplication app(toolkitArgc, argv);
    QPixmap pixels;
    if (!pixels.load(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QLabel window;
    window.setPixmap(pixels);
    window.setFixedSize(pixels.size());
    window.show();
    QApplication::processEvents();
    return window.grab().save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
