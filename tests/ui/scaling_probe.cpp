// Starts the window the way the program does, for the scaling tests, which
// need a fresh process for each device pixel ratio and font DPI. Writes the
// window's grab in device pixels, then a second grab with the buttons'
// pictures blanked out, so that a caption's ink is the caption's alone; the
// layout stays, as the blank pictures keep their size. Prints the figures
// the test compares, one "key values" line each.
// Usage: scaling_probe <grab.png> <captions.png>

#include "fakedialoghost.h"

#include "startup.h"
#include "tbitbtn.h"
#include "tform1.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QPixmap>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: scaling_probe <grab.png> <captions.png>\n");
        return 2;
    }
    prepareApplication();

    FakeDialogHost host(FakeDialogHost::Unqueued::Cancel);
    TForm1 form(host);
    form.show();
    QCoreApplication::processEvents();

    const QFont font = QApplication::font();
    const qreal ratio = form.devicePixelRatioF();
    std::printf("dpr %g\n", ratio);
    std::printf("window %d %d\n", form.width(), form.height());
    std::printf("line %d\n", QFontMetrics(font).height());
    std::printf("family %s\n", qPrintable(QFontInfo(font).family()));
    for (const QWidget *child : form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->objectName().isEmpty())
            continue;
        const QRect r = child->geometry();
        std::printf("control %s %d %d %d %d\n", qPrintable(child->objectName()), r.x(), r.y(), r.width(),
                    r.height());
    }

    if (!form.grab().save(args.at(1), "PNG"))
        return 1;
    for (TBitBtn *button : form.findChildren<TBitBtn *>()) {
        QPixmap blank(button->iconSize() * ratio);
        blank.setDevicePixelRatio(ratio);
        blank.fill(Qt::transparent);
        button->setIcon(QIcon(blank));
    }
    if (!form.grab().save(args.at(2), "PNG"))
        return 1;
    return 0;
}
