#include "platform/qt/Captions.h"

#include "model/LineBreaking.h"
#include "model/Rules.h"
#include "model/Scale.h"
#include "platform/qt/Geometry.h"
#include "platform/qt/QtSurface.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTextLayout>
#include <QTimer>

#include <vector>

namespace korvello::platform {

namespace {

// Each line of the label's caption measured as the paint list breaks it, at
// the screen's pixel ratio, and drawn once into an image of the kind a
// label's line is drawn into: transparent, at that ratio. The glyphs drawn
// are kept by the font, and the window's first paint finds them there.
void prepare(const ControlDesc& control, const Label& label)
{
    const double ratio = qApp->devicePixelRatio();
    QtMeasure measure(ratio);
    const QRect text = pixelRect(clientArea(control));
    const int width = Scale(qRound(96 * ratio)).rect({0, 0, text.width(), text.height()}).width;
    const std::vector<TextLine> lines =
        breakLines(label.caption, width, [&](std::string_view run) { return measure.advance(label.font, run); });
    for (const TextLine& line : lines) {
        QTextLayout layout(toQString(label.caption.substr(line.start, line.length)), measure.qfont(label.font));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QSize size = layout.boundingRect().size().toSize().expandedTo(QSize(1, 1));
        QImage scratch(size * ratio, QImage::Format_ARGB32_Premultiplied);
        scratch.setDevicePixelRatio(ratio);
        scratch.fill(Qt::transparent);
        QPainter painter(&scratch);
        layout.draw(&painter, QPointF(0, 0));
    }
}

// The labels still to prepare and the timer that prepares them, one for
// each pass of the event loop, so that no event waits behind more than one.
// Owned by the application, so that the timer goes before it does.
class Preparer : public QObject {
public:
    explicit Preparer(QObject* application) : QObject(application)
    {
        timer.setInterval(0);
        connect(&timer, &QTimer::timeout, this, &Preparer::prepareNext);
    }

    static Preparer& instance()
    {
        static QPointer<Preparer> preparer;
        if (!preparer)
            preparer = new Preparer(qApp);
        return *preparer;
    }

    std::vector<const ControlDesc*> labels;
    QTimer timer;

private:
    void prepareNext()
    {
        if (labels.empty()) {
            timer.stop();
            return;
        }
        const ControlDesc& control = *labels.back();
        labels.pop_back();
        prepare(control, *control.as<Label>());
    }
};

} // namespace

void prepareCaptions(const FormDesc& form)
{
    Preparer& preparer = Preparer::instance();
    preparer.labels.clear();
    // Taken from the back: the first label first.
    for (auto control = form.controls.rbegin(); control != form.controls.rend(); ++control)
        if (const auto* label = control->as<Label>(); label && !label->caption.empty())
            preparer.labels.push_back(&*control);
    preparer.timer.start();
}

bool preparingCaptions() { return Preparer::instance().timer.isActive(); }

} // namespace korvello::platform
